// libFuzzer target for the .gpl reader and writer: whatever the reader makes of the bytes,
// the writer's text must read back to the same palette, so saving it again gives the same
// text; and the header-only scan, fed the bytes in small blocks, must find the name the
// reader finds whenever it finds one; and the reader's parse in steps of one line must give
// what it gives at once. Crashes and sanitizer reports are findings too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "color/GIMPColor.h"
#include "color/PaletteTextParse.h"

namespace {

std::string Save(const hueglass::TGIMPPalette& palette) {
  std::ostringstream out;
  palette.SaveToStream(out);
  return out.str();
}

// Shows the first line where the two texts part, escaped, so a report is readable.
void ReportMismatch(const std::string& text1, const std::string& text2) {
  std::size_t at = 0;
  while (at < text1.size() && at < text2.size() && text1[at] == text2[at]) ++at;
  const std::size_t lineStart = at == 0 ? 0 : text1.rfind('\n', at - 1) + 1;
  auto line = [lineStart](const std::string& s) {
    std::string shown;
    for (std::size_t i = lineStart; i < s.size() && s[i] != '\n'; ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c < 32 || c >= 127 || c == '\\') {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        shown += buf;
      } else {
        shown += static_cast<char>(c);
      }
    }
    return shown;
  };
  std::fprintf(stderr,
               "round trip changed the text at byte %zu:\n  first save:  %s\n  second save: %s\n",
               at, line(text1).c_str(), line(text2).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  hueglass::TGIMPPalette first;
  first.LoadFromStream(in);
  const std::string text1 = Save(first);

  hueglass::TPaletteHeaderScan scan;
  const std::string_view view(bytes);
  for (std::size_t at = 0; at < view.size() && !scan.Done(); at += 7) scan.Feed(view.substr(at, 7));
  scan.Finish();
  if (!scan.Name().empty() && scan.Name() != first.Name) {
    std::fprintf(stderr, "header scan found the name '%s', the reader '%s'\n", scan.Name().c_str(),
                 first.Name.c_str());
    std::abort();
  }

  hueglass::TGIMPPalette stepped;
  {
    hueglass::TPaletteTextParse parse(stepped, bytes);
    while (!parse.Step(1)) {
    }
  }
  if (Save(stepped) != Save(first) || stepped.Name != first.Name) {
    std::fprintf(stderr, "the parse in steps differs from the parse at once\n");
    std::abort();
  }

  std::istringstream again(text1);
  hueglass::TGIMPPalette second;
  second.LoadFromStream(again);
  const std::string text2 = Save(second);

  if (text1 != text2) {
    ReportMismatch(text1, text2);
    std::abort();
  }
  return 0;
}
