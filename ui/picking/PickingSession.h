// Live screen picking as the main window and `hueglass --pick` both run it: one window holds
// the pointer grab (cross cursor) and the keyboard grab, a timer ticks, the color under the
// pointer is read, and the loupe beside the pointer shows the pixels around it. The loupe
// is never read itself: where it covers what a reading looks at, it moves away first.
// What a tick, a key or a click means is the owner's: it connects Timer() and handles the
// events its window receives while grabbed.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include "color/ColorTypes.h"

class QTimer;
class QWidget;

namespace hueglass {

class TLoupe;

class TPickingSession : public QObject {
  Q_OBJECT

 public:
  static constexpr int Interval = 100;  // ms from one tick to the next

  // `window` holds the grabs and owns the loupe; the session is its child.
  explicit TPickingSession(QWidget* window);

  QTimer* Timer() const { return FTimer; }  // runs while the session is active
  TLoupe* Loupe() const { return FLoupe; }  // a window of its own, shown while active
  bool Active() const;
  QPoint Pos() const { return FPos; }  // the device pixel read last

  // Grabs, starts the ticks and shows the loupe at the pointer. A window that is not on the
  // screen yet cannot be grabbed: the first tick that finds it there grabs it.
  void Start();
  // Releases the grabs, stops the ticks and hides the loupe.
  void Stop();

  // The color under the pointer now, $00BBGGRR. Every reading of a color goes through here.
  TColor ReadColor();
  // ReadColor, with the loupe following the pointer.
  TColor Sample();
  // The loupe beside the pixel read last, showing the pixels around it (while active).
  void ShowLoupe();
  // Moves the pointer by `delta` device pixels; the caller reads again.
  void MovePointerBy(QPoint delta);

  // The device pixels that a reading at `devicePos` looks at and the loupe must not cover:
  // the loupe's view, which holds the pixel read.
  static QRect LookedAt(QPoint devicePos);

 private:
  QWidget* FWindow;
  QTimer* FTimer;
  TLoupe* FLoupe;
  QPoint FPos;
  bool FGrabbed = false;

  void Grab();
  void PlaceLoupe();
  void KeepLoupeOff(QPoint devicePos);
};

}  // namespace hueglass
