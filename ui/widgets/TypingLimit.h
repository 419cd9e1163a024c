// A maximum length that limits typing only. QLineEdit::maxLength would also cut text that
// the program sets ('#12C8000' must show whole), so a validator refuses a user edit that
// makes the text longer than the limit and longer than it was. Text the program sets is
// always accepted.
//
// The limit counts what follows a leading sign and a radix prefix ("#", "$", "x", "0x"):
// those only say how to read the digits, so "0x1F" fits a field of three like "255" does,
// and "#RRGGBB" one of six.
#pragma once

#include <QValidator>

class QLineEdit;

namespace hueglass {

class TTypingLimit : public QValidator {
  Q_OBJECT

 public:
  // Installs itself on `edit` (and is owned by it).
  TTypingLimit(QLineEdit* edit, int limit);

  int Limit() const { return FLimit; }
  State validate(QString& input, int& pos) const override;

  // The length of `text` that the limit counts.
  static qsizetype CountedLength(const QString& text);

 private:
  QLineEdit* FEdit;
  int FLimit;
  qsizetype FShownLength = 0;  // length of the text before the edit being validated
};

// Shorthand for the layout code.
void LimitTyping(QLineEdit* edit, int limit);
// The limit installed on `edit`, or -1.
int TypingLimitOf(const QLineEdit* edit);

}  // namespace hueglass
