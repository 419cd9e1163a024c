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

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchWindow();

  QWidget* FWatched = nullptr;
};

}  // namespace hueglass
