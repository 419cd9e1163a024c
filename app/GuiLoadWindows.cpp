// Where the toolkit part is linked into the executable (Windows): a direct call. The console
// program (hueglass.com) runs --pick itself, so that the picked color comes to its console
// or pipe; the window it leaves to Hueglass.exe beside it, so that the console is free again.
#include "GuiMain.h"

#ifdef HUEGLASS_CONSOLE_PROGRAM
#include <windows.h>

#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "color/PathText.h"
#include "platform/ExeDir.h"
#include "platform/ProcessNative.h"
#include "platform/ProgramFiles.h"
#include "platform/StandardStreams.h"
#include "platform/TextDomain.h"
#endif

namespace hueglass {

#ifdef HUEGLASS_CONSOLE_PROGRAM
namespace {

// The command line after the program's own name, as the system's rules for argv[0] read it.
const wchar_t* ArgumentsTail(const wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

int StartWindowProgram() {
  const std::filesystem::path exe = PathOf(NativeExecutablePath()).parent_path() / L"Hueglass.exe";
  std::wstring command = L"\"" + exe.wstring() + L"\" " + ArgumentsTail(::GetCommandLineW());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    InitExeDir();
    UseEnvironmentLocale();
    BindTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
    WriteStandardError(ArgText(TranslateText(N_("hueglass: cannot start %1")), TextOf(exe)) + "\n");
    return 2;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return 0;
}

}  // namespace
#endif

int RunGui(int argc, char** argv) {
#ifdef HUEGLASS_CONSOLE_PROGRAM
  if (ReadCommandLine(argc, argv).Command == TCommand::cmWindow) return StartWindowProgram();
#endif
  return HueglassGuiMain(argc, argv);
}

}  // namespace hueglass
