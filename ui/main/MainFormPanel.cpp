// The color panel: shows a color entry, turns typing in the R, G, B and hex fields into a
// new swatch color, and hands the swatch color to the colors window (radio buttons, swatch
// context menu).
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "richcolorbox/RichColorBox.h"
#include "ui/colors/ColorsForm.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"

namespace hueglass {

namespace {

QString HexText(std::int32_t r, std::int32_t g, std::int32_t b) {
  char text[32];
  std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", static_cast<unsigned>(r),
                static_cast<unsigned>(g), static_cast<unsigned>(b));
  return QString::fromLatin1(text);
}

QString CSSText(std::int32_t r, std::int32_t g, std::int32_t b) {
  char text[48];
  std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", static_cast<int>(r), static_cast<int>(g),
                static_cast<int>(b));
  return QString::fromLatin1(text);
}

QString WholeNumber(float v) { return QString::number(std::lround(v)); }

// Shown from its start, so a text wider than its field shows its beginning.
// Picking re-shows the same color ten times a second: a field already showing the text,
// unmodified, is left alone so it does not repaint.
void ShowText(QLineEdit* edit, const QString& text) {
  if (!edit->isModified() && edit->cursorPosition() == 0 && edit->text() == text) return;
  edit->setText(text);
  edit->setCursorPosition(0);
}

std::string Utf8(const QLineEdit* edit) { return edit->text().toUtf8().toStdString(); }

// A component typed into `edit`; what does not parse keeps `current`.
int TypedComponent(const QLineEdit* edit, int current) {
  return std::clamp<std::int32_t>(ParseIntDef(Utf8(edit), current), 0, 255);
}

}  // namespace

void TMainForm::ShowColor(TGIMPColor& e) {
  shpColor->setColor(e.ToColor());
  float h = 0, s = 0, v = 0;
  e.GetHSV(h, s, v);
  ShowText(edColorH, WholeNumber(h));
  ShowText(edColorS, WholeNumber(s));
  ShowText(edColorV, WholeNumber(v));
  ShowText(edColorR, QString::number(e.R));
  ShowText(edColorG, QString::number(e.G));
  ShowText(edColorB, QString::number(e.B));
  ShowText(edColorHex, HexText(e.R, e.G, e.B));
  ShowText(edColorCSS, CSSText(e.R, e.G, e.B));
  ShowText(edColorName, QString::fromUtf8(e.Name));
}

void TMainForm::edColorBChange(QObject* sender) {
  // Program changes reach unfocused fields and are ignored here.
  if (sender == nullptr || sender != focusWidget()) return;

  const TColor swatch = ResolveColor(shpColor->color());
  int r = RedOf(swatch);
  int g = GreenOf(swatch);
  int b = BlueOf(swatch);

  if (edColorR->isModified()) r = TypedComponent(edColorR, r);
  if (edColorG->isModified()) g = TypedComponent(edColorG, g);
  if (edColorB->isModified()) b = TypedComponent(edColorB, b);

  if (edColorHex->isModified()) {
    const QString hex = edColorHex->text();
    if (hex.size() == 7 && hex.front() == QLatin1Char('#')) {
      std::int32_t v = 0;
      if (TryParseInt("0x" + hex.mid(1).toUtf8().toStdString(), v)) {
        // Hex reads "RRGGBB": red in the high byte, unlike a TColor.
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
      }
    } else {
      edColorHex->setModified(false);
    }
  }

  shpColor->setColor(RGBColor(r, g, b));

  const struct {
    QLineEdit* Edit;
    int Value;
  } components[] = {{edColorR, r}, {edColorG, g}, {edColorB, b}};
  for (const auto& c : components) {
    if (!c.Edit->isModified()) continue;
    c.Edit->setText(QString::number(c.Value));
    c.Edit->setModified(false);
  }

  if (edColorHex->isModified()) {
    for (const auto& c : components) {
      c.Edit->setText(QString::number(c.Value));
      c.Edit->setModified(false);
    }
    edColorHex->setText(HexText(r, g, b));
    edColorHex->setModified(false);
  }
}

void TMainForm::rbColorHClick(QObject* sender) {
  TColorBase base = TColorBase::cbR;
  if (sender == rbColorH)
    base = TColorBase::cbH;
  else if (sender == rbColorS)
    base = TColorBase::cbS;
  else if (sender == rbColorV)
    base = TColorBase::cbV;
  else if (sender == rbColorG)
    base = TColorBase::cbG;
  else if (sender == rbColorB)
    base = TColorBase::cbB;
  const TColor c = shpColor->color();
  for (TRichColorBox* box : {MatrixBox, BandBox}) {
    if (!box) continue;
    box->SetColorBase(base);
    box->Regenerate(c);
    box->SetSelected(c);
  }
}

void TMainForm::shpColorContextPopup() {
  const TColor c = shpColor->color();
  if (BandBox) BandBox->SetSelected(c);
  if (MatrixBox) MatrixBox->SetSelected(c);
  TRichColorBox* box = MatrixBox ? MatrixBox : BandBox;
  if (!box) return;
  QWidget* colorsWindow = box->window();
  if (!colorsWindow->isVisible()) colorsWindow->show();
}

}  // namespace hueglass
