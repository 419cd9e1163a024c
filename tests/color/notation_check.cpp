// Every notation the program prints, read back: through our own parser (all 16,777,216
// colors, or every n-th), or printed for the outside readers of tests/references.
//   notation_check parse [STEP]   read each printed text back; exit 1 on a color that moves
//   notation_check print [COUNT]  "#RRGGBB<TAB>text<TAB>..." for a fixed sample of colors
//   notation_check deficiency     "R G B SEVERITY" lines in, "PROTAN DEUTAN TRITAN" hex out
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "color/ColorNotations.h"
#include "color/ColorParse.h"
#include "color/ColorVision.h"

using namespace hueglass;

namespace {

const std::string* Texts(const TColorNotations& n, int i) {
  const std::string* all[] = {&n.Hex, &n.RGB,   &n.HSL,   &n.HWB, &n.Lab,
                              &n.LCH, &n.OKLab, &n.OKLCH, &n.P3};
  return all[i];
}
constexpr int kTexts = 9;

int Parse(long step) {
  long checked = 0, moved = 0;
  for (long v = 0; v < (1L << 24); v += step) {
    const TRGB8 c{static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255),
                  static_cast<int>(v & 255)};
    const TColorNotations n = Notations(c);
    for (int i = 0; i < kTexts; ++i) {
      ++checked;
      const TColorParse back = ParseColorText(*Texts(n, i), nullptr);
      if (!back.Ok || !(back.Color == c)) {
        if (++moved <= 10)
          std::printf("%s: %s reads back as another color\n", n.Hex.c_str(), Texts(n, i)->c_str());
      }
    }
  }
  std::printf("%ld texts of %ld colors read back: %ld moved\n", checked, checked / kTexts, moved);
  return moved == 0 ? 0 : 1;
}

// The 4,096 colors of channels 0, 17, ..., 255, then a fixed pseudo-random rest.
int Print(long count) {
  std::uint32_t seed = 12345;
  for (long i = 0; i < count; ++i) {
    TRGB8 c;
    if (i < 4096) {
      c = {static_cast<int>(i >> 8 & 15) * 17, static_cast<int>(i >> 4 & 15) * 17,
           static_cast<int>(i & 15) * 17};
    } else {
      seed = seed * 1664525u + 1013904223u;
      c = {static_cast<int>(seed >> 24), static_cast<int>(seed >> 16 & 255),
           static_cast<int>(seed >> 8 & 255)};
    }
    const TColorNotations n = Notations(c);
    std::string line = n.Hex;
    for (int t = 1; t < kTexts; ++t) line += "\t" + *Texts(n, t);
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int Deficiency() {
  int r, g, b;
  double severity;
  while (std::scanf("%d %d %d %lf", &r, &g, &b, &severity) == 4) {
    std::string line;
    for (TDeficiency d : kDeficiencies)
      line += (line.empty() ? "" : " ") + Notations(SimulateDeficiency({r, g, b}, d, severity)).Hex;
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "parse") == 0)
    return Parse(argc >= 3 ? std::max(1L, std::atol(argv[2])) : 1);
  if (argc >= 2 && std::strcmp(argv[1], "print") == 0)
    return Print(argc >= 3 ? std::atol(argv[2]) : 24536);
  if (argc >= 2 && std::strcmp(argv[1], "deficiency") == 0) return Deficiency();
  std::fprintf(stderr, "usage: notation_check parse [STEP] | print [COUNT] | deficiency\n");
  return 2;
}
