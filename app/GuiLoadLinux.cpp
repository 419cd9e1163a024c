// Linux: the toolkit part is the library HUEGLASS_GUI_LIBRARY, loaded only now. Linking
// the toolkit into the executable cost --describe most of its time: the loader mapped and
// relocated some fifty libraries before main() began.
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// The absolute folders the dynamic loader searches for this executable's libraries: the
// library path, its run path, the system's. Asked of the loader, not left to dlopen: a
// sanitizer's dlopen searches as if called from the sanitizer's own library, without the
// executable's run path.
std::vector<std::string> LoaderFolders() {
  std::vector<std::string> folders;
  void* self = dlopen(nullptr, RTLD_LAZY);
  Dl_serinfo size;
  if (self == nullptr || dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0) return folders;
  std::vector<char> buffer(size.dls_size);
  auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
  *info = size;
  if (dlinfo(self, RTLD_DI_SERINFOSIZE, info) != 0 || dlinfo(self, RTLD_DI_SERINFO, info) != 0)
    return folders;
  for (unsigned i = 0; i < info->dls_cnt; ++i) {
    const char* name = info->dls_serpath[i].dls_name;
    if (name != nullptr && name[0] == '/') folders.emplace_back(name);  // never the working folder
  }
  return folders;
}

}  // namespace

int RunGui(int argc, char** argv) {
  InitExeDir();
  // Beside the executable (the build tree, a portable folder), then PREFIX/lib/hueglass.
  // Where neither holds it, the executable's run path names the build tree, so that a
  // test's copy of the executable in a folder of its own runs that build's windows (an
  // installed executable has no run path).
  std::vector<std::string> paths = ProgramFiles().ProgramLibraryPaths(HUEGLASS_GUI_LIBRARY);
  for (const std::string& folder : LoaderFolders())
    paths.push_back(folder + "/" + HUEGLASS_GUI_LIBRARY);
  void* library = nullptr;
  for (const std::string& path : paths) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    // Never closed: the toolkit does not take being unloaded.
    library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return CannotLoad(dlerror());
    break;
  }
  // Found nowhere. (No bare dlopen to say so: it would also search the working folder.)
  if (library == nullptr)
    return CannotLoad((std::string(HUEGLASS_GUI_LIBRARY) + ": " + std::strerror(ENOENT)).c_str());
  using TEntry = int (*)(int, char**);
  const auto entry = reinterpret_cast<TEntry>(dlsym(library, kGuiEntryName));
  if (entry == nullptr) return CannotLoad(dlerror());
  return entry(argc, argv);
}

}  // namespace hueglass
