// The order and the texts of the palette chooser: each palette under the name it shows,
// sorted as a reader expects ("Small 9" before "Small 10"), with the folder it comes from
// added where two palettes would show the same name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hueglass {

// <0, 0, >0 like strcmp: ASCII letters folded to lower case, other bytes compared unsigned,
// and each run of digits compared by its value ("a9" < "a10"; "a01" and "a1" are equal).
int CompareNatural(std::string_view a, std::string_view b);

// One palette read from a folder, as the chooser will list it.
struct TChooserEntry {
  std::string Name;      // the palette's own name ("" when the file has no Name: line)
  std::string FileName;  // "blues.gpl"
  std::string Origin;    // where the folder belongs ("Inkscape"); may be ""
  std::string Path;      // the whole path of the file
  std::size_t Index = 0;  // the caller's own reference, carried along
  std::string Text;      // set by ArrangeChooserEntries: the text shown
};

// The name a palette is shown under: its own name, or, without one, its file name less
// ".gpl" (as GIMP shows such a file).
std::string ShownName(const TChooserEntry& entry);

// Gives every entry its Text and sorts the entries by it (CompareNatural; ties broken by
// the exact bytes, then by the path, so the order never depends on the directory listing).
// Entries whose shown names are equal ignoring case get their Origin in parentheses,
// "Blues (Inkscape)"; where the Origin does not tell them apart either, their path.
void ArrangeChooserEntries(std::vector<TChooserEntry>& entries);

}  // namespace hueglass
