// A line edit that keeps its selection when it loses the focus, so the selected part of a
// field stays visible while the user works elsewhere.
#pragma once

#include <QLineEdit>

namespace hueglass {

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace hueglass
