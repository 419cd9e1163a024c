// Saving a file so that it is never half written: a temporary file beside the target (a
// symlink followed to it), synced, then renamed over it, its mode kept. The .gpl writer and
// the writers of the other formats save through it.
#pragma once

#include <string>
#include <string_view>

namespace hueglass {

// Throws TPaletteFileError ("cannot save palette '<path>'") for a directory, a target that
// is no regular file, and every failure of the system; the file stays as it was then.
void SaveFileAtomically(const std::string& path, const std::string& text);

}  // namespace hueglass
