/*
 * Builds the file locations from the executable's folder (ExeDir) and the process environment.
 */
#include "platform/ProgramFiles.h"

#include "platform/ExeDir.h"

namespace hueglass {

TFileLocations ProgramFiles() { return TFileLocations(ExeDir, SystemEnvironment()); }

}  // namespace hueglass
