// Colors, palettes, the .gpl reader and writer, and the plain color list. No toolkit here.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hueglass {

using TColor = std::int32_t;  // $00BBGGRR; negative = system color $FF0000nn
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);

// Removes every leading and trailing byte of value 32 or below.
std::string Trim(std::string_view s);
// Leading spaces, optional sign, decimal or hex after "$", "x", "X", "0x", "0X"; nothing after.
bool TryParseInt(std::string_view text, std::int32_t& value);  // false: not a whole number
std::int32_t ParseIntDef(std::string_view text, std::int32_t def);

// A system color (any negative value) becomes the current RGB of system color (c & 0xFF).
TColor ResolveColor(TColor c);
// Replaces where system colors come from; nullptr restores the built-in table.
void SetSystemColorSource(std::function<TColor(int index)> source);
// The built-in default RGB of system color `index` (white for numbers the table lacks).
TColor DefaultSystemColor(int index);

// Identifier ("clBtnFace", any letter case) to value; false when the table lacks it.
bool IdentToColor(std::string_view ident, TColor& color);

class TGIMPColor {
 public:
  float H = 0;
  float S = 0;
  float V = 0;
  std::int32_t R = 0;
  std::int32_t G = 0;
  std::int32_t B = 0;
  std::int32_t HighByte = 0;
  std::string Name;

  void AssignColor(TColor c);
  TColor ToColor() const;
  void UpdateHSV();
  void GetHSV(float& h, float& s, float& v);
};

class TGIMPPalette {
 public:
  bool Modified = false;
  std::string Name;
  std::int32_t Columns = 0;
  std::vector<std::unique_ptr<TGIMPColor>> Entries;

  int Count() const;
  TGIMPColor& Item(int i);
  const TGIMPColor& Item(int i) const;
  int IndexOfValue(TColor v) const;
  int IndexOfColor(const TGIMPColor& e) const;
  void AddColor(const TGIMPColor& e);
  void AddNamedColor(TColor c, const std::string& name);
  void DeleteEntry(int i);

  // Files: a missing path or a directory leaves the palette as it was; any other
  // non-regular entry (FIFO, device) and every I/O failure throws, naming the path.
  void LoadFromFile(const std::string& path);
  void LoadFromStream(std::istream& in);
  // Atomic: temporary file beside the target, fsync, rename.
  void SaveToFile(const std::string& path) const;
  void SaveToStream(std::ostream& out) const;
};

using TColors = std::vector<TColor>;

class TPalette {
 public:
  std::string Name;
  std::int32_t Columns = 0;

  int Count();
  const TColors& Colors() const { return FColors; }
  void Add(TColor c);
  void Clear();
  TColor ColorAt(int i) const;

 private:
  TColors FColors;
  int FCount = 0;
};

}  // namespace hueglass
