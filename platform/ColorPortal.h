// Asking the desktop for one color on the screen: the way to pick where a program cannot read
// the screen itself (Wayland). The system's own portal comes from MakeNativeColorPortal
// (NativeServices.h): the desktop portal on Linux, "no portal" on Windows.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "color/GIMPColor.h"

namespace hueglass {

enum class TPortalResult {
  prPicked,     // response 0 with a color
  prCancelled,  // response 1: the user cancelled
  prFailed,     // response 2 (ended another way), another code, no usable color, an error
  prNoPortal,   // no portal on the bus, or one without the Screenshot interface
  prNoAnswer    // no answer in time: the request was closed
};

// Asks for one color at a time; Finished follows every PickColor exactly once, always later
// from the event loop (never inside PickColor).
class IColorPortal : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  virtual bool Busy() const = 0;
  // `parentWindow` is the portal's window identifier ("x11:<hex id>" or "").
  // Ignored while a request is under way.
  virtual void PickColor(const QString& parentWindow) = 0;

 signals:
  // `color` is meaningful for prPicked only.
  void Finished(hueglass::TPortalResult result, hueglass::TColor color);
};

// The portal the main window and --pick ask: the system's own unless replaced.
IColorPortal* MakeColorPortal(QObject* parent);
// Replaces what MakeColorPortal makes (tests); nullptr restores the real one.
void SetColorPortalFactory(std::function<IColorPortal*(QObject* parent)> factory);

}  // namespace hueglass
