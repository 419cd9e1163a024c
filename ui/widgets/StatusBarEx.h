// The status bar of a plain window: no size grip, a single text panel, and it shows the
// status tips of the widgets under the pointer anywhere in its window. A text wider than the
// bar is cut with "…" (its last sentence kept whole where it fits) and shows whole in the
// bar's tool tip; assistive tools hear every text whole (it is the bar's accessible name).
#pragma once

#include <QDeadlineTimer>
#include <QStatusBar>

#include <chrono>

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

  // Shows a message of the program's own that no status tip replaces for `hold`: a pointer
  // crossing a control, or leaving the window, would otherwise wipe it before it is read.
  static constexpr std::chrono::milliseconds DefaultHold{4000};
  void ShowHeld(const QString& text, std::chrono::milliseconds hold = DefaultHold);

  // The text as the bar draws it: whole, or cut to fit with "…".
  QString ShownText() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void WatchWindow();
  void MessageChanged(const QString& text);
  QRect TextRect() const;

  QWidget* FWatched = nullptr;
  QString FPinned;
  QDeadlineTimer FHeldUntil;  // expired: tips may replace the message
};

}  // namespace hueglass
