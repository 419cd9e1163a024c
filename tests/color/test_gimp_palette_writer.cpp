/*
 * Tests the GIMP palette writer by building palettes in memory, saving them to text and checking
 * that text against a golden file, against exact expected strings, or by reading it back. The
 * header gets a Columns line only for a positive value. Each component is zero-filled to three
 * digits after any sign. CR, LF and NUL in names become spaces. Components outside 0-255 are
 * written as stored and read back clamped. Long names are cut so that every line stays within the
 * reader's limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "support/ColorSupport.h"
#include "support/TempDir.h"
#include "color/GIMPColor.h"
#include "color/PaletteLimits.h"

namespace hueglass {
namespace {

using test::Escaped;
using namespace std::string_literals;

// Sets the fields directly, so components outside 0-255 and names holding any bytes reach the
// writer unchanged.
void Append(TGIMPPalette& p, int r, int g, int b, const std::string& name) {
  TGIMPColor e;
  e.R = r;
  e.G = g;
  e.B = b;
  e.Name = name;
  p.AppendEntry(e);
}

// Goes through SaveToStream; the golden test checks separately that SaveToText gives the same
// bytes.
std::string Saved(const TGIMPPalette& p) {
  std::ostringstream out;
  p.SaveToStream(out);
  return out.str();
}

using test::ReadFile;

TEST(GIMPPaletteWriter, SkyMatchesTheGoldenFileByteForByte) {
  TGIMPPalette p;
  p.Name = "Sky";
  p.Columns = 4;
  Append(p, 0, 0, 255, "Blue");
  Append(p, 135, 206, 235, "Light");
  EXPECT_EQ(Escaped(Saved(p)), Escaped(ReadFile(HUEGLASS_TEST_DATA "/sky.golden.gpl")));
  EXPECT_EQ(p.SaveToText(), Saved(p));
}

TEST(GIMPPaletteWriter, HeaderWithoutEntries) {
  struct Row {
    const char* name;
    int columns;
    std::string want;
  };
  // The comment block always follows Name and the optional Columns line, even when the palette has
  // no entries.
  const std::string head = "GIMP Palette\nName: P\n";
  const std::string tail = "#\n# Create By Hueglass\n#\n";
  const Row rows[] = {
      {"columns written", 12, head + "Columns: 12\n" + tail},
      {"zero columns left out", 0, head + tail},
      {"negative columns left out", -5, head + tail},
  };
  // 12 writes a Columns line, while 0 and -5 leave it out, so only a positive count is written.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TGIMPPalette p;
    p.Name = "P";
    p.Columns = row.columns;
    EXPECT_EQ(Saved(p), row.want);
  }
}

TEST(GIMPPaletteWriter, ComponentsAreZeroFilledToThreeDigits) {
  struct Row {
    const char* name;
    int value;
    const char* want;
  };
  const Row rows[] = {
      {"zero", 0, "000"},
      {"one digit", 7, "007"},
      {"two digits", 42, "042"},
      {"three digits", 255, "255"},
      {"four digits", 1234, "1234"},
      {"negative", -5, "-005"},
      {"negative four digits", -1234, "-1234"},
      {"smallest", INT_MIN, "-2147483648"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TGIMPPalette p;
    // G is fixed at 1, giving a known middle field "001" between the two fields under test.
    Append(p, row.value, 1, row.value, "n");
    const std::string text = Saved(p);
    // The text ends in '\n', so searching back from size()-2 skips that final break and lands on
    // the one before the last line. For "...#\n007 001 007 n\n" this keeps "007 001 007 n\n".
    const std::string line = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_EQ(line, row.want + " 001 "s + row.want + " n\n");
  }
}

TEST(GIMPPaletteWriter, LineBreaksAndNulInNamesBecomeSpaces) {
  TGIMPPalette p;
  // Each break byte becomes its own space, so "\r\n" turns into two spaces: "Pal  ette".
  p.Name = "Pal\r\nette";
  Append(p, 1, 1, 1, "two\nlines");
  Append(p, 2, 2, 2, "carriage\rreturn");
  // The s suffix keeps the embedded NUL; a plain char pointer would end the name there.
  Append(p, 3, 3, 3, "nul\0inside"s);
  Append(p, 4, 4, 4, "after the nul");
  const std::string text = Saved(p);
  EXPECT_EQ(Escaped(text), Escaped("GIMP Palette\nName: Pal  ette\n#\n# Create By Hueglass\n#\n"
                                   "001 001 001 two lines\n002 002 002 carriage return\n"
                                   "003 003 003 nul inside\n004 004 004 after the nul\n"));
  // Reading back shows that the NUL did not end the file early: the entry after it is still
  // parsed.
  const TGIMPPalette back = test::PaletteFromText(text);
  ASSERT_EQ(back.Count(), 4);
  EXPECT_EQ(back.Item(3).Name, "after the nul");
}

TEST(GIMPPaletteWriter, WhatItWritesReadsBackTheSame) {
  TGIMPPalette p;
  p.Name = "Round trip";
  p.Columns = 3;
  Append(p, 255, 0, 0, "Red: bright");
  // An empty name, a name starting with '#' and names holding ':' must come back unchanged.
  Append(p, 10, 20, 30, "");
  Append(p, 300, -5, 1000, "odd");
  Append(p, 0, 0, 0, "#black");
  Append(p, 1, 2, 3, "12:30 lunch");
  const TGIMPPalette back = test::PaletteFromText(Saved(p));
  EXPECT_EQ(back.Name, p.Name);
  EXPECT_EQ(back.Columns, p.Columns);
  ASSERT_EQ(back.Count(), p.Count());
  for (int i = 0; i < p.Count(); ++i) {
    SCOPED_TRACE(i);
    // Components outside 0-255 are written as stored and read back limited.
    EXPECT_EQ(back.Item(i).R, std::clamp(p.Item(i).R, 0, 255));
    EXPECT_EQ(back.Item(i).G, std::clamp(p.Item(i).G, 0, 255));
    EXPECT_EQ(back.Item(i).B, std::clamp(p.Item(i).B, 0, 255));
    EXPECT_EQ(back.Item(i).Name, p.Item(i).Name);
  }
}

// Every file written reads back: a name whose line would pass the reader's limit is cut at
// a character, never inside one; a name up to MaxWrittenNameBytes is written whole.
TEST(GIMPPaletteWriter, NoLinePastTheReadersLimit) {
  const std::string whole(MaxWrittenNameBytes, 'w');
  // "ä" is two bytes: the cut would fall between them.
  const std::string straddling = std::string(MaxWrittenNameBytes - 1, 's') + "\xC3\xA4tail";
  const std::string huge(MaxPaletteLineBytes * 2, 'h');
  TGIMPPalette p;
  p.Name = std::string(MaxPaletteLineBytes, 'p');
  // INT_MIN components give the longest possible number prefix, yet a name of MaxWrittenNameBytes
  // is still written whole.
  Append(p, INT_MIN, INT_MIN, INT_MIN, whole);
  Append(p, 1, 2, 3, straddling);
  Append(p, 4, 5, 6, huge);
  const std::string text = Saved(p);
  TGIMPPalette back;
  ASSERT_NO_THROW(back.LoadFromText(text));
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.Item(0).Name.View(), whole);
  // The cut backs off one byte rather than split the two-byte character.
  EXPECT_EQ(back.Item(1).Name.View(), straddling.substr(0, MaxWrittenNameBytes - 1));
  EXPECT_EQ(back.Item(2).Name.View(), huge.substr(0, MaxWrittenNameBytes));
  // A palette name as long as the whole line limit is also cut to MaxWrittenNameBytes.
  EXPECT_EQ(back.Name, p.Name.substr(0, MaxWrittenNameBytes));
}

}  // namespace
}  // namespace hueglass
