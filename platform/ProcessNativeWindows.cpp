// What Windows says about the running process: the module's own path, and catalogs in a
// folder whose name is not ASCII.
#include <windows.h>
#include <shellapi.h>

#include <libintl.h>

#include <cwchar>
#include <string>

#include "platform/ProcessNative.h"

namespace hueglass {
namespace {

std::string Utf8Of(const wchar_t* text, int length) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string result(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), n, nullptr, nullptr);
  return result;
}

std::wstring WideOf(const std::string& text) {
  const int size = static_cast<int>(text.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring result(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), n);
  return result;
}

}  // namespace

// The module's own file: under wine, /proc/self/exe would name wine's loader. Paths are
// kept with "/" between their parts, one form for every path the program compares.
std::string NativeExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  std::string path = Utf8Of(buffer.c_str(), static_cast<int>(buffer.size()));
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// A narrow folder name means the ANSI code page to libintl: the wide form takes any name.
void BindCatalogFolder(const std::string& domain, const std::string& dir) {
  wbindtextdomain(domain.c_str(), WideOf(dir).c_str());
}

TProgramArguments::TProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide != nullptr && count == argc) {
    for (int i = 0; i < count; ++i)
      FTexts.push_back(Utf8Of(wide[i], static_cast<int>(std::wcslen(wide[i]))));
  } else {  // the system's own reading differs: keep the C runtime's
    FTexts.assign(argv, argv + argc);
  }
  ::LocalFree(wide);
  for (std::string& text : FTexts) FValues.push_back(text.data());
  FValues.push_back(nullptr);
}

// A closed standard handle gives no descriptor number for a file to take here.
void GuardStandardStreams() {}

}  // namespace hueglass
