// The program's texts through GNU gettext (libintl), without the toolkit: the text domain,
// its catalogs and the lookup. Translation.h adds what the windows need on top.
#pragma once

#include <string>
#include <string_view>

namespace hueglass {

// Takes the locale from the environment (setlocale(LC_ALL, "")), before any toolkit runs.
void UseEnvironmentLocale();
// Selects `domain` as the text domain, bound to `localeDir`, with UTF-8 output.
// LC_NUMERIC is set to "C". Safe to call more than once.
void BindTextDomain(const std::string& domain, const std::string& localeDir);
// The value of the "Language:" line of a catalog header, or "".
std::string HeaderLanguage(std::string_view header);
// The language of the catalog gettext chose for the selected text domain (e.g. "de"), or ""
// when the program runs untranslated.
std::string CatalogLanguage();

// Marks a static text as a message id for xgettext (--keyword=N_); translated where used.
inline constexpr const char* N_(const char* msgid) { return msgid; }

// The translation of a message id, or the id itself.
std::string TranslateText(const std::string& msgid);
// `text` with each "%1" replaced by `arg`, as QString::arg fills a translated text.
std::string ArgText(std::string_view text, std::string_view arg);

}  // namespace hueglass
