// The color panel: shows a color entry, and turns typing in the R, G, B and hex fields
// into a new swatch color.
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ui/main/ColorSwatch.h"
#include "ui/main/MainForm.h"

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

  const auto swatch = static_cast<std::uint32_t>(ResolveColor(shpColor->color()));
  int r = static_cast<int>(swatch & 0xFF);
  int g = static_cast<int>((swatch >> 8) & 0xFF);
  int b = static_cast<int>((swatch >> 16) & 0xFF);

  if (edColorR->isModified()) r = TypedComponent(edColorR, r);
  if (edColorG->isModified()) g = TypedComponent(edColorG, g);
  if (edColorB->isModified()) b = TypedComponent(edColorB, b);

  if (edColorHex->isModified()) {
    const QString hex = edColorHex->text();
    if (hex.size() == 7 && hex.front() == QLatin1Char('#')) {
      std::int32_t v = 0;
      if (TryParseInt("0x" + hex.mid(1).toUtf8().toStdString(), v)) {
        r = (v >> 16) & 0xFF;
        g = (v >> 8) & 0xFF;
        b = v & 0xFF;
      }
    } else {
      edColorHex->setModified(false);
    }
  }

  shpColor->setColor(static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)));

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

}  // namespace hueglass
