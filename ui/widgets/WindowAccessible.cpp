#include "ui/widgets/WindowAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace hueglass {

namespace {

// Asked for every class on the way up to QWidget: answers only there, and only for windows.
QAccessibleInterface* WindowFactory(const QString& key, QObject* object) {
  if (key != QLatin1String("QWidget") || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (!widget->isWindow() || widget->metaObject() == &QWidget::staticMetaObject) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void InstallWindowAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace hueglass
