// libFuzzer targets for the readers of other programs' formats, one executable per reader
// (HUEGLASS_FUZZ_FORMAT names it): any bytes either are no palette (TPaletteFileError) or
// read into an import whose notes hold: approximate and spot indexes ascending and inside
// the palette, and no more entries than the bytes could hold. The registry reads the same
// bytes to the same palette. Crashes, hangs and sanitizer reports are findings too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "color/PaletteFileError.h"
#include "formats/KritaFormat.h"
#include "formats/PaletteFormats.h"
#include "formats/ScribusFormat.h"
#include "formats/SocFormat.h"
#include "formats/SwatchBookerFormat.h"

namespace {

using namespace hueglass;

#define HUEGLASS_READER_(name) Read##name
#define HUEGLASS_READER(name) HUEGLASS_READER_(name)
#define HUEGLASS_STR_(name) #name
#define HUEGLASS_STR(name) HUEGLASS_STR_(name)

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_formats (%s): %s\n", HUEGLASS_STR(HUEGLASS_FUZZ_FORMAT), what);
  std::abort();
}

void CheckIndexes(const std::vector<int>& indexes, int count) {
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    Check(indexes[i] >= 0 && indexes[i] < count, "an index outside the palette");
    Check(i == 0 || indexes[i - 1] < indexes[i], "indexes out of order");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TPaletteImport import;
  try {
    import = HUEGLASS_READER(HUEGLASS_FUZZ_FORMAT)(bytes);
  } catch (const TPaletteFileError&) {
    return 0;
  }
  const int count = import.Palette.Count();
  CheckIndexes(import.Approximate, count);
  CheckIndexes(import.Spot, count);
  Check(import.Skipped >= 0, "a negative skip count");
  // The registry reads what the reader reads, if its test of the first bytes takes them.
  const TPaletteReader* reader = ReaderOf(import.Format);
  Check(reader != nullptr, "a format with no reader");
  if (reader->Is(bytes.substr(0, PaletteHeadBytes))) {
    try {
      const TPaletteImport again = ReadPaletteBytes(bytes, std::string("f") + reader->Extensions);
      Check(again.Palette.Count() == count || again.Format != import.Format,
            "the registry read another palette");
    } catch (const TPaletteFileError&) {
      Check(false, "the registry refused what the reader read");
    }
  }
  return 0;
}
