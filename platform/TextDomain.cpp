#include "platform/TextDomain.h"

#include <clocale>

// After the standard headers: a libintl of its own may make setlocale a macro.
#include <libintl.h>

#include "platform/ProcessNative.h"

namespace hueglass {

void UseEnvironmentLocale() {
  // Not std::setlocale: a libintl of its own may make setlocale a macro, so that it learns
  // the locale too.
  ::setlocale(LC_ALL, "");
}

void BindTextDomain(const std::string& domain, const std::string& localeDir) {
  // Numbers are parsed and written the same in every language.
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

std::string TranslateText(const std::string& msgid) {
  // gettext("") is the catalog's header, not a translation.
  if (msgid.empty()) return msgid;
  const char* domain = textdomain(nullptr);
  return dgettext(domain, msgid.c_str());
}

std::string ArgText(std::string_view text, std::string_view arg) {
  std::string out;
  out.reserve(text.size() + arg.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
      out += arg;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace hueglass
