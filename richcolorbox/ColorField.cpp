/*
 * Fills a palette with shades taken from one color and lays it out as a grid of fixed-size cells,
 * with optional grid lines between them. GenerateColors rebuilds the palette and ends in
 * UpdateLayout, which reads the column and row counts back from the palette, computes the surface
 * size and calls OnLayoutChanged. CellRect and CellIndexAt use the same step per cell, so any
 * point inside CellRect(row, col) maps back to index col + row * ColCount.
 */
#include "richcolorbox/ColorField.h"

#include <cstdint>

namespace hueglass {

namespace {

// Channel arithmetic is done wide and reduced to the low byte, which is all that ToColor
// keeps: a value below 0 wraps to 256 plus the value, as in 32-bit arithmetic, but a huge
// cell size cannot overflow.
std::int32_t LowByte(std::int64_t v) { return static_cast<std::int32_t>(v & 0xFF); }

}  // namespace

void TColorField::CheckGridLineWidth() {
  if (GridLineWidth <= 0) GridLineWidth = 1;
}

void TColorField::GenerateColors(TColor c, TColorBase base, TColorMode mode) {
  if (!Palette) return;

  TGIMPColor scratch;
  scratch.AssignColor(c);
  scratch.HighByte = 0;
  std::int32_t r0 = scratch.R & 0xFF;
  std::int32_t g0 = scratch.G & 0xFF;
  std::int32_t b0 = scratch.B & 0xFF;

  Palette->Clear();
  // UpdateLayout reads the column count back from the palette, so a ColCount of 0 or less becomes
  // 16 there.
  Palette->Columns = ColCount;

  if (mode == TColorMode::cmMatrix) {
    switch (base) {
      // Base R keeps c's red; G falls from 255 by DefaultRowHeight per row and B by
      // DefaultColWidth per column: with a width of 16, column 20 gives 255 - 320 = -65, kept as
      // 191.
      case TColorBase::cbR:
        g0 = 255;
        b0 = 255;
        break;
      case TColorBase::cbG:
        r0 = 255;
        b0 = 255;
        break;
      case TColorBase::cbB:
        r0 = 255;
        g0 = 255;
        break;
      default: break;  // hue, saturation, value: every cell keeps the base color
    }
    for (int row = 0; row < RowCount; ++row) {
      const std::int64_t rowStep = std::int64_t{row} * DefaultRowHeight;
      switch (base) {
        case TColorBase::cbR: scratch.G = LowByte(g0 - rowStep); break;
        case TColorBase::cbG: scratch.B = LowByte(b0 - rowStep); break;
        case TColorBase::cbB: scratch.R = LowByte(r0 - rowStep); break;
        default: break;
      }
      for (int col = 0; col < ColCount; ++col) {
        const std::int64_t colStep = std::int64_t{col} * DefaultColWidth;
        switch (base) {
          case TColorBase::cbR: scratch.B = LowByte(b0 - colStep); break;
          case TColorBase::cbG: scratch.R = LowByte(r0 - colStep); break;
          case TColorBase::cbB: scratch.G = LowByte(g0 - colStep); break;
          default: break;
        }
        Palette->Add(scratch.ToColor());
      }
    }
  } else if (mode == TColorMode::cmBand) {
    // The base channel falls from 255 by one per cell while the other two keep c's values; cell
    // 300 gives -45, kept as 211.
    switch (base) {
      case TColorBase::cbR: r0 = 255; break;
      case TColorBase::cbG: g0 = 255; break;
      case TColorBase::cbB: b0 = 255; break;
      default: break;
    }
    // A negative count means no cells (two negative counts must not multiply into cells).
    const std::int64_t cells =
        (ColCount > 0 && RowCount > 0) ? std::int64_t{ColCount} * RowCount : 0;
    for (std::int64_t i = 0; i < cells; ++i) {
      switch (base) {
        case TColorBase::cbR: scratch.R = LowByte(r0 - i); break;
        case TColorBase::cbG: scratch.G = LowByte(g0 - i); break;
        case TColorBase::cbB: scratch.B = LowByte(b0 - i); break;
        default: break;
      }
      Palette->Add(scratch.ToColor());
    }
  }

  UpdateLayout();
}

// Rows are rounded up: 40 colors in 16 columns give 3 rows, the last with 8 empty cells. ColCount
// and RowCount are overwritten with these.
void TColorField::UpdateLayout() {
  const int columns = Palette ? Palette->Columns : 0;
  const int count = Palette ? Palette->Count() : 0;
  const int cols = columns <= 0 ? 16 : columns;
  const int rows = count / cols + (count % cols > 0 ? 1 : 0);
  ColCount = cols;
  RowCount = rows;

  CheckGridLineWidth();
  const int w = GridLineWidth;
  if (GridLine) {
    // A line lies before each cell and after the last: 16 columns of width 12 with lines of 1 give
    // 1 + 16 * 13 = 209.
    FSurfaceWidth = w + cols * (DefaultColWidth + w);
    FSurfaceHeight = w + rows * (DefaultRowHeight + w);
  } else {
    FSurfaceWidth = cols * DefaultColWidth;
    FSurfaceHeight = rows * DefaultRowHeight;
  }

  if (OnLayoutChanged) OnLayoutChanged();
}

TRect TColorField::CellRect(int row, int col) {
  CheckGridLineWidth();
  TRect r;
  if (GridLine) {
    const int w = GridLineWidth;
    r.Left = w + col * (DefaultColWidth + w);
    r.Top = w + row * (DefaultRowHeight + w);
    r.Right = r.Left + DefaultColWidth;
    r.Bottom = r.Top + DefaultRowHeight;
  } else {
    r.Left = col * DefaultColWidth;
    r.Top = row * DefaultRowHeight;
    r.Right = (col + 1) * DefaultColWidth;
    r.Bottom = (row + 1) * DefaultRowHeight;
  }
  return r;
}

int TColorField::CellIndexAt(int x, int y) {
  CheckGridLineWidth();
  const int stepX = GridLine ? DefaultColWidth + GridLineWidth : DefaultColWidth;
  const int stepY = GridLine ? DefaultRowHeight + GridLineWidth : DefaultRowHeight;
  // Cells without extent cannot be hit; dividing by them would trap.
  if (stepX <= 0 || stepY <= 0) return NoCell;
  // A grid line counts as the cell after it: with a step of 13, x = 13 gives column 1. A point
  // less than one step left of 0 still gives column 0.
  const int col = x / stepX;  // truncates toward zero
  const int row = y / stepY;
  return col + row * ColCount;
}

}  // namespace hueglass
