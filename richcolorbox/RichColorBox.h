// A color field on screen: cells generated around a base color, the selected color framed,
// selection by click or left-button drag, or by keys: the arrows, Home, End and the page keys
// move a focus ring over the cells, and Enter or Space selects the cell under it as a click
// does. The ring shows while the keyboard is in use (a click hides it again). Assistive tools
// see a table of cells named by their hex form, the cells of the selected color selected and
// the ring's cell focused (TCellTable).
#pragma once

#include <QScrollArea>

#include "richcolorbox/ColorField.h"
#include "ui/widgets/CellTable.h"

namespace hueglass {

class TRichColorBox : public QScrollArea, public TCellTable {
  Q_OBJECT

 public:
  explicit TRichColorBox(QWidget* owner);
  ~TRichColorBox() override;

  int DefaultColWidth() const;
  void SetDefaultColWidth(int v);
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int v);
  int ColCount() const override;
  void SetColCount(int v);
  int RowCount() const override;
  void SetRowCount(int v);
  TColor Selected() const;
  void SetSelected(TColor c);  // regenerates and repaints
  TPalette& Palette() const;
  TColorBase ColorBase() const;
  void SetColorBase(TColorBase v);
  TColorMode Mode() const;
  void SetMode(TColorMode v);
  bool GridLine() const;
  void SetGridLine(bool v);
  int GridLineWidth() const;
  void SetGridLineWidth(int v);
  TColor GridLineColor() const;
  void SetGridLineColor(TColor v);

  QWidget* PaintSurface() const;
  const TGIMPColor& BaseColor() const;
  TColorField& Field();

  // Handlers (the events call these).
  void Regenerate(TColor c);
  void BoxResize();
  void PaintBoxClick();  // reads the pointer position
  void PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
  void PaintBoxPaint();               // paints on PaintSurface
  void BoxKeyDown(QKeyEvent* event);  // accepts the keys it uses

  // The cell under the focus ring (col + row * ColCount).
  int FocusIndex() const { return FFocusIndex; }

  // The cells for assistive tools.
  int CellCount() const override;
  QString CellName(int col, int row) const override;  // "#FF6347"
  QRect CellScreenRect(int col, int row) const override;
  QRect ScreenViewRect() const override;
  QPoint CellAtScreen(QPoint global) const override;
  int KeyboardCell() const override { return FFocusIndex; }
  bool CellSelected(int col, int row) const override;
  bool HasKeyboardFocus() const override { return hasFocus(); }
  void PressCell(int col, int row, bool focus) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void LayoutChanged();
  void SelectIndex(int i);  // what a click on cell i does
  void MoveFocusTo(int col, int row);

  TColorField FField;
  TGIMPColor FBaseColor;
  TColor FSelected = 0;
  TColor FGridLineColor = clBlack;
  QWidget* FPaintSurface = nullptr;  // owned through Qt parenting (the scroll area's widget)
  int FFocusIndex = 0;
  bool FRingShown = false;  // the focus came by keyboard, or a key was used since
};

}  // namespace hueglass
