#include "platform/NoColorPortal.h"

#include <QMetaObject>

namespace hueglass {

void TNoColorPortal::PickColor(const QString&) {
  if (FBusy) return;
  FBusy = true;
  // As a real portal answers: later, from the event loop.
  QMetaObject::invokeMethod(
      this,
      [this] {
        FBusy = false;
        emit Finished(TPortalResult::prNoPortal, 0);
      },
      Qt::QueuedConnection);
}

}  // namespace hueglass
