#include "ui/widgets/Announcer.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace hueglass {

namespace {

// Nameless: a reader says the role, then the label inside (a name would be said twice).
class TAnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit TAnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* AnnouncerFactory(const QString& key, QObject* object) {
  if (key != QLatin1String(TAnnouncer::staticMetaObject.className())) return nullptr;
  auto* announcer = qobject_cast<TAnnouncer*>(object);
  return announcer ? new TAnnouncerAccessible(announcer) : nullptr;
}

}  // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
  static const bool factory = [] {
    QAccessible::installFactory(AnnouncerFactory);
    return true;
  }();
  (void)factory;
  setObjectName(QStringLiteral("Announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  FLabel = new QLabel(this);
  // Drawn by nobody: the bar shows the text itself; a pixel keeps it "showing" for readers.
  FLabel->setGeometry(0, 0, 1, 1);
  setGeometry(0, 0, 1, 1);
  hide();
}

QString TAnnouncer::Text() const { return FLabel->text(); }

// Hidden and shown again, so that the same text said twice is heard twice.
void TAnnouncer::Announce(const QString& text) {
  hide();
  FLabel->setText(text);
  if (text.isEmpty()) return;
  show();
  lower();
}

}  // namespace hueglass
