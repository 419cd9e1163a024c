// Where the running executable lives; every file the program uses is found from here.
#pragma once

#include <string>

namespace hueglass {

extern std::string ExeDir;       // the executable's directory, ending with "/"
extern std::string ExeFileName;  // "hueglass"
extern std::string ExeBaseName;  // the file name without its extension: the text domain

// Computes the three values from the running executable (a symlink resolves to the real file).
void InitExeDir();

}  // namespace hueglass
