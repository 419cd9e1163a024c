#include "library/ChooserOrder.h"

#include <algorithm>
#include <map>

#include "color/DirectionIsolation.h"
#include "color/ShownArgument.h"
#include "color/Text.h"
#include "formats/PaletteFormats.h"

namespace hueglass {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

unsigned char Fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// The run of digits starting at `at`, without its leading zeros; `at` moves past the run.
std::string_view DigitRun(std::string_view s, std::size_t& at) {
  std::size_t start = at;
  while (at < s.size() && IsDigit(s[at])) ++at;
  while (start + 1 < at && s[start] == '0') ++start;
  return s.substr(start, at - start);
}

}  // namespace

int CompareNatural(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Numbers of any length: fewer significant digits is smaller, else digit by digit.
      const std::string_view x = DigitRun(a, i);
      const std::string_view y = DigitRun(b, j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int c = x.compare(y); c != 0) return c < 0 ? -1 : 1;
      continue;
    }
    // A digit against any other byte compares as that byte: no other byte lies between
    // '0' and '9', so every number sits in the same place against it.
    const unsigned char x = Fold(a[i++]);
    const unsigned char y = Fold(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool TFoldedLess::operator()(const std::string& a, const std::string& b) const {
  return CompareTextIgnoringCase(a, b) < 0;
}

bool ChooserBefore(const TChooserEntry& a, const TChooserEntry& b) {
  if (const int c = CompareNatural(a.Text, b.Text); c != 0) return c < 0;
  if (a.Text != b.Text) return a.Text < b.Text;
  return a.Path < b.Path;
}

void NameChooserGroup(const std::vector<TChooserEntry*>& group) {
  for (TChooserEntry* entry : group) {
    // A name's own direction controls stay inside it.
    const std::string name = IsolateDirection(ShownName(*entry));
    if (group.size() == 1) {
      entry->Text = name;
      continue;
    }
    const auto sameOrigin = std::count_if(group.begin(), group.end(), [&](const TChooserEntry* k) {
      return k->Origin == entry->Origin;
    });
    const bool originTells = !entry->Origin.empty() && sameOrigin == 1;
    entry->Text = name + " (" + IsolateDirection(originTells ? entry->Origin : entry->Path) + ")";
  }
}

std::string ShownName(const TChooserEntry& entry) {
  if (!TrimView(entry.Name).empty()) return CutName(entry.Name);
  return std::string(WithoutPaletteExtension(entry.FileName));
}

void ArrangeChooserEntries(std::vector<TChooserEntry>& entries) {
  std::map<std::string, std::vector<TChooserEntry*>, TFoldedLess> byName;
  for (TChooserEntry& entry : entries) byName[ShownName(entry)].push_back(&entry);
  for (const auto& [name, group] : byName) NameChooserGroup(group);
  std::sort(entries.begin(), entries.end(), ChooserBefore);
}

}  // namespace hueglass
