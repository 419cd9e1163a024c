// Paths are UTF-8 text in the program; std::filesystem takes them through these two, since
// a narrow path means the ANSI code page on some systems.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hueglass {

inline std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// With "/" between the parts on every system: the one form the program builds and compares
// paths in (Windows takes it as well as "\\").
inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace hueglass
