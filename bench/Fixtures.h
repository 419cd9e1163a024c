// Generated inputs for the benchmarks: palette texts and a palette library on disk.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

namespace hueglass {
class TGIMPPalette;
}

namespace hueglass::bench {

// The writer's own text for a palette of `count` colors named `namePrefix` and their number
// (about 24 bytes a line with the default prefix, whose names fit inside an entry).
std::string PaletteText(int count, int columns = 16, unsigned seed = 1,
                        const std::string& namePrefix = "Color ");
// A palette whose one color line is `bytes` long, most of it a name of words.
std::string LongLineText(std::size_t bytes);

// The bytes of all color names of a palette (what a compact palette cannot save on).
std::size_t NameBytes(const TGIMPPalette& palette);

// A temporary folder laid out like the executable's: palettes/ beside where Favourites.gpl
// would be. Removed with the object.
class TTempExeDir {
 public:
  TTempExeDir();
  ~TTempExeDir();
  TTempExeDir(const TTempExeDir&) = delete;
  TTempExeDir& operator=(const TTempExeDir&) = delete;

  const std::string& Path() const { return FPath; }  // ends with "/"
  std::string PalettesDir() const { return FPath + "palettes/"; }
  void WriteFile(const std::string& relative, const std::string& text) const;

 private:
  std::string FPath;
};

// Writes `files` palettes of `colorsEach` colors into dir.PalettesDir().
void WriteLibrary(const TTempExeDir& dir, int files, int colorsEach);

// The paths of the "*.gpl" entries of a folder, in listing order.
std::vector<std::string> ListPaletteFiles(const std::string& folder);

// A read-only stream buffer over bytes held elsewhere: the reader sees a stream without the
// benchmark paying for a copy into an istringstream.
class TMemoryBuf : public std::streambuf {
 public:
  explicit TMemoryBuf(const std::string& bytes) {
    char* p = const_cast<char*>(bytes.data());
    setg(p, p, p + bytes.size());
  }
};

}  // namespace hueglass::bench
