/*
 * Validator installed on the edit it limits: the textChanged connection keeps FShownLength at the
 * shown text's length, validate compares each user edit against it, and TypingLimitOf finds the
 * limit again through the edit's validator.
 */
#include "ui/widgets/TypingLimit.h"

#include <QLineEdit>

namespace hueglass {

TTypingLimit::TTypingLimit(QLineEdit* edit, int limit)
    : QValidator(edit), FEdit(edit), FLimit(limit), FShownLength(edit->text().size()) {
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { FShownLength = text.size(); });
  edit->setValidator(this);
}

// Skips one sign, then "0x" or one of "#", "$", "x", "X"; "-0x1F" counts 2, "#12C8000" counts 7.
qsizetype TTypingLimit::CountedLength(const QString& text) {
  qsizetype i = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  if (text.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0)
    i += 2;
  else if (i < text.size() &&
           (text[i] == u'#' || text[i] == u'$' || text[i] == u'x' || text[i] == u'X'))
    ++i;
  return text.size() - i;
}

QValidator::State TTypingLimit::validate(QString& input, int&) const {
  // setText() resets the modified flag before it validates; a user edit has set it.
  if (!FEdit->isModified()) return Acceptable;
  // Both tests must hold, so an edit that shortens or keeps the length of an over-long text is
  // still accepted.
  if (CountedLength(input) > FLimit && input.size() > FShownLength) return Invalid;
  return Acceptable;
}

void LimitTyping(QLineEdit* edit, int limit) { new TTypingLimit(edit, limit); }

int TypingLimitOf(const QLineEdit* edit) {
  const auto* limit = qobject_cast<const TTypingLimit*>(edit->validator());
  return limit ? limit->Limit() : -1;
}

}  // namespace hueglass
