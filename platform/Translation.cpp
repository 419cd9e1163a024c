#include "platform/Translation.h"

#include <libintl.h>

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
#include <cstdlib>
#include <filesystem>

namespace hueglass {
namespace {

// The dynamic property that keeps a control's hint as its untranslated message id.
constexpr const char* kHintProperty = "hueglassHint";

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// "de_DE.UTF-8@euro" -> "de_DE.UTF-8@euro", "de_DE.UTF-8", "de_DE", "de": the names gettext
// looks for, most specific first.
std::vector<std::string> NameVariants(const std::string& language) {
  std::vector<std::string> names;
  std::string name = language;
  auto push = [&names](const std::string& n) {
    if (!n.empty() && (names.empty() || names.back() != n)) names.push_back(n);
  };
  push(name);
  if (auto at = name.find('@'); at != std::string::npos) name.erase(at);
  push(name);
  if (auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  push(name);
  if (auto underscore = name.find('_'); underscore != std::string::npos) name.erase(underscore);
  push(name);
  return names;
}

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
    if (QCoreApplication::instance() == nullptr) std::setlocale(LC_ALL, "");
    localeSet = true;
  }
  // Numbers are parsed and written the same in every language.
  std::setlocale(LC_NUMERIC, "C");
  bindtextdomain(domain.c_str(), localeDir.c_str());
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  textdomain(domain.c_str());
}

std::vector<std::string> MessageLanguages(std::string_view messagesLocale,
                                          std::string_view languageList) {
  std::vector<std::string> languages;
  // In the "C" locale gettext translates nothing and ignores LANGUAGE.
  if (messagesLocale.empty() || messagesLocale == "C" || messagesLocale == "POSIX")
    return languages;
  std::size_t start = 0;
  while (start <= languageList.size()) {
    std::size_t end = languageList.find(':', start);
    if (end == std::string_view::npos) end = languageList.size();
    if (end > start) languages.emplace_back(languageList.substr(start, end - start));
    start = end + 1;
  }
  if (languages.empty()) languages.emplace_back(messagesLocale);
  return languages;
}

std::string CatalogLanguage() {
  const char* messagesLocale = std::setlocale(LC_MESSAGES, nullptr);
  const char* domain = textdomain(nullptr);
  if (messagesLocale == nullptr || domain == nullptr) return {};
  const char* dir = bindtextdomain(domain, nullptr);
  if (dir == nullptr) return {};
  const auto languages = MessageLanguages(messagesLocale, EnvOrEmpty("LANGUAGE"));
  for (const std::string& language : languages) {
    for (const std::string& name : NameVariants(language)) {
      std::error_code ec;
      const std::filesystem::path mo =
          std::filesystem::path(dir) / name / "LC_MESSAGES" / (std::string(domain) + ".mo");
      if (std::filesystem::is_regular_file(mo, ec)) return name;
    }
  }
  return {};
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
