// The name of a palette entry in 12 bytes, so that an entry stays small enough to store
// palettes of millions of colors contiguously. Up to 11 bytes are held inside; a longer name
// lives outside, in a block of its own or in a block of its palette (TPaletteAppender).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace hueglass {

class TPaletteAppender;

class TColorName {
 public:
  static constexpr std::size_t kInlineSize = 11;

  TColorName() noexcept { FBytes[kTag] = 0; }
  TColorName(std::string_view text) { Init(text); }
  TColorName(const char* text) : TColorName(std::string_view(text)) {}
  TColorName(const std::string& text) : TColorName(std::string_view(text)) {}
  // A copy owns its bytes, wherever the original's are: it may outlive the original's palette.
  TColorName(const TColorName& other) { Init(other.View()); }
  // A move takes the bytes where they are (entries move within their palette's storage), so
  // a name moved out of a palette entry must not outlive that palette; copy it instead.
  TColorName(TColorName&& other) noexcept;
  TColorName& operator=(const TColorName& other);
  TColorName& operator=(TColorName&& other) noexcept;
  TColorName& operator=(std::string_view text);
  TColorName& operator=(const char* text) { return *this = std::string_view(text); }
  TColorName& operator=(const std::string& text) { return *this = std::string_view(text); }
  ~TColorName() { Release(); }

  std::string_view View() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return View(); }
  operator std::string() const { return std::string(View()); }

  const char* data() const noexcept;
  std::size_t size() const noexcept;
  bool empty() const noexcept { return size() == 0; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  std::string_view substr(std::size_t pos, std::size_t count = std::string_view::npos) const {
    return View().substr(pos, count);
  }

  friend bool operator==(const TColorName& a, const TColorName& b) noexcept {
    return a.View() == b.View();
  }
  friend bool operator==(const TColorName& a, std::string_view b) noexcept { return a.View() == b; }
  friend bool operator==(const TColorName& a, const std::string& b) noexcept {
    return a.View() == std::string_view(b);
  }
  friend bool operator==(const TColorName& a, const char* b) noexcept {
    return a.View() == std::string_view(b);
  }

 private:
  friend class TPaletteAppender;

  // FBytes[kTag] is the length of an inside name (0..11) or one of the two outside kinds.
  // Outside, FBytes[0..7] hold the pointer. An owned block starts with the length as a
  // std::size_t; a palette's block holds the bytes only, the length (below 2^24) in FBytes[8..10].
  static constexpr std::size_t kTag = 11;
  static constexpr unsigned char kOwned = 0xFE;
  static constexpr unsigned char kBorrowed = 0xFF;
  static constexpr std::size_t kBorrowedLimit = std::size_t{1} << 24;

  unsigned char FBytes[12];

  void Init(std::string_view text);
  void Release() noexcept;
  const char* Pointer() const noexcept;
  bool Borrowed() const noexcept { return FBytes[kTag] == kBorrowed; }
  // Makes the name `size` bytes (at most kInlineSize) held inside, for the caller to fill.
  char* Inline(std::size_t size) noexcept;
  // Points at `size` bytes (kInlineSize < size < kBorrowedLimit) that the palette keeps.
  void Borrow(const char* bytes, std::size_t size) noexcept;
};

std::ostream& operator<<(std::ostream& out, const TColorName& name);

}  // namespace hueglass
