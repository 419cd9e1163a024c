// libFuzzer target for the Paint.NET reader: see FuzzImport.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/PaintNetFormat.h"
#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  hueglass::fuzz::CheckReader(bytes, hueglass::IsPaintNet, hueglass::ReadPaintNet, nullptr);
  return 0;
}
