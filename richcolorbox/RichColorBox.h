// A color field on screen: cells generated around a base color, the selected color framed,
// selection by click or left-button drag.
#pragma once

#include <QScrollArea>

#include "richcolorbox/ColorField.h"

namespace hueglass {

class TRichColorBox : public QScrollArea {
  Q_OBJECT

 public:
  explicit TRichColorBox(QWidget* owner);
  ~TRichColorBox() override;

  int DefaultColWidth() const;   void SetDefaultColWidth(int v);
  int DefaultRowHeight() const;  void SetDefaultRowHeight(int v);
  int ColCount() const;          void SetColCount(int v);
  int RowCount() const;          void SetRowCount(int v);
  TColor Selected() const;       void SetSelected(TColor c);  // regenerates and repaints
  TPalette& Palette() const;
  TColorBase ColorBase() const;  void SetColorBase(TColorBase v);
  TColorMode Mode() const;       void SetMode(TColorMode v);
  bool GridLine() const;         void SetGridLine(bool v);
  int GridLineWidth() const;     void SetGridLineWidth(int v);
  TColor GridLineColor() const;  void SetGridLineColor(TColor v);

  QWidget* PaintSurface() const;
  const TGIMPColor& BaseColor() const;
  TColorField& Field();

  // Handlers (the events call these).
  void Regenerate(TColor c);
  void BoxResize();
  void PaintBoxClick();                                      // reads the pointer position
  void PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
  void PaintBoxPaint();                                      // paints on PaintSurface

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutChanged();

  TColorField FField;
  TGIMPColor FBaseColor;
  TColor FSelected = 0;
  TColor FGridLineColor = clBlack;
  QWidget* FPaintSurface = nullptr;  // owned through Qt parenting (the scroll area's widget)
};

}  // namespace hueglass
