// What only the system can say about the running process, without the toolkit: one file
// per system (ProcessNativePosix.cpp, ProcessNativeWindows.cpp; the build picks one).
#pragma once

#include <string>

namespace hueglass {

// The running executable's own file (UTF-8, symlinks resolved); empty when unknown.
std::string NativeExecutablePath();
// Binds the text domain's catalogs to `dir` (UTF-8).
void BindCatalogFolder(const std::string& domain, const std::string& dir);

}  // namespace hueglass
