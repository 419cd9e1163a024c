/*
 * Tests the text helpers the color code relies on: trimming, integer parsing with a fallback, and
 * looking up color identifiers. Each table row names itself through SCOPED_TRACE. Both forms of
 * each helper are checked against the same expectation (Trim and TrimView, TryParseInt and
 * ParseIntDef), so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "support/ColorSupport.h"
#include "color/GIMPColor.h"

namespace hueglass {
namespace {

using test::Escaped;

// Only bytes 0 to 32 count as blanks. The rows with bytes from 127 up guard the signed-char trap:
// read as a signed char, \xe9 is negative and so below 32, and the last letter of a word would be
// cut.
TEST(Trim, RemovesBytesUpTo32AtBothEndsOnly) {
  struct Row {
    const char* name;
    std::string text;
    std::string want;
  };
  const Row rows[] = {
      {"empty", "", ""},
      {"only blanks", " \t\r\n\x01\x1f ", ""},
      {"both ends", "  a b  ", "a b"},
      {"control bytes", "\x01\x02x\x1f", "x"},
      {"inner blanks kept", "a \t b", "a \t b"},
      {"utf-8 last byte kept", "Caf\xc3\xa9", "Caf\xc3\xa9"},
      {"latin-1 last byte kept", " Caf\xe9 ", "Caf\xe9"},
      {"high bytes at both ends kept", "\xa0x\xff", "\xa0x\xff"},
      {"delete byte kept", "\x7f", "\x7f"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The owning result and the view result must both match the same expected text.
    EXPECT_EQ(Escaped(Trim(row.text)), Escaped(row.want));
    EXPECT_EQ(Escaped(std::string(TrimView(row.text))), Escaped(row.want));
  }
}

// Accepted: leading spaces but not tabs, at most one sign, then digits. Digits are decimal, or hex
// after $, x, X, 0x or 0X, and nothing may follow them. Leading zeros stay decimal, so "0008" is
// 8. The range is exactly int32: "-2147483648" and "-$80000000" pass, but "$80000000" fails even
// though it fits in 32 unsigned bits.
TEST(ParseIntDef, AcceptsOnlyWholeNumbersThatFit) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Row {
    const char* name;
    const char* text;
    std::optional<std::int32_t> want;  // nullopt: not a whole number
  };
  const Row rows[] = {
      {"zero", "0", 0},
      {"minus zero", "-0", 0},
      {"plus sign", "+5", 5},
      {"minus sign", "-17", -17},
      {"leading spaces", "   42", 42},
      {"leading zeros are decimal", "0008", 8},
      {"many leading zeros", "0000000000000000000000000042", 42},
      {"dollar hex", "$FF", 255},
      {"lower-case hex digits", "$ff", 255},
      {"x hex", "x1F", 31},
      {"X hex", "X1f", 31},
      {"0x hex", "0x10", 16},
      {"0X hex", "0X10", 16},
      {"negative hex", "-x10", -16},
      {"largest", "2147483647", kMax},
      {"smallest", "-2147483648", kMin},
      {"largest hex", "$7FFFFFFF", kMax},
      {"smallest hex", "-$80000000", kMin},
      {"empty", "", std::nullopt},
      {"only spaces", "   ", std::nullopt},
      {"trailing space", "42 ", std::nullopt},
      {"leading tab", "\t42", std::nullopt},
      {"sign only", "-", std::nullopt},
      {"two signs", "+-1", std::nullopt},
      {"space after sign", "- 5", std::nullopt},
      {"prefix only dollar", "$", std::nullopt},
      {"prefix only 0x", "0x", std::nullopt},
      {"sign after prefix", "0x-1", std::nullopt},
      {"two prefixes", "$0x10", std::nullopt},
      {"hex digit in decimal", "12ab", std::nullopt},
      {"non-hex digit in hex", "$FG", std::nullopt},
      {"exponent", "1e3", std::nullopt},
      {"decimal point", "1.0", std::nullopt},
      {"one past largest", "2147483648", std::nullopt},
      {"one past smallest", "-2147483649", std::nullopt},
      {"hex one past largest", "$80000000", std::nullopt},
      {"hex all ones", "$FFFFFFFF", std::nullopt},
      {"hex 33 bits", "0x100000000", std::nullopt},
      {"past 64 bits", "99999999999999999999999999", std::nullopt},
      {"hex past 64 bits", "$FFFFFFFFFFFFFFFFFFFF1", std::nullopt},
      {"negative past 64 bits", "-18446744073709551617", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // value starts at 12345 so that a parse which succeeds without writing would show up; after a
    // failure it is not checked.
    std::int32_t value = 12345;
    const bool ok = TryParseInt(row.text, value);
    // The ASSERT leaves the whole test on a mismatch, because reading value after a wrong success
    // or failure would only add noise.
    ASSERT_EQ(ok, row.want.has_value());
    if (row.want) {
      EXPECT_EQ(value, *row.want);
    }
    // ParseIntDef must return the default, here -99, exactly when TryParseInt fails.
    EXPECT_EQ(ParseIntDef(row.text, -99), row.want.value_or(-99));
  }
}

TEST(IdentToColor, FindsEveryIdentifierIgnoringAsciiCase) {
  const auto table = ColorIdentTable();
  // The count pins the table at 52 identifiers, so an entry added or lost is noticed here.
  ASSERT_EQ(table.size(), 52u);
  for (const TColorIdent& ident : table) {
    SCOPED_TRACE(std::string(ident.Name));
    std::string upper(ident.Name);
    // Upper-casing only a to z means the lookup is tested for ASCII case-insensitivity only.
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    TColor got = 0;
    ASSERT_TRUE(IdentToColor(upper, got));
    EXPECT_EQ(got, ident.Value);
  }

  struct Row {
    const char* name;
    const char* ident;
    std::optional<TColor> want;
  };
  // System colors come back as 0xFF0000nn, with the table index in the low byte. clbtnface gives
  // 0x0F, which is 15, button face; CL3DDKSHADOW gives 0x15, which is 21, 3-D dark shadow. The
  // "cl" prefix is required, and "cl" alone is refused.
  const Row rows[] = {
      {"fixed color", "clSkyBlue", 0x00F0CAA6},
      {"system color", "clbtnface", static_cast<TColor>(0xFF00000F)},
      {"digits in name", "CL3DDKSHADOW", static_cast<TColor>(0xFF000015)},
      {"none", "clNone", clNone},
      {"default", "clDefault", clDefault},
      {"without prefix", "BtnFace", std::nullopt},
      {"unknown", "clButtonFace", std::nullopt},
      {"empty", "", std::nullopt},
      {"prefix only", "cl", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // got is preset so that a successful lookup visibly overwrites it.
    TColor got = 0x123456;
    EXPECT_EQ(IdentToColor(row.ident, got), row.want.has_value());
    if (row.want) {
      EXPECT_EQ(got, *row.want);
    }
  }
}

}  // namespace
}  // namespace hueglass
