// The status bar of a plain window: no size grip, a single text panel, and it shows the
// status tips of the widgets under the pointer anywhere in its window.
#pragma once

#include <QStatusBar>

namespace hueglass {

class TStatusBarEx : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int DefaultHeight = 19;

  explicit TStatusBarEx(QWidget* parent = nullptr);

  // Shows `text` and keeps it against the status tips of the widgets under the pointer
  // until it is unpinned (an empty text), which clears the bar. Messages the program shows
  // itself still replace it.
  void SetPinned(const QString& text);
  const QString& Pinned() const { return FPinned; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchWindow();

  QWidget* FWatched = nullptr;
  QString FPinned;
};

}  // namespace hueglass
