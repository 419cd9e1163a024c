// What only the system can say about the running process, without the toolkit: one file
// per system (ProcessNativePosix.cpp, ProcessNativeWindows.cpp; the build picks one).
#pragma once

#include <string>
#include <vector>

namespace hueglass {

// The running executable's own file (UTF-8, symlinks resolved); empty when unknown.
std::string NativeExecutablePath();
// Binds the text domain's catalogs to `dir` (UTF-8).
void BindCatalogFolder(const std::string& domain, const std::string& dir);
// Standard input, output or error closed by the caller (">&-") gets a descriptor of its
// own that reads nothing and takes no writes, so that no file the program opens takes its
// number and receives what is written there; a write then fails as it would have.
void GuardStandardStreams();

// The program's arguments as UTF-8, in main()'s form. On Windows they are read from the
// system's wide command line: main()'s own are in the ANSI code page there, which may not
// hold every character of a name.
class TProgramArguments {
 public:
  TProgramArguments(int argc, char** argv);
  int Count() const { return static_cast<int>(FTexts.size()); }
  char** Values() { return FValues.data(); }  // ends with a null pointer, as argv does

 private:
  std::vector<std::string> FTexts;
  std::vector<char*> FValues;
};

}  // namespace hueglass
