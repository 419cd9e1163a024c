#include "color/PaletteAppender.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "color/GIMPPalette.h"

namespace hueglass {

namespace {

// Large enough that a palette of long names makes few blocks, small enough that making one
// (or cutting the last to size) stays far under a frame.
constexpr std::size_t kNameBlock = std::size_t{1} << 20;

void CopyBlanked(char* to, std::string_view from) {
  if (from.empty()) return;
  std::memcpy(to, from.data(), from.size());
  char* const end = to + from.size();
  for (char* p = to; (p = static_cast<char*>(std::memchr(p, '\t', end - p))); ++p) *p = ' ';
}

}  // namespace

TPaletteAppender::TPaletteAppender(TGIMPPalette& palette, std::size_t textSize, std::size_t entries,
                                   bool giveBack)
    : FPalette(palette), FGiveBack(giveBack), FLeft(textSize) {
  palette.FEntries.reserve(palette.FEntries.size() + entries);
  // So that handing a block over cannot fail.
  palette.FNameBlocks.reserve(palette.FNameBlocks.size() + 1);
}

TPaletteAppender::~TPaletteAppender() {
  std::vector<TGIMPColor>& entries = FPalette.FEntries;
  if (FBlock) {
    // Cut to size when memory allows; else the palette keeps the whole block.
    std::unique_ptr<char[]> exact(FUsed < FBlockSize ? new (std::nothrow) char[FUsed] : nullptr);
    if (exact) {
      std::memcpy(exact.get(), FBlock.get(), FUsed);
      const char* const from = FBlock.get();
      for (std::size_t i = FBlockEntries; i < entries.size(); ++i) {
        TColorName& name = entries[i].Name;
        if (name.Borrowed() && name.Pointer() >= from && name.Pointer() < from + FBlockSize)
          name.Borrow(exact.get() + (name.Pointer() - from), name.size());
      }
      FBlock = std::move(exact);
    }
    FPalette.FNameBlocks.push_back(std::move(FBlock));
  }
  // Room made for lines that held no color (comments, a CRLF count) is given back.
  if (FGiveBack && entries.capacity() - entries.size() > entries.size() / 8 + 16)
    entries.shrink_to_fit();
}

TGIMPColor& TPaletteAppender::Add() { return FPalette.FEntries.emplace_back(); }

// The block before goes to the palette as it is: its unused end is shorter than this name.
void TPaletteAppender::NewBlock(std::size_t atLeast) {
  if (FBlock) {
    FPalette.FNameBlocks.push_back(std::move(FBlock));
    FPalette.FNameBlocks.reserve(FPalette.FNameBlocks.size() + 1);
  }
  FBlockSize = std::max(atLeast, std::min(kNameBlock, FLeft));
  FUsed = 0;
  FBlockEntries = FPalette.FEntries.empty() ? 0 : FPalette.FEntries.size() - 1;
  FBlock.reset(new char[FBlockSize]);
}

void TPaletteAppender::SetName(TGIMPColor& entry, std::string_view name) {
  const std::size_t size = name.size();
  if (size <= TColorName::kInlineSize) {
    CopyBlanked(entry.Name.Inline(size), name);
    return;
  }
  if (size >= TColorName::kBorrowedLimit || size > FLeft) {
    std::string own(size, ' ');
    CopyBlanked(own.data(), name);
    entry.Name = own;
    return;
  }
  if (!FBlock || size > FBlockSize - FUsed) NewBlock(size);
  char* const to = FBlock.get() + FUsed;
  CopyBlanked(to, name);
  FUsed += size;
  FLeft -= size;
  entry.Name.Borrow(to, size);
}

}  // namespace hueglass
