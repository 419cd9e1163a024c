// Live screen picking as the main window and `hueglass --pick` both run it: one window holds
// the pointer grab (cross cursor) and the keyboard grab, a timer ticks, the color under the
// pointer is read, and the loupe beside the pointer shows the pixels around it. The loupe
// is never read itself: where it covers what a reading looks at, it moves away first.
// What a tick, a key or a click means is the owner's: it connects Timer() and handles the
// events its window receives while grabbed.
// A reading averages a square of Size() device pixels in linear light (1: the pixel
// itself) and converts the screen's numbers to sRGB with the monitor's profile, if any.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <memory>

#include "color/ColorTypes.h"
#include "ui/picking/PickReading.h"

class QTimer;
class QWidget;

namespace hueglass {

class TLoupe;
class TScreenColorConverter;

// "1 pixel", "5 × 5 pixels": the area of `size`, for the status texts.
QString AreaSizeText(int size);

class TPickingSession : public QObject {
  Q_OBJECT

 public:
  static constexpr int Interval = 100;  // ms from one tick to the next

  // `window` holds the grabs and owns the loupe; the session is its child.
  explicit TPickingSession(QWidget* window);
  ~TPickingSession() override;

  QTimer* Timer() const { return FTimer; }  // runs while the session is active
  TLoupe* Loupe() const { return FLoupe; }  // a window of its own, shown while active
  bool Active() const;
  QPoint Pos() const { return FPos; }  // the device pixel read last

  // Grabs, starts the ticks and shows the loupe at the pointer. A window that is not on the
  // screen yet cannot be grabbed: the first tick that finds it there grabs it.
  void Start();
  // Releases the grabs, stops the ticks and hides the loupe.
  void Stop();

  // The side of the square a reading averages: one of kAreaSizes; 1 at first. It stays
  // between sessions, as long as the session object lives.
  int Size() const { return FSize; }
  void SetSize(int size);  // a size not in kAreaSizes is ignored
  // The next size up (step > 0) or down; false at either end.
  bool StepSize(int step);

  // The color under the pointer now, sRGB, $00BBGGRR. Every reading goes through here.
  TColor ReadColor();
  // ReadColor, with the loupe following the pointer.
  TColor Sample();
  // All of the last reading: the screen's numbers, the size, the profile.
  const TPickReading& LastReading() const { return FReading; }
  // The loupe beside the pixel read last, showing the pixels around it (while active).
  void ShowLoupe();
  // Moves the pointer by `delta` device pixels; the caller reads again.
  void MovePointerBy(QPoint delta);

  // The device pixels that a reading at `devicePos` looks at and the loupe must not cover:
  // the loupe's view, which holds the square averaged.
  QRect LookedAt(QPoint devicePos) const;

 private:
  QWidget* FWindow;
  QTimer* FTimer;
  TLoupe* FLoupe;
  QPoint FPos;
  bool FGrabbed = false;
  int FSize = 1;
  TPickReading FReading;
  QPoint FReadAt;  // where FReading was read
  std::unique_ptr<TScreenColorConverter> FConverter;

  void Grab();
  void PlaceLoupe();
  void KeepLoupeOff(QPoint devicePos);
};

}  // namespace hueglass
