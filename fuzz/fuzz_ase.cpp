// libFuzzer target for the ASE reader and writer: see FuzzImport.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/AseFormat.h"
#include "FuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  hueglass::fuzz::CheckReader(bytes, hueglass::IsAse, hueglass::ReadAse, hueglass::WriteAse);
  return 0;
}
