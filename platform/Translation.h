// Translation through GNU gettext catalogs (libintl), domain ExeBaseName,
// catalogs in ExeDir + "locale/<lang>/LC_MESSAGES/<domain>.mo".
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace hueglass {

// Selects `domain` as the text domain, bound to `localeDir`, with UTF-8 output.
// LC_NUMERIC stays "C". Safe to call more than once.
void UseTextDomain(const std::string& domain, const std::string& localeDir);
// Installs Qt's own catalogs (qtbase) for the language gettext would choose.
void InstallQtTranslations();
// The languages gettext tries for a messages locale (as setlocale reports it) and the
// LANGUAGE list, in order: none in the "C" locale, where gettext ignores LANGUAGE.
std::vector<std::string> MessageLanguages(std::string_view messagesLocale,
                                          std::string_view languageList);
// The first of the current MessageLanguages for which the selected text domain has a
// catalog (e.g. "de"), or "" when the program runs untranslated.
std::string CatalogLanguage();

// Marks a static text as a message id for xgettext (--keyword=N_); translated where used.
inline constexpr const char* N_(const char* msgid) { return msgid; }

// The translation of a message id, or the id itself.
std::string TranslateText(const std::string& msgid);
QString Tr(const char* msgid);

// Marks a hint on a control: one message id "short|long" (or without "|"), kept on the
// widget so that TranslateComponent can translate it whole and split it again.
void SetHint(QWidget* widget, const char* msgid);
// Splits a translated hint: tool tip = before "|", status tip = after (whole text in both
// when there is no "|").
void ApplyHint(QWidget* widget, const QString& hint);
// Translates a window and its child widgets in place: window titles, texts of labels,
// buttons and group boxes, and hints.
void TranslateComponent(QWidget* window);

}  // namespace hueglass
