// The color panel: shows a color entry, turns typing in the R, G, B and hex fields into a
// new swatch color, and hands the swatch color to the colors window (radio buttons, swatch
// context menu, which makes the window when first opened).
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <string>
#include <utility>

#include "color/ShownArgument.h"
#include "color/TypedValues.h"
#include "platform/QtColor.h"
#include "richcolorbox/RichColorBox.h"
#include "ui/colors/ColorsForm.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"

namespace hueglass {

namespace {

QString WholeNumber(float v) { return QString::number(std::lround(v)); }

// Shown from its start, so a text wider than its field shows its beginning.
// Picking re-shows the same color ten times a second: a field already showing the text,
// unmodified, is left alone so it does not repaint.
void ShowText(QLineEdit* edit, const QString& text) {
  if (!edit->isModified() && edit->cursorPosition() == 0 && edit->text() == text) return;
  edit->setText(text);
  edit->setCursorPosition(0);
}

// Replaces what the user typed; the cursor stays at the end for typing on.
void PutBack(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
  edit->setModified(false);
}

std::string Utf8(const QLineEdit* edit) { return edit->text().toUtf8().toStdString(); }

// What `edit` shows for the color `c` (an RGB color).
QString FieldText(const TMainForm& form, const QLineEdit* edit, TColor c) {
  if (edit == form.edColorR) return QString::number(RedOf(c));
  if (edit == form.edColorG) return QString::number(GreenOf(c));
  if (edit == form.edColorB) return QString::number(BlueOf(c));
  return HexQText(c);
}

// The swatch and every field but the name show `c`, an RGB color; the field being typed in
// keeps the user's text.
void ShowPanelColor(TMainForm& form, TColor c, const QLineEdit* typing) {
  form.shpColor->SetColor(c);
  TGIMPColor e;
  e.AssignColor(c);
  float h = 0, s = 0, v = 0;
  e.GetHSV(h, s, v);
  const std::pair<QLineEdit*, QString> fields[] = {
      {form.edColorH, WholeNumber(h)},       {form.edColorS, WholeNumber(s)},
      {form.edColorV, WholeNumber(v)},       {form.edColorR, QString::number(e.R)},
      {form.edColorG, QString::number(e.G)}, {form.edColorB, QString::number(e.B)},
      {form.edColorHex, HexQText(c)},        {form.edColorCSS, CSSQText(c)},
  };
  for (const auto& [edit, text] : fields)
    if (edit != typing) ShowText(edit, text);
}

}  // namespace

// The panel shows the swatch's color, so a component outside 0-255 (which no palette file
// gives: the reader limits them) shows as the low byte the swatch keeps.
void TMainForm::ShowColor(TGIMPColor& e) {
  FBeforeTyping.reset();
  ShowPanelColor(*this, e.ToColor(), nullptr);
  ShowEntryName(e.Name);
}

void TMainForm::ShowEntryName(const std::string& name) {
  FEntryName = name;
  ShowText(edColorName, QString::fromUtf8(CutName(name)));
}

std::string TMainForm::NameFieldText() const {
  const QString text = edColorName->text();
  if (!FEntryName.empty() && text == QString::fromUtf8(CutName(FEntryName))) return FEntryName;
  return text.toUtf8().toStdString();
}

// A typed color has no name of its own: the shown entry's name goes, a name the user typed
// stays for the favourite they may add.
void TMainForm::ShowTypedColor(TColor c, const QLineEdit* typing) {
  const bool changed = c != ResolveColor(shpColor->Color());
  ShowPanelColor(*this, c, typing);
  if (changed && !edColorName->isModified()) ShowText(edColorName, QString());
}

void TMainForm::edColorBChange(QObject* sender) {
  auto* edit = qobject_cast<QLineEdit*>(sender);
  // Program changes reach unfocused fields or leave the modified flag clear: not typing.
  if (edit == nullptr || edit != focusWidget() || !edit->isModified()) return;
  if (!FBeforeTyping) FBeforeTyping = SavePanel();

  const TColor swatch = ResolveColor(shpColor->Color());
  TColor typed = swatch;
  if (edit == edColorHex) {
    const TTypedHex hex = ParseTypedHex(Utf8(edit));
    // "#123" may be the start of "#123456": it counts once the user is done (edColorBExit).
    if (hex.State == TTypingState::tsUnfinished || hex.Short) return;
    if (hex.State == TTypingState::tsInvalid) {
      PutBack(edit, HexQText(swatch));
      return;
    }
    typed = hex.Color;
  } else {
    const TTypedComponent component = ParseTypedComponent(Utf8(edit));
    if (component.State == TTypingState::tsUnfinished) return;
    if (component.State == TTypingState::tsInvalid) {
      PutBack(edit, FieldText(*this, edit, swatch));
      return;
    }
    int r = RedOf(swatch), g = GreenOf(swatch), b = BlueOf(swatch);
    (edit == edColorR ? r : edit == edColorG ? g : b) = component.Value;
    typed = RGBColor(r, g, b);
    if (component.Limited) PutBack(edit, FieldText(*this, edit, typed));
  }
  ShowTypedColor(typed, edit);
}

// Done typing: a finished text counts (a short hex form too); anything else brings back the
// panel as it was before the typing began.
void TMainForm::edColorBExit(QObject* sender) {
  auto* edit = qobject_cast<QLineEdit*>(sender);
  if (edit == nullptr) return;
  bool finished = true;
  if (edit->isModified()) {
    if (edit == edColorHex) {
      const TTypedHex hex = ParseTypedHex(Utf8(edit));
      finished = hex.State == TTypingState::tsFinished;
      if (finished) ShowTypedColor(hex.Color, edit);
    } else {
      finished = ParseTypedComponent(Utf8(edit)).State == TTypingState::tsFinished;
    }
  }
  if (!finished && FBeforeTyping) RestorePanel(*FBeforeTyping);
  FBeforeTyping.reset();
  PutBack(edit, FieldText(*this, edit, ResolveColor(shpColor->Color())));
  if (!edit->hasFocus()) edit->setCursorPosition(0);
}

// A short hex form typed but not yet confirmed counts once the color is used (added, copied).
void TMainForm::FinishTyping() {
  if (focusWidget() == edColorHex && edColorHex->isModified()) edColorBExit(edColorHex);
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
  const TColor c = shpColor->Color();
  for (TRichColorBox* box : {MatrixBox, BandBox}) {
    if (!box) continue;
    box->SetColorBase(base);
    box->Regenerate(c);
    box->SetSelected(c);
  }
}

void TMainForm::shpColorContextPopup() {
  // Made when first opened, on the channel the radio buttons hold by then.
  if (!MatrixBox && !BandBox) {
    ColorsWindow(this);
    for (QRadioButton* rb : {rbColorH, rbColorS, rbColorV, rbColorR, rbColorG, rbColorB})
      if (rb->isChecked()) rbColorHClick(rb);
  }
  const TColor c = shpColor->Color();
  if (BandBox) BandBox->SetSelected(c);
  if (MatrixBox) MatrixBox->SetSelected(c);
  TRichColorBox* box = MatrixBox ? MatrixBox : BandBox;
  if (!box) return;
  QWidget* colorsWindow = box->window();
  if (!colorsWindow->isVisible()) colorsWindow->show();
}

// The name field's placeholder: the nearest name of the library (its index, built by the
// loader), "" while there is none.
void TMainForm::ShowNearestName(TColor c) {
  QString placeholder;
  if (const TLibraryIndex* index = LibraryIndex()) {
    const TColor rgb = ResolveColor(c);
    const auto hits = index->Nearest({RedOf(rgb), GreenOf(rgb), BlueOf(rgb)}, 1, true);
    if (!hits.empty())
      placeholder = QStringLiteral("≈ ") + QString::fromUtf8(CutName(hits.front().Name));
  }
  if (edColorName->placeholderText() != placeholder) edColorName->setPlaceholderText(placeholder);
}

}  // namespace hueglass
