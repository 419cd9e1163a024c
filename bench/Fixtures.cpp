/*
 * Generates benchmark inputs: random GIMP palette texts from a seeded generator, one palette with
 * a very long line, and a throwaway folder laid out like the executable's. WriteLibrary fills that
 * folder's palettes/ with numbered .gpl files, each from its own seed. ListPaletteFiles lists them
 * back. The folder is removed when its TTempExeDir is destroyed.
 */
#include "Fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "color/GIMPColor.h"
#include "library/PaletteList.h"

namespace hueglass::bench {

namespace fs = std::filesystem;

std::string PaletteText(int count, int columns, unsigned seed, const std::string& namePrefix) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> component(0, 255);
  TGIMPPalette palette;
  palette.Name = "Generated " + std::to_string(count);
  palette.Columns = columns;
  for (int i = 0; i < count; ++i) {
    TGIMPColor e;
    e.R = component(random);
    e.G = component(random);
    e.B = component(random);
    e.Name = namePrefix + std::to_string(i);
    palette.AppendEntry(e);
  }
  return palette.SaveToText();
}

std::size_t NameBytes(const TGIMPPalette& palette) {
  std::size_t bytes = 0;
  for (int i = 0; i < palette.Count(); ++i) bytes += palette.Item(i).Name.size();
  return bytes;
}

std::string LongLineText(std::size_t bytes) {
  std::string text = "GIMP Palette\nName: Long line\n1 2 3 ";
  // Words are appended until the text reaches `bytes`, then resize cuts it to exactly that length.
  // The "end\n" after it makes the total bytes + 4.
  static constexpr char word[] = "lorem ipsum dolor sit amet ";
  while (text.size() < bytes) text += word;
  text.resize(bytes);
  text += "end\n";
  return text;
}

TTempExeDir::TTempExeDir() {
  std::string pattern = (fs::temp_directory_path() / "hueglass-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so `pattern` becomes the created folder's path.
  if (!::mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  FPath = pattern + "/";
  fs::create_directories(PalettesDir());
}

TTempExeDir::~TTempExeDir() {
  std::error_code ec;
  // Errors are swallowed through ec, so the destructor does not throw.
  fs::remove_all(FPath, ec);
}

void TTempExeDir::WriteFile(const std::string& relative, const std::string& text) const {
  std::ofstream out(FPath + relative, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + FPath + relative);
}

void WriteLibrary(const TTempExeDir& dir, int files, int colorsEach) {
  for (int i = 0; i < files; ++i) {
    char name[32];
    // Zero-padded numbers such as palette-0007.gpl keep the file names in numeric order. The seed
    // i + 1 gives each file different colors.
    std::snprintf(name, sizeof name, "palette-%04d.gpl", i);
    dir.WriteFile(std::string("palettes/") + name,
                  PaletteText(colorsEach, 16, static_cast<unsigned>(i) + 1));
  }
}

std::vector<std::string> ListPaletteFiles(const std::string& folder) {
  std::vector<std::string> paths;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The ".gpl" match ignores case, so "A.GPL" counts as well.
    if (name.size() >= 4 && CompareTextIgnoringCase(name.substr(name.size() - 4), ".gpl") == 0)
      paths.push_back(entry.path().string());
  }
  return paths;
}

}  // namespace hueglass::bench
