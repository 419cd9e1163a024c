/*
 * Tests a text's start for the palette tag, first skipping one UTF-8 byte-order mark; shorter
 * texts fail the compare.
 */
#include "color/PaletteTag.h"

namespace hueglass {

bool HasPaletteTag(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  constexpr std::string_view tag = "GIMP Palette";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  return text.substr(0, tag.size()) == tag;
}

}  // namespace hueglass
