// libFuzzer target for the ACO reader and writer: see FuzzImport.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/AcoFormat.h"
#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  hueglass::fuzz::CheckReader(bytes, hueglass::IsAco, hueglass::ReadAco, hueglass::WriteAco);
  return 0;
}
