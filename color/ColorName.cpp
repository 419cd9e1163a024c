/*
 * Implements the 12-byte name as three kinds chosen by the tag byte: inline bytes, an owned heap
 * block prefixed by its length, or a borrowed pointer with a 24-bit length. data() and size()
 * dispatch on the tag, and Release frees only owned blocks. Moves copy the raw bytes and set the
 * source's tag to 0.
 */
#include "color/ColorName.h"

#include <cstring>
#include <ostream>

namespace hueglass {

TColorName::TColorName(TColorName&& other) noexcept {
  std::memcpy(FBytes, other.FBytes, sizeof FBytes);
  // With tag 0 the source reads as an empty inline name, so its destructor cannot delete the block
  // this object now holds.
  other.FBytes[kTag] = 0;
}

TColorName& TColorName::operator=(const TColorName& other) {
  // Goes through the string_view assignment, so the copy owns its bytes even when `other` borrowed
  // them from a palette.
  if (this != &other) *this = other.View();
  return *this;
}

TColorName& TColorName::operator=(TColorName&& other) noexcept {
  if (this != &other) {
    // The old block must be released before its pointer bytes are overwritten, or it would leak.
    Release();
    std::memcpy(FBytes, other.FBytes, sizeof FBytes);
    other.FBytes[kTag] = 0;
  }
  return *this;
}

TColorName& TColorName::operator=(std::string_view text) {
  TColorName fresh(text);  // first: `text` may be our own bytes
  return *this = std::move(fresh);
}

void TColorName::Init(std::string_view text) {
  // A name of 11 bytes stays inside with tag 11. One of 12 bytes gets a block of sizeof(size_t) +
  // 12 bytes. The kOwned and kBorrowed tags lie above every inline length 0..11, so the kinds
  // never collide.
  if (text.size() <= kInlineSize) {
    std::memcpy(FBytes, text.data(), text.size());
    FBytes[kTag] = static_cast<unsigned char>(text.size());
    return;
  }
  const std::size_t size = text.size();
  char* block = new char[sizeof size + size];
  std::memcpy(block, &size, sizeof size);
  std::memcpy(block + sizeof size, text.data(), size);
  std::memcpy(FBytes, &block, sizeof block);
  FBytes[kTag] = kOwned;
}

void TColorName::Release() noexcept {
  // Borrowed bytes belong to the palette's block, so only an owned block is deleted; resetting the
  // tag leaves an empty inline name.
  if (FBytes[kTag] == kOwned) delete[] Pointer();
  FBytes[kTag] = 0;
}

const char* TColorName::Pointer() const noexcept {
  const char* p;
  std::memcpy(&p, FBytes, sizeof p);
  return p;
}

const char* TColorName::data() const noexcept {
  switch (FBytes[kTag]) {
    // An owned block starts with its length, so the text begins sizeof(size_t) bytes in.
    case kOwned: return Pointer() + sizeof(std::size_t);
    case kBorrowed: return Pointer();
    default: return reinterpret_cast<const char*>(FBytes);
  }
}

std::size_t TColorName::size() const noexcept {
  switch (FBytes[kTag]) {
    case kOwned: {
      std::size_t size;
      std::memcpy(&size, Pointer(), sizeof size);
      return size;
    }
    case kBorrowed:
      // Reassembles the length that Borrow stored low byte first in FBytes[8..10].
      return std::size_t{FBytes[8]} | std::size_t{FBytes[9]} << 8 | std::size_t{FBytes[10]} << 16;
    default: return FBytes[kTag];
  }
}

char* TColorName::Inline(std::size_t size) noexcept {
  Release();
  // The caller fills the returned bytes; the name holds no terminator.
  FBytes[kTag] = static_cast<unsigned char>(size);
  return reinterpret_cast<char*>(FBytes);
}

void TColorName::Borrow(const char* bytes, std::size_t size) noexcept {
  Release();
  std::memcpy(FBytes, &bytes, sizeof bytes);
  FBytes[8] = static_cast<unsigned char>(size);
  FBytes[9] = static_cast<unsigned char>(size >> 8);
  FBytes[10] = static_cast<unsigned char>(size >> 16);
  FBytes[kTag] = kBorrowed;
}

std::ostream& operator<<(std::ostream& out, const TColorName& name) { return out << name.View(); }

}  // namespace hueglass
