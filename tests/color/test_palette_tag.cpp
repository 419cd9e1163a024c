// The format tag that makes a file a palette.
#include <gtest/gtest.h>

#include <string>

#include "color/GIMPColor.h"
#include "support/ColorSupport.h"

namespace hueglass {
namespace {

using namespace std::string_literals;

// HasPaletteTag accepts text only when its first line begins with the exact, case-sensitive tag.
// One leading byte-order mark and anything after the tag are allowed. An empty text, a mark alone,
// two marks, a leading blank or NUL, an earlier empty line and a cut-short tag are refused.
TEST(PaletteTag, FirstLineMustBeginWithTheTag) {
  const struct {
    const char* name;
    std::string text;
    bool want;
  } rows[] = {
      {"tag and LF", "GIMP Palette\nName: x\n", true},
      {"tag alone", "GIMP Palette", true},
      {"CR LF", "GIMP Palette\r\n", true},
      {"more on the line", "GIMP Palette v2\n", true},
      {"byte-order mark", "\xEF\xBB\xBFGIMP Palette\n", true},
      {"empty", "", false},
      {"mark alone", "\xEF\xBB\xBF", false},
      {"half a mark", "\xEF\xBBGIMP Palette\n", false},
      {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBFGIMP Palette\n", false},
      {"blank first", " GIMP Palette\n", false},
      {"other case", "gimp palette\n", false},
      {"cut short", "GIMP Pal", false},
      {"on the second line", "\nGIMP Palette\n", false},
      {"NUL first", "\0GIMP Palette\n"s, false},
      {"a color line", "1 2 3 red\n", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The escaped text is printed because several rows hold control or non-ASCII bytes.
    EXPECT_EQ(HasPaletteTag(row.text), row.want) << test::Escaped(row.text);
  }
}

}  // namespace
}  // namespace hueglass
