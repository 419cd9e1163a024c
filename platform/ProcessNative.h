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
