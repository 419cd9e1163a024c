// Where this program's files live: the rules of library/FileLocations.h for the running
// executable (ExeDir) and the process's own environment. Ask here, not elsewhere.
#pragma once

#include "library/FileLocations.h"

namespace hueglass {

TFileLocations ProgramFiles();

}  // namespace hueglass
