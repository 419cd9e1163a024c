#include "ui/widgets/Edit.h"

namespace hueglass {

void TEdit::focusOutEvent(QFocusEvent* event) {
  // QLineEdit drops the selection here; put it back.
  const int start = selectionStart();
  const int length = static_cast<int>(selectedText().size());
  const int cursor = cursorPosition();
  QLineEdit::focusOutEvent(event);
  if (start < 0 || length == 0 || hasSelectedText()) return;
  if (cursor == start)
    setSelection(start + length, -length);
  else
    setSelection(start, length);
}

}  // namespace hueglass
