// Generation, layout and hit-testing of the color field, without any window.
#include "richcolorbox/ColorField.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hueglass {
namespace {

// Prints the three low bytes, lowest first, so a mismatch shows as a readable triple and the top
// byte is ignored in comparisons.
std::string Show(TColor c) {
  return "(" + std::to_string(c & 0xFF) + ", " + std::to_string((c >> 8) & 0xFF) + ", " +
         std::to_string((c >> 16) & 0xFF) + ")";
}

// ColCount and RowCount set the grid GenerateColors fills; the default Palette is kept.
TColorField Field(int colWidth, int rowHeight, int cols, int rows) {
  TColorField f;
  f.DefaultColWidth = colWidth;
  f.DefaultRowHeight = rowHeight;
  f.ColCount = cols;
  f.RowCount = rows;
  return f;
}

void ExpectColors(TColorField& f, const std::vector<TColor>& want) {
  // ASSERT stops before the loop so an index is never read past the palette's end.
  ASSERT_EQ(f.Palette->Count(), static_cast<int>(want.size()));
  for (int i = 0; i < static_cast<int>(want.size()); ++i)
    EXPECT_EQ(Show(f.Palette->ColorAt(i)), Show(want[i])) << "cell " << i;
}

// The colors window's matrix: 64 x 64 cells of 4 x 4 pixels around (200, 100, 50).
TEST(ColorFieldGenerate, MatrixBoxHoldsBaseChannelAndStepsTheOthersByCellSize) {
  // Cell (row y, column x) is palette index x + y * 64. The base channel stays fixed while the
  // other two fall from 255 by the cell size: 4 per row and 4 per column. For cbR green follows
  // the row and blue the column; for cbG red follows the column and blue the row; for cbB red
  // follows the row and green the column.
  const int r = 200, g = 100, b = 50;
  struct Row {
    const char* name;
    TColorBase base;
    std::function<TColor(int row, int col)> cell;
  } rows[] = {
      {"cbR", TColorBase::cbR, [&](int y, int x) { return RGBColor(r, 255 - 4 * y, 255 - 4 * x); }},
      {"cbG", TColorBase::cbG, [&](int y, int x) { return RGBColor(255 - 4 * x, g, 255 - 4 * y); }},
      {"cbB", TColorBase::cbB, [&](int y, int x) { return RGBColor(255 - 4 * y, 255 - 4 * x, b); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TColorField f = Field(4, 4, 64, 64);
    f.GenerateColors(RGBColor(r, g, b), row.base, TColorMode::cmMatrix);
    ASSERT_EQ(f.Palette->Count(), 4096);
    EXPECT_EQ(f.Palette->Columns, 64);
    EXPECT_EQ(f.ColCount, 64);
    EXPECT_EQ(f.RowCount, 64);
    EXPECT_EQ(f.SurfaceWidth(), 256);
    EXPECT_EQ(f.SurfaceHeight(), 256);
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const TColor got = f.Palette->ColorAt(x + y * 64);
        // Only the first five mismatches are printed, so one shifted formula does not flood the
        // log with 4096 lines.
        if (got != row.cell(y, x) && wrong++ < 5)
          ADD_FAILURE() << "cell (" << y << ", " << x << ") is " << Show(got);
      }
    // Corners: full at the top left, 3 at the bottom right.
    EXPECT_EQ(Show(f.Palette->ColorAt(0)), Show(row.cell(0, 0)));
    // The last cell is 255 - 4 * 63 = 3 in both stepped channels.
    EXPECT_EQ(Show(f.Palette->ColorAt(4095)), Show(row.cell(63, 63)));
  }
}

// The colors window's band: 1 x 256 cells of 32 x 1 pixels.
TEST(ColorFieldGenerate, BandBoxRunsBaseChannelFrom255DownTo0) {
  // Row i sets the base channel to 255 - i and keeps the other two channels from the given color.
  const int r = 200, g = 100, b = 50;
  struct Row {
    const char* name;
    TColorBase base;
    std::function<TColor(int i)> cell;
  } rows[] = {
      {"cbR", TColorBase::cbR, [&](int i) { return RGBColor(255 - i, g, b); }},
      {"cbG", TColorBase::cbG, [&](int i) { return RGBColor(r, 255 - i, b); }},
      {"cbB", TColorBase::cbB, [&](int i) { return RGBColor(r, g, 255 - i); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TColorField f = Field(32, 1, 1, 256);
    f.GenerateColors(RGBColor(r, g, b), row.base, TColorMode::cmBand);
    std::vector<TColor> want;
    for (int i = 0; i < 256; ++i) want.push_back(row.cell(i));
    ExpectColors(f, want);
    EXPECT_EQ(f.ColCount, 1);
    EXPECT_EQ(f.RowCount, 256);
    EXPECT_EQ(f.SurfaceWidth(), 32);
    EXPECT_EQ(f.SurfaceHeight(), 256);
  }
}

TEST(ColorFieldGenerate, SmallFieldsInOrderAndWrapping) {
  {
    SCOPED_TRACE("matrix cbR, 2 x 2 cells of 100 x 100, base (10, 20, 30)");
    TColorField f = Field(100, 100, 2, 2);
    f.GenerateColors(RGBColor(10, 20, 30), TColorBase::cbR, TColorMode::cmMatrix);
    ExpectColors(f, {RGBColor(10, 255, 255), RGBColor(10, 255, 155), RGBColor(10, 155, 255),
                     RGBColor(10, 155, 155)});
  }
  {
    // With rows 128 high, row 1 gets green 255 - 128 = 127. Row 2 gets 255 - 256 = -1, whose low
    // byte is 255.
    SCOPED_TRACE("matrix cbR, 3 rows of height 128: row 2 green 255 - 256 wraps to 255");
    TColorField f = Field(1, 128, 1, 3);
    f.GenerateColors(RGBColor(7, 0, 0), TColorBase::cbR, TColorMode::cmMatrix);
    ExpectColors(f, {RGBColor(7, 255, 255), RGBColor(7, 127, 255), RGBColor(7, 255, 255)});
  }
  {
    SCOPED_TRACE("band cbB, 1 x 4 cells, base (1, 2, 3)");
    TColorField f = Field(8, 8, 1, 4);
    f.GenerateColors(RGBColor(1, 2, 3), TColorBase::cbB, TColorMode::cmBand);
    ExpectColors(
        f, {RGBColor(1, 2, 255), RGBColor(1, 2, 254), RGBColor(1, 2, 253), RGBColor(1, 2, 252)});
  }
  {
    // A band steps once per cell across all 2 x 129 = 258 cells, not once per row. Index 255
    // reaches 0, and 256 wraps to 255.
    SCOPED_TRACE("band cbG, 2 x 129 cells: green wraps below 0, cell count is columns x rows");
    TColorField f = Field(8, 8, 2, 129);
    f.GenerateColors(RGBColor(1, 2, 3), TColorBase::cbG, TColorMode::cmBand);
    ASSERT_EQ(f.Palette->Count(), 258);
    EXPECT_EQ(Show(f.Palette->ColorAt(255)), Show(RGBColor(1, 0, 3)));
    EXPECT_EQ(Show(f.Palette->ColorAt(256)), Show(RGBColor(1, 255, 3)));
    EXPECT_EQ(Show(f.Palette->ColorAt(257)), Show(RGBColor(1, 254, 3)));
    EXPECT_EQ(f.ColCount, 2);
    EXPECT_EQ(f.RowCount, 129);
  }
}

TEST(ColorFieldGenerate, HueSaturationValueBasesFillEveryCellWithTheBaseColor) {
  // The top byte of the given color is dropped, as by every color made from an entry.
  const TColor given = static_cast<TColor>(0x05000000) | RGBColor(200, 100, 50);
  for (TColorBase base : {TColorBase::cbH, TColorBase::cbS, TColorBase::cbV}) {
    for (TColorMode mode : {TColorMode::cmMatrix, TColorMode::cmBand}) {
      SCOPED_TRACE("base " + std::to_string(static_cast<int>(base)) + " mode " +
                   std::to_string(static_cast<int>(mode)));
      TColorField f = Field(4, 4, 3, 5);
      f.GenerateColors(given, base, mode);
      // A 3 x 5 field has 15 cells, each holding the color itself.
      ExpectColors(f, std::vector<TColor>(15, RGBColor(200, 100, 50)));
    }
  }
}

TEST(ColorFieldGenerate, SystemColorIsResolvedBeforeGenerating) {
  // The cells must hold the resolved system color, masked to its low three bytes.
  const TColor face = ResolveColor(clBtnFace);
  TColorField f = Field(4, 4, 2, 1);
  f.GenerateColors(clBtnFace, TColorBase::cbH, TColorMode::cmMatrix);
  ExpectColors(f, {face & 0xFFFFFF, face & 0xFFFFFF});
}

TEST(ColorFieldGenerate, WithoutPaletteNothingHappens) {
  TColorField f = Field(4, 4, 3, 2);
  int layouts = 0;
  f.OnLayoutChanged = [&] { ++layouts; };
  f.Palette.reset();
  // Without a palette GenerateColors leaves the counts as they were and never reports a layout
  // change.
  f.GenerateColors(RGBColor(1, 2, 3), TColorBase::cbR, TColorMode::cmMatrix);
  EXPECT_EQ(f.ColCount, 3);
  EXPECT_EQ(f.RowCount, 2);
  EXPECT_EQ(layouts, 0);
  f.UpdateLayout();  // a resize without a palette lays out nothing, and does not crash
  EXPECT_EQ(f.RowCount, 0);
}

TEST(ColorFieldGenerate, UnknownModeAppendsNothingButStillLaysOut) {
  TColorField f = Field(4, 4, 3, 2);
  f.Palette->Add(RGBColor(9, 9, 9));
  int layouts = 0;
  f.OnLayoutChanged = [&] { ++layouts; };
  // 7 matches no TColorMode value used here. The palette is still cleared, dropping the color
  // added above, and a layout still runs, giving RowCount 0.
  f.GenerateColors(RGBColor(1, 2, 3), TColorBase::cbR, static_cast<TColorMode>(7));
  EXPECT_EQ(f.Palette->Count(), 0);
  EXPECT_EQ(f.ColCount, 3);
  EXPECT_EQ(f.RowCount, 0);
  EXPECT_EQ(layouts, 1);
}

TEST(ColorFieldGenerate, RegeneratingReplacesTheColors) {
  TColorField f = Field(4, 4, 2, 2);
  f.GenerateColors(RGBColor(1, 2, 3), TColorBase::cbR, TColorMode::cmMatrix);
  f.GenerateColors(RGBColor(9, 2, 3), TColorBase::cbR, TColorMode::cmMatrix);
  // Only four colors remain, not eight; with cells 4 wide the second step is 255 - 4 = 251.
  ExpectColors(f, {RGBColor(9, 255, 255), RGBColor(9, 255, 251), RGBColor(9, 251, 255),
                   RGBColor(9, 251, 251)});
}

TEST(ColorFieldLayout, CountsAndSurfaceSize) {
  struct Row {
    const char* name;
    int colors, columns;
    bool gridLine;
    int lineWidth;
    int wantCols, wantRows, wantWidth, wantHeight;
  } rows[] = {
      {"20 colors, 16 columns", 20, 16, false, 1, 16, 2, 16 * 5, 2 * 3},
      {"16 colors fill one row exactly", 16, 16, false, 1, 16, 1, 80, 3},
      {"columns 0 means 16", 20, 0, false, 1, 16, 2, 80, 6},
      {"negative columns mean 16", 20, -4, false, 1, 16, 2, 80, 6},
      {"no colors, no grid", 0, 16, false, 1, 16, 0, 80, 0},
      {"no colors, grid 3", 0, 16, true, 3, 16, 0, 3 + 16 * 8, 3},
      {"grid 1", 20, 16, true, 1, 16, 2, 1 + 16 * 6, 1 + 2 * 4},
      {"grid 3", 20, 16, true, 3, 16, 2, 3 + 16 * 8, 3 + 2 * 6},
      {"grid width 0 counts as 1", 20, 16, true, 0, 16, 2, 1 + 16 * 6, 1 + 2 * 4},
      {"7 colors in 3 columns", 7, 3, false, 1, 3, 3, 15, 9},
  };
  // Rows are colors / columns rounded up, and columns of 0 or less count as 16. Without a grid the
  // surface is columns x column width by rows x row height. With a grid of width L each side is L
  // + count x (cell + L). For "grid 3" that is 3 + 16 x 8 = 131 by 3 + 2 x 6 = 15. The 99 x 99
  // counts from Field are replaced by these results.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TColorField f = Field(5, 3, 99, 99);
    f.GridLine = row.gridLine;
    f.GridLineWidth = row.lineWidth;
    f.Palette->Columns = row.columns;
    for (int i = 0; i < row.colors; ++i) f.Palette->Add(i);
    int layouts = 0;
    f.OnLayoutChanged = [&] {
      ++layouts;
      // The height must already hold the new value when OnLayoutChanged fires.
      EXPECT_EQ(f.SurfaceHeight(), row.wantHeight);  // already computed when told
    };
    f.UpdateLayout();
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(f.ColCount, row.wantCols);
    EXPECT_EQ(f.RowCount, row.wantRows);
    EXPECT_EQ(f.SurfaceWidth(), row.wantWidth);
    EXPECT_EQ(f.SurfaceHeight(), row.wantHeight);
  }
}

// CheckGridLineWidth, UpdateLayout, CellRect and CellIndexAt each raise a width of 0 or less to 1.
// A positive width is left unchanged.
TEST(ColorFieldLayout, GridLineWidthIsForcedToAtLeastOneAndStays) {
  for (int given : {0, -5}) {
    SCOPED_TRACE(given);
    TColorField f;
    f.GridLineWidth = given;
    f.CheckGridLineWidth();
    EXPECT_EQ(f.GridLineWidth, 1);
    f.GridLineWidth = given;
    f.GridLine = true;
    f.UpdateLayout();
    EXPECT_EQ(f.GridLineWidth, 1);
    f.GridLineWidth = given;
    f.CellRect(0, 0);
    EXPECT_EQ(f.GridLineWidth, 1);
    f.GridLineWidth = given;
    f.CellIndexAt(0, 0);
    EXPECT_EQ(f.GridLineWidth, 1);
  }
  TColorField f;
  f.GridLineWidth = 3;
  f.CheckGridLineWidth();
  EXPECT_EQ(f.GridLineWidth, 3);
}

TEST(ColorFieldGeometry, CellRect) {
  // Cells wider than high, so a swapped row and column shows.
  struct Row {
    const char* name;
    bool gridLine;
    int lineWidth, row, col;
    TRect want;
  } rows[] = {
      {"no grid, first cell", false, 1, 0, 0, {0, 0, 5, 3}},
      {"no grid, row 2 col 3", false, 1, 2, 3, {15, 6, 20, 9}},
      {"no grid ignores the line width", false, 3, 2, 3, {15, 6, 20, 9}},
      {"grid 1, first cell", true, 1, 0, 0, {1, 1, 6, 4}},
      {"grid 1, row 2 col 3", true, 1, 2, 3, {19, 9, 24, 12}},
      {"grid 3, first cell", true, 3, 0, 0, {3, 3, 8, 6}},
      {"grid 3, row 2 col 3", true, 3, 2, 3, {27, 15, 32, 18}},
  };
  // Without a grid a cell starts at (col x 5, row x 3). With grid width L it starts at (L + col x
  // (5 + L), L + row x (3 + L)). For grid 3, row 2, column 3 that gives (27, 15) to (32, 18).
  // Every cell stays 5 x 3.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TColorField f = Field(5, 3, 4, 4);
    f.GridLine = row.gridLine;
    f.GridLineWidth = row.lineWidth;
    const TRect r = f.CellRect(row.row, row.col);
    EXPECT_EQ(r, row.want) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    EXPECT_EQ(r.Width(), 5);
    EXPECT_EQ(r.Height(), 3);
  }
}

TEST(ColorFieldGeometry, CellIndexAtPoints) {
  struct Row {
    const char* name;
    bool gridLine;
    int lineWidth, x, y, want;
  } rows[] = {
      {"no grid, origin", false, 1, 0, 0, 0},
      {"no grid, last pixel of cell 0", false, 1, 4, 2, 0},
      {"no grid, first pixel of col 1", false, 1, 5, 0, 1},
      {"no grid, first pixel of row 1", false, 1, 0, 3, 4},
      {"no grid, row 2 col 3", false, 1, 19, 8, 11},
      {"no grid, left of the surface truncates toward zero", false, 1, -3, 0, 0},
      {"no grid, past the last column runs into the next row", false, 1, 20, 0, 4},
      {"grid 1, leading line belongs to cell 0", true, 1, 0, 0, 0},
      {"grid 1, line before col 1 belongs to col 1", true, 1, 6, 0, 1},
      {"grid 1, last pixel of cell 0", true, 1, 5, 3, 0},
      {"grid 1, row 2 col 3", true, 1, 19, 9, 11},
      {"grid 3, step 8 x 6", true, 3, 8, 6, 5},
      {"grid 3, last pixel of col 0", true, 3, 7, 0, 0},
      {"grid 3, row 2 col 3", true, 3, 27, 15, 11},
  };
  // CellIndexAt returns x / step + (y / step) x ColCount, where the steps are the cell size plus
  // the line width when a grid is shown. The line before a cell therefore belongs to that cell:
  // with grid 1, x = 6 is column 1. Division truncates toward zero, so x = -3 gives column 0. The
  // column is not bounded, so x = 20 gives column 4, index 4, which is row 1, column 0.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TColorField f = Field(5, 3, 4, 4);
    f.GridLine = row.gridLine;
    f.GridLineWidth = row.lineWidth;
    EXPECT_EQ(f.CellIndexAt(row.x, row.y), row.want);
  }
}

TEST(ColorFieldGeometry, EveryPixelOfACellHitsThatCell) {
  // Width 0 stands for no grid here; the line width is then kept at 1 because the field would
  // raise it anyway.
  for (int lineWidth : {0, 1, 3}) {
    SCOPED_TRACE(lineWidth ? "grid " + std::to_string(lineWidth) : std::string("no grid"));
    TColorField f = Field(5, 3, 4, 3);
    f.GridLine = lineWidth > 0;
    f.GridLineWidth = lineWidth > 0 ? lineWidth : 1;
    f.GenerateColors(RGBColor(1, 2, 3), TColorBase::cbR, TColorMode::cmMatrix);
    ASSERT_EQ(f.ColCount, 4);
    ASSERT_EQ(f.RowCount, 3);
    int wrong = 0;
    for (int row = 0; row < f.RowCount; ++row)
      for (int col = 0; col < f.ColCount; ++col) {
        const TRect r = f.CellRect(row, col);
        // Every cell rectangle must lie inside the surface computed by the layout.
        EXPECT_LE(r.Right, f.SurfaceWidth());
        EXPECT_LE(r.Bottom, f.SurfaceHeight());
        for (int y = r.Top; y < r.Bottom; ++y)
          for (int x = r.Left; x < r.Right; ++x)
            if (f.CellIndexAt(x, y) != col + row * f.ColCount && wrong++ < 5)
              ADD_FAILURE() << "pixel (" << x << ", " << y << ") of cell (" << row << ", " << col
                            << ") hits " << f.CellIndexAt(x, y);
      }
  }
}

TEST(ColorFieldGeometry, CellsWithoutExtentAreNeverHit) {
  // A field straight after construction has 0 x 0 cells: a click must not divide by zero.
  TColorField f;
  EXPECT_EQ(f.CellIndexAt(10, 10), TColorField::NoCell);
  f.DefaultColWidth = 4;
  EXPECT_EQ(f.CellIndexAt(10, 10), TColorField::NoCell);
  f.DefaultRowHeight = -1;
  f.GridLine = true;
  f.GridLineWidth = 1;  // steps 5 and 0
  EXPECT_EQ(f.CellIndexAt(10, 10), TColorField::NoCell);
  // NoCell is never below Count, so it can never be used as a valid palette index.
  EXPECT_GE(TColorField::NoCell, f.Palette->Count());
}

}  // namespace
}  // namespace hueglass
