// Linux: the toolkit part is the library HUEGLASS_GUI_LIBRARY, loaded only now. Linking
// the toolkit into the executable cost --describe most of its time: the loader mapped and
// relocated some fifty libraries before main() began.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "GuiMain.h"
#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"
#include "platform/TextDomain.h"

namespace hueglass {

namespace {

int CannotLoad(const char* reason) {
  UseEnvironmentLocale();
  BindTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
  const std::string line = ArgText(TranslateText(N_("hueglass: the windows cannot be loaded: %1")),
                                   reason != nullptr ? reason : "");
  std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

}  // namespace

int RunGui(int argc, char** argv) {
  InitExeDir();
  // Beside the executable (the build tree, a portable folder), then PREFIX/lib/hueglass.
  // Where neither holds it, the executable's run path names the build tree, so that a
  // test's copy of the executable in a folder of its own runs that build's windows (an
  // installed executable has no run path).
  void* library = nullptr;
  for (const std::string& path : ProgramFiles().ProgramLibraryPaths(HUEGLASS_GUI_LIBRARY)) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    // Never closed: the toolkit does not take being unloaded.
    library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return CannotLoad(dlerror());
    break;
  }
  if (library == nullptr) library = dlopen(HUEGLASS_GUI_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return CannotLoad(dlerror());
  using TEntry = int (*)(int, char**);
  const auto entry = reinterpret_cast<TEntry>(dlsym(library, kGuiEntryName));
  if (entry == nullptr) return CannotLoad(dlerror());
  return entry(argc, argv);
}

}  // namespace hueglass
