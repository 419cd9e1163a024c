// What every fuzz target of another program's format checks, whatever the bytes: the reader
// either refuses them as no palette of its format (and then its test said so too) or gives
// an import that holds together; where we write the format, writing that import and reading
// it back gives the same colors and names. Crashes, hangs and sanitizer reports are
// findings too.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "color/PaletteFileError.h"
#include "formats/PaletteImport.h"
#include "formats/Utf16.h"

namespace hueglass::fuzz {

[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

inline void CheckShape(const TPaletteImport& in) {
  int last = -1;
  for (const int i : in.Approximate) {
    if (i <= last || i >= in.Palette.Count()) Finding("approximate indexes out of order or range");
    last = i;
  }
  for (const int i : in.Spot)
    if (i < 0 || i >= in.Palette.Count()) Finding("a spot index out of range");
  if (in.Skipped < 0) Finding("a negative count of skipped entries");
  if (in.Problems.size() > 51) Finding("more problems than the builder keeps");
  for (const TGIMPColor& e : in.Palette.Entries())
    if (e.R < 0 || e.R > 255 || e.G < 0 || e.G > 255 || e.B < 0 || e.B > 255)
      Finding("a channel outside 0..255");
}

// Whether every name fits the 16-bit counts of the Adobe formats (a longer one is cut).
inline bool NamesFit(const TPaletteImport& in) {
  for (const TGIMPColor& e : in.Palette.Entries())
    if (Utf16BEFromUtf8(e.Name.View(), std::string::npos).size() / 2 > 0xFFFE) return false;
  return true;
}

template <class TIs, class TRead, class TWrite>
void CheckReader(std::string_view bytes, TIs is, TRead read, TWrite write) {
  TPaletteImport in;
  try {
    in = read(bytes);
  } catch (const TPaletteFileError& e) {
    if (e.code() != make_error_code(TPaletteErrc::peNotAPalette))
      Finding("another error than peNotAPalette");
    if (is(bytes.substr(0, 4096))) Finding("refused although its test took it");
    return;
  }
  CheckShape(in);
  if constexpr (!std::is_same_v<TWrite, std::nullptr_t>) {
    if (!NamesFit(in)) return;
    const TPaletteImport back = read(write(in.Palette));
    if (back.Palette.Count() != in.Palette.Count()) Finding("the written file has another count");
    for (int i = 0; i < in.Palette.Count(); ++i) {
      const TGIMPColor &a = in.Palette.Item(i), &b = back.Palette.Item(i);
      if (a.R != b.R || a.G != b.G || a.B != b.B) Finding("the written file has another color");
      if (a.Name.View() != b.Name.View()) Finding("the written file has another name");
    }
    if (!back.Problems.empty() || !back.Approximate.empty())
      Finding("the written file reads back with problems or approximations");
  }
}

}  // namespace hueglass::fuzz
