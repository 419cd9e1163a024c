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
  std::string Name;       // the palette's own name ("" when the file has no Name: line)
  std::string FileName;   // "blues.gpl"
  std::string Origin;     // where the folder belongs ("Inkscape"); may be ""
  std::string Path;       // the whole path of the file
  std::size_t Index = 0;  // the caller's own reference, carried along
  std::string Text;       // set by ArrangeChooserEntries: the text shown
};

// The name a palette is shown under: its own name, or, without one, its file name less
// ".gpl" (as GIMP shows such a file).
std::string ShownName(const TChooserEntry& entry);

// The chooser's order: by Text (CompareNatural), ties broken by the exact bytes, then by
// the path.
bool ChooserBefore(const TChooserEntry& a, const TChooserEntry& b);

// Shown names equal under this (ignoring case) form one group of NameChooserGroup.
struct TFoldedLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

// Gives the Text to each of a group of entries whose shown names are equal ignoring case:
// a group of one shows its name; more get their Origin, or where that does not tell them
// apart, their path.
void NameChooserGroup(const std::vector<TChooserEntry*>& group);

// Gives every entry its Text and sorts the entries by it (CompareNatural; ties broken by
// the exact bytes, then by the path, so the order never depends on the directory listing).
// Entries whose shown names are equal ignoring case get their Origin in parentheses,
// "Blues (Inkscape)"; where the Origin does not tell them apart either, their path.
void ArrangeChooserEntries(std::vector<TChooserEntry>& entries);

}  // namespace hueglass
