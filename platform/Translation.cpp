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
#include <clocale>

// After the standard headers: a libintl of its own may make setlocale a macro.
#include <libintl.h>

#include "platform/NativeServices.h"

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
    if (QCoreApplication::instance() == nullptr) ::setlocale(LC_ALL, "");
    localeSet = true;
  }
  // Numbers are parsed and written the same in every language. (Not std::setlocale: a
  // libintl of its own may make setlocale a macro, so that it learns the locale too.)
  ::setlocale(LC_NUMERIC, "C");
  BindCatalogFolder(domain, localeDir);
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  textdomain(domain.c_str());
}

std::string HeaderLanguage(std::string_view header) {
  constexpr std::string_view key = "Language:";
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    if (line.substr(0, key.size()) == key) {
      std::string_view value = line.substr(key.size());
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      while (!value.empty() &&
             (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
        value.remove_suffix(1);
      return std::string(value);
    }
    start = end + 1;
  }
  return {};
}

std::string CatalogLanguage() {
  // gettext's own choice of catalog, read back from that catalog's header; no catalog (or
  // the "C" locale) gives the empty id itself.
  const char* domain = textdomain(nullptr);
  if (domain == nullptr) return {};
  static constexpr const char* kHeaderId = "";  // a variable, so xgettext skips it
  const char* header = dgettext(domain, kHeaderId);
  return header != nullptr ? HeaderLanguage(header) : std::string();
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

std::string TranslateText(const std::string& msgid) {
  // gettext("") is the catalog's header, not a translation.
  if (msgid.empty()) return msgid;
  const char* domain = textdomain(nullptr);
  return dgettext(domain, msgid.c_str());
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
