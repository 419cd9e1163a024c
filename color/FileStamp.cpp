/*
 * Takes the path's stamp from its status, or gives a no-file stamp when that fails.
 */
#include "color/FileStamp.h"

#include "color/NativeFile.h"

namespace hueglass {

TFileStamp FileStampOf(const std::string& path) {
  native::TEntryStatus status;
  if (native::StatusOf(path, status) != 0) return {};
  return status.Stamp;
}

}  // namespace hueglass
