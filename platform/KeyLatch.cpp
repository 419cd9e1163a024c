#include "platform/KeyLatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include "platform/NativeServices.h"
#include "platform/ServiceSlot.h"

namespace hueglass {
namespace {

// Sees every key event of the application before its receiver does.
class TEventFilterKeyLatch : public QObject, public IKeyLatch {
 public:
  TEventFilterKeyLatch() { EnsureInstalled(); }
  ~TEventFilterKeyLatch() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  }

  bool PollF12() override {
    EnsureInstalled();
    const bool result = FDown || FPressed;
    FPressed = false;
    return result;
  }

  void Reset() override {
    EnsureInstalled();
    FDown = false;
    FPressed = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // A held key repeats presses: only the first one is a press, so a key held since
      // Reset stays forgotten.
      if (key->key() == Qt::Key_F12 && !key->isAutoRepeat()) {
        if (type == QEvent::KeyPress) {
          FDown = true;
          FPressed = true;
        } else {
          FDown = false;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Made before the application object exists, the latch hooks in at its first poll.
  void EnsureInstalled() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app == FApp) return;
    app->installEventFilter(this);
    FApp = app;
  }

  QCoreApplication* FApp = nullptr;
  bool FDown = false;
  bool FPressed = false;
};

std::unique_ptr<IKeyLatch> MakeLatch() {
  if (auto native = MakeNativeKeyLatch()) return native;
  return std::make_unique<TEventFilterKeyLatch>();
}

TServiceSlot<IKeyLatch>& Slot() {
  static TServiceSlot<IKeyLatch> slot(MakeLatch);
  return slot;
}

}  // namespace

IKeyLatch& KeyLatch() { return Slot().Get(); }

void SetKeyLatch(std::unique_ptr<IKeyLatch> latch) { Slot().Set(std::move(latch)); }

}  // namespace hueglass
