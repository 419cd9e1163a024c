#include "ui/widgets/ScreenFollower.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace hueglass {

namespace {

class TScreenFollower : public QObject {
 public:
  explicit TScreenFollower(QWidget* window) : QObject(window), FWindow(window) {
    setObjectName(QStringLiteral("ScreenFollower"));
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // After Qt is done with the change: the new scale is known then.
    if (watched == FWindow && event->type() == QEvent::ScreenChangeInternal)
      QTimer::singleShot(0, this, [this] { Apply(); });
    return false;
  }

 private:
  // The hints only reach the window system when they change, so they go through an unset
  // state first.
  void Apply() {
    QWindow* handle = FWindow->windowHandle();
    if (handle == nullptr || FWindow->minimumSize() != FWindow->maximumSize()) return;
    const QSize fixed = FWindow->minimumSize();
    handle->setMinimumSize(QSize(0, 0));
    handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    handle->setMinimumSize(fixed);
    handle->setMaximumSize(fixed);
    handle->resize(fixed);
  }

  QWidget* FWindow;
};

}  // namespace

void FollowScreens(QWidget* window) { new TScreenFollower(window); }

}  // namespace hueglass
