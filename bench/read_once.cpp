// Reads one generated palette once through LoadFromStream, so that callgrind can count the
// instructions of just that read:
//   valgrind --tool=callgrind --toggle-collect='hueglass::bench::ReadOnce*' \
//     --callgrind-out-file=/tmp/read.out build/bench/read_once 100000
//   callgrind_annotate /tmp/read.out | head
// The count is the "PROGRAM TOTALS" line; divided by the colors it is instructions a color.
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <string>

#include "Fixtures.h"
#include "color/GIMPColor.h"

namespace hueglass::bench {

[[gnu::noinline]] int ReadOnce(const std::string& text, TGIMPPalette& palette) {
  TMemoryBuf buf(text);
  std::istream in(&buf);
  palette.LoadFromStream(in);
  return palette.Count();
}

}  // namespace hueglass::bench

int main(int argc, char** argv) {
  const int colors = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::string text = hueglass::bench::PaletteText(colors);
  hueglass::TGIMPPalette palette;
  const int read = hueglass::bench::ReadOnce(text, palette);
  std::printf("%d colors read from %zu bytes\n", read, text.size());
  return read == colors ? 0 : 1;
}
