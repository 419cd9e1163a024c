// The logic of a color field without any drawing: generation, layout and hit-testing.
#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "color/GIMPColor.h"

namespace hueglass {

enum class TColorMode { cmMatrix = 0, cmBand = 1 };
enum class TColorBase { cbR = 0, cbG = 1, cbB = 2, cbH = 3, cbS = 4, cbV = 5 };

struct TRect {  // right and bottom exclusive
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

class TColorField {
 public:
  int DefaultColWidth = 0;
  int DefaultRowHeight = 0;
  int ColCount = 0;
  int RowCount = 0;
  TColorBase ColorBase = TColorBase::cbR;
  TColorMode Mode = TColorMode::cmMatrix;
  bool GridLine = false;
  int GridLineWidth = 1;
  bool AutoSize = true;

  // Owned; may be reset to nullptr, in which case GenerateColors does nothing.
  std::unique_ptr<TPalette> Palette = std::make_unique<TPalette>();

  // Called at the end of UpdateLayout, after the surface size was computed: the widget
  // takes the size (when AutoSize) and repaints.
  std::function<void()> OnLayoutChanged;

  int SurfaceWidth() const { return FSurfaceWidth; }
  int SurfaceHeight() const { return FSurfaceHeight; }

  void CheckGridLineWidth();
  void GenerateColors(TColor c, TColorBase base, TColorMode mode);
  void UpdateLayout();
  TRect CellRect(int row, int col);
  // col + row * ColCount of the cell under a surface point; NoCell when cells have no
  // width or height. Callers compare the result with Palette->Count().
  int CellIndexAt(int x, int y);

  static constexpr int NoCell = std::numeric_limits<int>::max();

 private:
  int FSurfaceWidth = 0;
  int FSurfaceHeight = 0;
};

}  // namespace hueglass
