// Small text helpers with the file format's exact rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hueglass {

// Removes every leading and trailing byte of value 32 or below.
std::string Trim(std::string_view s);
// Same as Trim, as a view into `s` (no copy).
std::string_view TrimView(std::string_view s);
// Leading spaces, optional sign, decimal or hex after "$", "x", "X", "0x", "0X"; nothing after.
bool TryParseInt(std::string_view text, std::int32_t& value);  // false: not a whole number
std::int32_t ParseIntDef(std::string_view text, std::int32_t def);
// The value of a hexadecimal digit (either letter case), or -1.
int HexDigit(char c);
// Byte-wise comparison with ASCII letters folded to lower case: <0, 0, >0 like strcmp.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);
// CompareTextIgnoringCase(a, b) == 0.
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace hueglass
