#include "color/PaletteAppender.h"

#include <cstring>
#include <new>
#include <string>

#include "color/GIMPPalette.h"

namespace hueglass {

namespace {

void CopyBlanked(char* to, std::string_view from) {
  if (from.empty()) return;
  std::memcpy(to, from.data(), from.size());
  char* const end = to + from.size();
  for (char* p = to; (p = static_cast<char*>(std::memchr(p, '\t', end - p))); ++p) *p = ' ';
}

}  // namespace

TPaletteAppender::TPaletteAppender(TGIMPPalette& palette, std::size_t textSize, std::size_t entries)
    : FPalette(palette), FFirst(palette.FEntries.size()), FTextSize(textSize) {
  palette.FEntries.reserve(palette.FEntries.size() + entries);
  // So that handing the block over in the destructor cannot fail.
  palette.FNameBlocks.reserve(palette.FNameBlocks.size() + 1);
}

TPaletteAppender::~TPaletteAppender() {
  std::vector<TGIMPColor>& entries = FPalette.FEntries;
  if (FBlock) {
    // Cut to size when memory allows; else the palette keeps the whole block.
    std::unique_ptr<char[]> exact(new (std::nothrow) char[FUsed]);
    if (exact) {
      std::memcpy(exact.get(), FBlock.get(), FUsed);
      const char* const from = FBlock.get();
      for (std::size_t i = FFirst; i < entries.size(); ++i) {
        TColorName& name = entries[i].Name;
        if (name.Borrowed()) name.Borrow(exact.get() + (name.Pointer() - from), name.size());
      }
      FBlock = std::move(exact);
    }
    FPalette.FNameBlocks.push_back(std::move(FBlock));
  }
  // Room made for lines that held no color (comments, a CRLF count) is given back.
  if (entries.capacity() - entries.size() > entries.size() / 8 + 16) entries.shrink_to_fit();
}

TGIMPColor& TPaletteAppender::Add() { return FPalette.FEntries.emplace_back(); }

void TPaletteAppender::SetName(TGIMPColor& entry, std::string_view name) {
  const std::size_t size = name.size();
  if (size <= TColorName::kInlineSize) {
    CopyBlanked(entry.Name.Inline(size), name);
    return;
  }
  if (size >= TColorName::kBorrowedLimit || size > FTextSize - FUsed) {
    std::string own(size, ' ');
    CopyBlanked(own.data(), name);
    entry.Name = own;
    return;
  }
  if (!FBlock) FBlock.reset(new char[FTextSize]);
  char* const to = FBlock.get() + FUsed;
  CopyBlanked(to, name);
  FUsed += size;
  entry.Name.Borrow(to, size);
}

}  // namespace hueglass
