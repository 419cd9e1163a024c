// Translation through GNU gettext catalogs (libintl), domain ExeBaseName, catalogs in
// <locale dir>/<lang>/LC_MESSAGES/<domain>.mo (ProgramFiles().LocaleDir(): beside the
// executable, or PREFIX/share/locale for an installed program).
#pragma once

#include <QString>
#include <string>

#include "platform/TextDomain.h"

class QWidget;

namespace hueglass {

// Selects `domain` as the text domain, bound to `localeDir`, with UTF-8 output, and the
// environment's locale (unless the application object has set it already). LC_NUMERIC stays
// "C". Safe to call more than once.
void UseTextDomain(const std::string& domain, const std::string& localeDir);
// Installs Qt's own catalogs (qtbase) for the language gettext would choose.
void InstallQtTranslations();
// The translation of a message id, or the id itself.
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
