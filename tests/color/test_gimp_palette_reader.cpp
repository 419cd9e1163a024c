/*
 * Pins down how palette text is parsed: which body lines become entries, with what components and
 * names, plus #CZ system-color lines, Name and Columns headers, line ends and NUL. It also covers
 * appending to existing entries, Modified after a failing stream, and the per-line byte limit.
 * Most cases are table rows run through PaletteFromText, with SCOPED_TRACE naming the failing row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "support/ColorSupport.h"
#include "color/GIMPColor.h"
#include "color/PaletteFileError.h"
#include "color/PaletteLimits.h"

namespace hueglass {
namespace {

using test::Escaped;
using test::PaletteFromText;
using namespace std::string_literals;

struct TEntryWant {
  int r, g, b;
  std::string name;
};

// Every entry made from text must have HighByte 0; names are compared after Escaped on both sides.
void ExpectEntry(const TGIMPColor& e, const TEntryWant& want) {
  EXPECT_EQ(e.R, want.r);
  EXPECT_EQ(e.G, want.g);
  EXPECT_EQ(e.B, want.b);
  EXPECT_EQ(Escaped(e.Name), Escaped(want.name));
  EXPECT_EQ(e.HighByte, 0);
}

// One body line after the format tag: the entry it gives, or none.
struct TLineRow {
  const char* name;
  std::string line;
  bool adds;
  TEntryWant want;
};

void CheckLineRows(const TLineRow* begin, const TLineRow* end) {
  for (const TLineRow* row = begin; row != end; ++row) {
    SCOPED_TRACE(row->name);
    // The tag line comes first because the first line is never read as a color, so the row's line
    // is always a body line.
    const TGIMPPalette p = PaletteFromText("GIMP Palette\n" + row->line + "\n");
    ASSERT_EQ(p.Count(), row->adds ? 1 : 0);
    if (row->adds) ExpectEntry(p.Item(0), row->want);
  }
}

TEST(GIMPPaletteReader, ColorLines) {
  // Non-numeric fields count as 0 when a name follows them ("x y z w" gives 0, 0, 0, "w"), but a
  // last field that is not a number becomes the name ("255 0 Orange" gives B = 0). Numbers take $,
  // 0x or x hex prefixes and are clamped to 0-255, so 300 becomes 255 and -5 becomes 0. A value
  // past 32 bits (4294967296) reads as 0.
  const TLineRow rows[] = {
      {"blanks and tab between fields",
       "  255\t128   0   Orange  red ",
       true,
       {255, 128, 0, "Orange  red"}},
      {"tab inside a name becomes a space", "1 2 3 a\tb", true, {1, 2, 3, "a b"}},
      {"hash after the first character", "0 0 0 #black", true, {0, 0, 0, "#black"}},
      {"indented hash is no comment", "  # note", true, {0, 0, 0, "note"}},
      {"name with a colon", "255 0 0 Red: bright", true, {255, 0, 0, "Red: bright"}},
      {"colon right after the blue", "1 2 3:4", true, {1, 2, 0, "3:4"}},
      {"unnamed color", "10 20 30", true, {10, 20, 30, ""}},
      {"unnamed as GIMP saves it", "255 128   0\t", true, {255, 128, 0, ""}},
      {"unnamed with wide blanks", "68  44  44", true, {68, 44, 44, ""}},
      {"two numbers", "10 20", true, {10, 20, 0, ""}},
      {"one number", "42", true, {42, 0, 0, ""}},
      {"name in place of the blue", "255 0 Orange", true, {255, 0, 0, "Orange"}},
      {"only a name", "Orange", true, {0, 0, 0, "Orange"}},
      {"words in place of numbers", "x y z w", true, {0, 0, 0, "w"}},
      {"hex components", "$FF 0x10 x20 hex", true, {255, 16, 32, "hex"}},
      {"components limited to 0-255", "300 -5 256 odd", true, {255, 0, 255, "odd"}},
      {"limits are kept", "0 255 -0 edge", true, {0, 255, 0, "edge"}},
      {"largest numbers limited",
       "2147483647 -2147483648 $7FFFFFFF max",
       true,
       {255, 0, 255, "max"}},
      {"hex past a byte limited", "$100 0x1FF -x1 hex", true, {255, 255, 0, "hex"}},
      {"component past 32 bits", "4294967296 1 2 big", true, {0, 1, 2, "big"}},
      {"control bytes trimmed",
       "\x01"
       "1 2 3 n\x1f",
       true,
       {1, 2, 3, "n"}},
      {"empty line", "", false, {}},
      {"blank line", " \t  ", false, {}},
      {"header in the body", "Name: not a color", false, {}},
      {"colon in the first field", "12:30 1 2 3", false, {}},
      {"number too big for a first field", "99999999999 0 0 a:b", false, {}},
  };
  // Colon rows: a colon in the first field makes the line a header, not a color. A first field too
  // large to be a number, on a line holding a colon, also gives no entry.
  CheckLineRows(std::begin(rows), std::end(rows));
}

TEST(GIMPPaletteReader, CommentAndSystemColorLines) {
  test::TScopedSystemColors fake(test::FakeSystemColor);  // system color n is (n, 100, 200)
  // The names ButtonFace, ButtonHighLight, ThreeDShadow and ThreeDHighlight are replaced only when
  // spelled exactly, so "buttonface" gives white. The lookup after that ignores case ("btnface"
  // gives system color 15). An unknown identifier gives white, and with no name after it the
  // identifier becomes the name.
  const TLineRow rows[] = {
      {"plain comment", "# a note", false, {}},
      {"bare hash", "#", false, {}},
      {"button face replaced", "#CZ ButtonFace Button Face", true, {15, 100, 200, "Button Face"}},
      {"button highlight replaced", "#CZ ButtonHighLight Hi", true, {20, 100, 200, "Hi"}},
      {"3-D shadow replaced", "#CZ ThreeDShadow Dark", true, {21, 100, 200, "Dark"}},
      {"3-D highlight replaced", "#CZ ThreeDHighlight Light", true, {22, 100, 200, "Light"}},
      {"lookup ignores case", "#CZ btnface Face", true, {15, 100, 200, "Face"}},
      {"replacement is exact", "#CZ buttonface Face", true, {255, 255, 255, "Face"}},
      {"unknown identifier is white", "#CZ Foo Bar", true, {255, 255, 255, "Bar"}},
      {"fixed color", "#CZ Red Alarm  red ", true, {255, 0, 0, "Alarm  red"}},
      {"none is white", "#CZ None Nothing", true, {255, 255, 255, "Nothing"}},
      {"default is not a system color", "#CZ Default D", true, {0, 0, 0, "D"}},
      {"tabs as blanks", "#\tCZ\tWindow\tMain window", true, {5, 100, 200, "Main window"}},
      {"text before the tag", "#xCZ Gray G", true, {128, 128, 128, "G"}},
      {"identifier without a name", "#CZ Window", true, {255, 255, 255, "Window"}},
      {"tag cut by the trim", "#CZ ", false, {}},
      {"colon makes a header", "#CZ Red Time: 12", false, {}},
  };
  CheckLineRows(std::begin(rows), std::end(rows));
}

TEST(GIMPPaletteReader, Headers) {
  struct Row {
    const char* name;
    std::string text;
    std::string wantName;
    int wantColumns;
  };
  // Keys match only at the line start with the colon right after them, in any case, and the first
  // Name wins. Columns takes the whole trimmed value as an integer, hex and negative allowed;
  // "four", "7 wide" and a value past 32 bits leave it 0.
  const Row rows[] = {
      {"both", "GIMP Palette\nName: Sky\nColumns: 4\n", "Sky", 4},
      {"none", "GIMP Palette\n1 2 3 a\n", "", 0},
      {"value trimmed", "GIMP Palette\nName: \t Deep sea  \nColumns:   7  \n", "Deep sea", 7},
      {"key ignores case", "GIMP Palette\nNAME:Loud\ncolumns:3\n", "Loud", 3},
      {"blank before colon is no match", "GIMP Palette\nName : x\nColumns : 3\n", "", 0},
      {"indented key is no match", "GIMP Palette\n\tName: x\n", "", 0},
      {"first one wins", "GIMP Palette\nName: one\nName: two\n", "one", 0},
      {"value holds a colon", "GIMP Palette\nName: a:b\n", "a:b", 0},
      {"first line counts too", "Name: First\n1 2 3 a\n", "First", 0},
      {"columns not a number", "GIMP Palette\nColumns: four\n", "", 0},
      {"columns with trailing text", "GIMP Palette\nColumns: 7 wide\n", "", 0},
      {"columns in hex", "GIMP Palette\nColumns: $10\n", "", 16},
      {"columns negative", "GIMP Palette\nColumns: -5\n", "", -5},
      {"columns past 32 bits", "GIMP Palette\nColumns: 4294967300\n", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TGIMPPalette p = PaletteFromText(row.text);
    EXPECT_EQ(p.Name, row.wantName);
    EXPECT_EQ(p.Columns, row.wantColumns);
  }
}

TEST(GIMPPaletteReader, LineEndsAndNul) {
  struct Row {
    const char* name;
    std::string text;
    int count;
    std::string lastName;
  };
  // CR, LF and CR LF each end a line, but LF CR counts as two ends. A NUL ends the text, so "4 5"
  // before it gives an unnamed 4, 5, 0 entry and nothing after the NUL is read.
  const Row rows[] = {
      {"LF", "GIMP Palette\n1 2 3 a\n4 5 6 b\n", 2, "b"},
      {"CR LF", "GIMP Palette\r\n1 2 3 a\r\n4 5 6 b\r\n", 2, "b"},
      {"CR only", "GIMP Palette\r1 2 3 a\r4 5 6 b\r", 2, "b"},
      {"no end on the last line", "GIMP Palette\n1 2 3 a\n4 5 6 b", 2, "b"},
      {"LF CR is two ends", "GIMP Palette\n\r1 2 3 a\n\r4 5 6 b", 2, "b"},
      {"first line is never a color", "1 2 3 a\n4 5 6 b\n", 1, "b"},
      {"tag only", "GIMP Palette", 0, ""},
      {"empty", "", 0, ""},
      {"NUL ends the text", "GIMP Palette\n1 2 3 a\n4 5\0 6 b\n7 8 9 c\n"s, 2, ""},
      {"NUL first", "\0GIMP Palette\n1 2 3 a\n"s, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TGIMPPalette p = PaletteFromText(row.text);
    ASSERT_EQ(p.Count(), row.count);
    if (row.count > 0) {
      EXPECT_EQ(p.Item(row.count - 1).Name, row.lastName);
    }
  }
}

TEST(GIMPPaletteReader, AddsToExistingEntriesAndClearsModified) {
  TGIMPPalette p;
  p.AddNamedColor(RGBColor(9, 9, 9), "old");
  ASSERT_TRUE(p.Modified);
  std::istringstream in("GIMP Palette\nName: N\n9 9 9 same color again\n");
  // The load appends to the existing entry, takes Name from the header, and ends with Modified
  // false.
  p.LoadFromStream(in);
  EXPECT_FALSE(p.Modified);
  EXPECT_EQ(p.Name, "N");
  ASSERT_EQ(p.Count(), 2);  // the reader does not look for duplicates
  EXPECT_EQ(p.Item(0).Name, "old");
  EXPECT_EQ(p.Item(1).Name, "same color again");
}

// A stream whose device fails after the first bytes.
class TFailingBuf : public std::streambuf {
 protected:
  // The first call serves the tag line; every later call throws, so reading fails part way through
  // the stream.
  int_type underflow() override {
    if (FServed) throw std::runtime_error("device gone");
    FServed = true;
    // 13 is the length of "GIMP Palette\n"; the array's 14th byte is the terminating NUL and is
    // never served.
    setg(FText, FText, FText + 13);
    return traits_type::to_int_type(FText[0]);
  }

 private:
  char FText[14] = "GIMP Palette\n";
  bool FServed = false;
};

TEST(GIMPPaletteReader, ModifiedIsFalseAlsoWhenReadingFails) {
  TGIMPPalette p;
  p.Modified = true;
  TFailingBuf buf;
  std::istream in(&buf);
  // With badbit in the exception mask, the stream rethrows the exception from the buffer instead
  // of only setting badbit.
  in.exceptions(std::ios::badbit);
  EXPECT_ANY_THROW(p.LoadFromStream(in));
  // Modified ends false even though the load threw.
  EXPECT_FALSE(p.Modified);
}

// Every kind of line is read up to the line limit, in one pass (these took hours when a
// long line was cut from its front again and again); one byte more and the file is refused
// as no palette, not read as a color named with megabytes.
TEST(GIMPPaletteReader, LinesUpToTheLimitAreReadAndLongerOnesRefused) {
  // Each row builds a palette whose longest line, not counting its line end, is exactly the given
  // length.
  constexpr std::size_t kMax = MaxPaletteLineBytes;
  struct TRow {
    const char* name;
    std::string (*text)(std::size_t lineBytes);  // a palette whose longest line is that long
  };
  // Builders pad a fixed prefix up to n bytes: "1 2 3 " is 6 bytes, so n - 6 name bytes make the
  // line n long.
  const TRow rows[] = {
      {"long name",
       [](std::size_t n) { return "GIMP Palette\n1 2 3 " + std::string(n - 6, 'n') + "\n"; }},
      {"many blank-separated fields",
       [](std::size_t n) {
         // The 4-byte group "7 \t " is repeated while it fits, then x's fill the line up to n
         // bytes.
         std::string line;
         while (line.size() + 4 <= n) line += "7 \t ";
         return "GIMP Palette\n" + line + std::string(n - line.size(), 'x') + "\n";
       }},
      {"digits only", [](std::size_t n) { return "GIMP Palette\n" + std::string(n, '9') + "\n"; }},
      {"blanks and a colon",
       [](std::size_t n) {
         // n - 2 blanks plus "x:" make n bytes; the colon in its first field keeps that line from
         // being a color.
         return "GIMP Palette\nName: big\n" + std::string(n - 2, ' ') + "x:\n1 2 3 a\n";
       }},
      {"system-color line",
       [](std::size_t n) { return "GIMP Palette\n#CZ Red " + std::string(n - 8, 'r') + "\n"; }},
      {"comment",
       [](std::size_t n) { return "GIMP Palette\n#" + std::string(n - 1, 'c') + "\n1 2 3 a\n"; }},
      {"name line",
       [](std::size_t n) { return "GIMP Palette\nName: " + std::string(n - 6, 'p') + "\n"; }},
      {"format line", [](std::size_t n) { return "GIMP Palette" + std::string(n - 12, 'B'); }},
      {"last line, CR ends",
       [](std::size_t n) { return "GIMP Palette\r1 2 3 " + std::string(n - 6, 'n'); }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    TGIMPPalette at;
    EXPECT_NO_THROW(at.LoadFromText(row.text(kMax)));
    // One byte over and 8 MiB over must both be refused with peLineTooLong.
    for (std::size_t over : {kMax + 1, std::size_t{8} << 20}) {
      SCOPED_TRACE(over);
      TGIMPPalette p;
      try {
        p.LoadFromText(row.text(over));
        ADD_FAILURE() << "read as " << p.Count() << " colors";
      } catch (const TPaletteFileError& e) {
        EXPECT_EQ(e.code(), TPaletteErrc::peLineTooLong);
      }
    }
  }
  const TGIMPPalette p =
      PaletteFromText("GIMP Palette\n1 2 3 " + std::string(kMax - 6, 'n') + "\n");
  ASSERT_EQ(p.Count(), 1);
  EXPECT_EQ(p.Item(0).Name.size(), kMax - 6);  // kept whole
}

TEST(GIMPPaletteReader, ManyLinesParseInOnePass) {
  std::string text = "GIMP Palette\n";
  // Each color line is followed by an empty line, giving 200000 body lines, and the Name header
  // after them must still be read.
  for (int i = 0; i < 100000; ++i) text += "1 2 3 x\n\n";
  text += "Name: last\n";
  const TGIMPPalette p = PaletteFromText(text);
  EXPECT_EQ(p.Count(), 100000);
  EXPECT_EQ(p.Name, "last");
}

}  // namespace
}  // namespace hueglass
