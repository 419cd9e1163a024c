// The palette chooser's list: pairs of display text and owned palette.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "color/GIMPColor.h"

namespace hueglass {

class TPaletteList {
 public:
  int Count() const;
  // Inserts where the list stays ascending by text (ignoring case) against the texts present;
  // a new text goes before existing equal texts. Returns the new index.
  int Add(std::string text, std::unique_ptr<TGIMPPalette> palette);
  // Puts the pair last, whatever the order. Returns the new index.
  int Append(std::string text, std::unique_ptr<TGIMPPalette> palette);
  // Puts the pair in at index i (0 ... Count()), whatever the order. Returns i.
  int Insert(int i, std::string text, std::unique_ptr<TGIMPPalette> palette);
  const std::string& Text(int i) const;
  void SetText(int i, std::string text);  // no re-sorting
  TGIMPPalette& Palette(int i);
  const TGIMPPalette& Palette(int i) const;
  void Move(int from, int to);               // out at `from`, in at `to`, regardless of order
  int IndexOf(std::string_view text) const;  // first equal text ignoring case, or -1
  int IndexOfPalette(const TGIMPPalette* palette) const;  // or -1
  void Delete(int i);                                     // frees the entry's palette
  std::unique_ptr<TGIMPPalette> Take(int i);  // removes the entry, handing its palette back
  void Clear();

 private:
  struct TItem {
    std::string Text;
    std::unique_ptr<TGIMPPalette> Palette;
  };
  std::vector<TItem> FItems;
};

}  // namespace hueglass
