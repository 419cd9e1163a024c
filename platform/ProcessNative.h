// What only the system can say about the running process, without the toolkit: one file
// per system (ProcessNativePosix.cpp, ProcessNativeWindows.cpp; the build picks one).
#pragma once

#include <string>

namespace hueglass {

// The running executable's own file (UTF-8, symlinks resolved); empty when unknown.
std::string NativeExecutablePath();
// Binds the text domain's catalogs to `dir` (UTF-8).
void BindCatalogFolder(const std::string& domain, const std::string& dir);
// Standard input, output or error closed by the caller (">&-") gets a descriptor of its
// own that reads nothing and takes no writes, so that no file the program opens takes its
// number and receives what is written there; a write then fails as it would have.
void GuardStandardStreams();

}  // namespace hueglass
