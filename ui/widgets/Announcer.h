// Says a text to screen readers without moving the focus: a notification inside the status
// bar that shows again with each text. Screen readers speak a notification of a status bar
// when it comes into view; a changed name alone is not spoken unless it has the focus.
#pragma once

#include <QWidget>

class QLabel;

namespace hueglass {

class TAnnouncer : public QWidget {
  Q_OBJECT

 public:
  explicit TAnnouncer(QWidget* parent);
  void Announce(const QString& text);
  QString Text() const;

 private:
  QLabel* FLabel = nullptr;  // what a reader reads out of the notification
};

}  // namespace hueglass
