// Copying the current color in one gesture: Ctrl+C the hex form, Ctrl+Shift+C the CSS form,
// a double click on the swatch the hex form. A text field's own selection still copies as
// usual.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

namespace {

constexpr QKeyCombination CopyHexKeys(Qt::ControlModifier, Qt::Key_C);

}  // namespace

void TMainForm::CopyText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  // TRANSLATORS: %1 is what went to the clipboard, e.g. #FF8000 or rgb(255, 128, 0).
  ShowStatus(Tr("Copied %1").arg(text));
}

void TMainForm::scCopyHexActivated() {
  FinishTyping();
  CopyText(shpColor->HexForm());
}

void TMainForm::scCopyCSSActivated() {
  FinishTyping();
  CopyText(shpColor->CSSForm());
}

void TMainForm::shpColorDblClick() { scCopyHexActivated(); }

// A text field claims Ctrl+C before the window's shortcut sees it, with or without a
// selection; without one it lets the shortcut have it.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (edit != nullptr && !edit->hasSelectedText() && key->keyCombination() == CopyHexKeys)
      return true;  // not accepted: the shortcut runs
    // With nothing typed in it since it was set or since Enter, the name field leaves
    // Ctrl+Z to the window: it undoes the rename Enter just made.
    if (edit == edColorName && !edit->isModified() && key->matches(QKeySequence::Undo)) return true;
    if (edit != nullptr && TakesUndoFromField(edit, key)) return true;  // actUndo runs
  }
  if (FilterGridMenuEvent(watched, event)) return true;  // MainFormExport.cpp
  return QWidget::eventFilter(watched, event);
}

}  // namespace hueglass
