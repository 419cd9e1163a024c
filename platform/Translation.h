// Translation through GNU gettext catalogs (libintl), domain ExeBaseName, catalogs in
// <locale dir>/<lang>/LC_MESSAGES/<domain>.mo (ProgramFiles().LocaleDir(): beside the
// executable, or PREFIX/share/locale for an installed program).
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
// The value of the "Language:" line of a catalog header, or "".
std::string HeaderLanguage(std::string_view header);
// The language of the catalog gettext chose for the selected text domain (e.g. "de"), or ""
// when the program runs untranslated.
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
