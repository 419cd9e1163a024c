// Where no desktop portal exists (Windows, where a program may read the screen itself):
// the portal answers every request with "no portal", and the window says so.
#include <QMetaObject>
#include <algorithm>
#include <cmath>

#include "color/ColorTypes.h"
#include "platform/PortalColorPicker.h"

namespace hueglass {
namespace {

bool Component(double v, int& byte) {
  if (!std::isfinite(v)) return false;
  byte = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  return true;
}

}  // namespace

bool PortalColor(double r, double g, double b, TColor& color) {
  int red = 0, green = 0, blue = 0;
  if (!Component(r, red) || !Component(g, green) || !Component(b, blue)) return false;
  color = RGBColor(red, green, blue);
  return true;
}

TPortalColorPicker::TPortalColorPicker(QObject* parent, QString busName)
    : IColorPortal(parent), FBusName(std::move(busName)) {}

TPortalColorPicker::~TPortalColorPicker() = default;

void TPortalColorPicker::PickColor(const QString&) {
  if (FBusy) return;
  FBusy = true;
  Finish(TPortalResult::prNoPortal);
}

void TPortalColorPicker::OnResponse(uint, const QVariantMap&) {}

void TPortalColorPicker::Finish(TPortalResult result, TColor color) {
  QMetaObject::invokeMethod(
      this,
      [this, result, color] {
        FBusy = false;
        emit Finished(result, color);
      },
      Qt::QueuedConnection);
}

}  // namespace hueglass
