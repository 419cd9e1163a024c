#include "ui/widgets/TypingLimit.h"

#include <QLineEdit>

namespace hueglass {

TTypingLimit::TTypingLimit(QLineEdit* edit, int limit)
    : QValidator(edit), FEdit(edit), FLimit(limit), FShownLength(edit->text().size()) {
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { FShownLength = text.size(); });
  edit->setValidator(this);
}

QValidator::State TTypingLimit::validate(QString& input, int&) const {
  // setText() resets the modified flag before it validates; a user edit has set it.
  if (!FEdit->isModified()) return Acceptable;
  if (input.size() > FLimit && input.size() > FShownLength) return Invalid;
  return Acceptable;
}

void LimitTyping(QLineEdit* edit, int limit) { new TTypingLimit(edit, limit); }

int TypingLimitOf(const QLineEdit* edit) {
  const auto* limit = qobject_cast<const TTypingLimit*>(edit->validator());
  return limit ? limit->Limit() : -1;
}

}  // namespace hueglass
