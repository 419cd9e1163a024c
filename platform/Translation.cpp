#include "platform/Translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QVariant>
#include <QWidget>

namespace hueglass {
namespace {

// The dynamic property that keeps a control's hint as its untranslated message id.
constexpr const char* kHintProperty = "hueglassHint";

QString TranslateQString(const QString& text) {
  if (text.isEmpty()) return text;
  return QString::fromUtf8(TranslateText(text.toUtf8().toStdString()));
}

}  // namespace

void UseTextDomain(const std::string& domain, const std::string& localeDir) {
  static bool localeSet = false;
  if (!localeSet) {
    // The application object has applied the environment's locale already, and may have
    // switched a non-UTF-8 character type to C.UTF-8: do not undo that.
    if (QCoreApplication::instance() == nullptr) UseEnvironmentLocale();
    localeSet = true;
  }
  BindTextDomain(domain, localeDir);
}

void InstallQtTranslations() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  // Qt's dialogs speak the language the program's own texts are shown in; QLocale::system()
  // alone would miss LANGUAGE.
  static QPointer<QTranslator> installed;  // owned by the application object
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  const std::string language = CatalogLanguage();
  if (language.empty()) return;
  auto* translator = new QTranslator(app);
  if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
}

QString Tr(const char* msgid) {
  if (msgid == nullptr) return QString();
  return QString::fromUtf8(TranslateText(msgid));
}

void SetHint(QWidget* widget, const char* msgid) {
  if (widget == nullptr) return;
  const QByteArray id = msgid != nullptr ? QByteArray(msgid) : QByteArray();
  widget->setProperty(kHintProperty, id);
  ApplyHint(widget, QString::fromUtf8(id));
}

void ApplyHint(QWidget* widget, const QString& hint) {
  if (widget == nullptr) return;
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  if (bar < 0) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
  } else {
    widget->setToolTip(hint.left(bar));
    widget->setStatusTip(hint.mid(bar + 1));
  }
}

void TranslateComponent(QWidget* window) {
  if (window == nullptr) return;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (widget->isWindow() && !widget->windowTitle().isEmpty())
      widget->setWindowTitle(TranslateQString(widget->windowTitle()));
    if (auto* label = qobject_cast<QLabel*>(widget))
      label->setText(TranslateQString(label->text()));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
      button->setText(TranslateQString(button->text()));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
      group->setTitle(TranslateQString(group->title()));
    const QVariant hint = widget->property(kHintProperty);
    if (hint.isValid())
      ApplyHint(widget, QString::fromUtf8(TranslateText(hint.toByteArray().toStdString())));
  }
}

}  // namespace hueglass
