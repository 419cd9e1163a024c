// The process's environment on Windows: variables in UTF-16 given as UTF-8, and the
// folder questions asked of the file system itself (a folder's read-only attribute does
// not stop writing, so writing is tried).
#include <windows.h>

#include <cwchar>
#include <string>

#include "color/PathText.h"
#include "library/UserEnvironment.h"

namespace hueglass {

namespace {

std::wstring Wide(const std::string& text) { return PathOf(text).wstring(); }

std::optional<std::string> WideVariable(const char* name) {
  const std::wstring wideName = Wide(name);
  const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  value.resize(n);
  return TextOf(std::filesystem::path(value));
}

}  // namespace

TUserEnvironment SystemEnvironment() {
  TUserEnvironment env;
  env.Variable = WideVariable;
  env.PasswordHome = [] { return WideVariable("USERPROFILE").value_or(std::string()); };
  env.IsFolder = [](const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  };
  env.IsWritable = [](const std::string& path) {
    std::string probe = path;
    if (!probe.empty() && probe.back() != '/') probe += '/';
    probe += ".hueglass-write-test-" + std::to_string(::GetCurrentProcessId());
    const HANDLE handle =
        ::CreateFileW(Wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
  };
  return env;
}

}  // namespace hueglass
