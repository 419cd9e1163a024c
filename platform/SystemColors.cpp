#include "platform/SystemColors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <optional>
#include <utility>

#include "platform/NativeServices.h"
#include "platform/QtColor.h"

namespace hueglass {
namespace {

struct TRoleEntry {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// Which palette role stands in for a Windows system color; numbers without an entry
// (captions, borders, workspace, gradients) have no counterpart in a Qt palette.
std::optional<TRoleEntry> RoleFor(int index) {
  constexpr auto A = QPalette::Active;
  switch (index) {
    case 0: return TRoleEntry{A, QPalette::Button};      // scroll bar
    case 4: return TRoleEntry{A, QPalette::Window};      // menu
    case 5: return TRoleEntry{A, QPalette::Base};        // window
    case 6: return TRoleEntry{A, QPalette::Shadow};      // window frame
    case 7: return TRoleEntry{A, QPalette::WindowText};  // menu text
    case 8: return TRoleEntry{A, QPalette::WindowText};  // window text
    case 13: return TRoleEntry{A, QPalette::Highlight};
    case 14: return TRoleEntry{A, QPalette::HighlightedText};
    case 15: return TRoleEntry{A, QPalette::Button};                 // button face
    case 16: return TRoleEntry{A, QPalette::Dark};                   // button shadow
    case 17: return TRoleEntry{QPalette::Disabled, QPalette::Text};  // gray text
    case 18: return TRoleEntry{A, QPalette::ButtonText};
    case 20: return TRoleEntry{A, QPalette::Light};        // button highlight
    case 21: return TRoleEntry{A, QPalette::Shadow};       // 3-D dark shadow
    case 22: return TRoleEntry{A, QPalette::Midlight};     // 3-D light
    case 23: return TRoleEntry{A, QPalette::ToolTipText};  // info text
    case 24: return TRoleEntry{A, QPalette::ToolTipBase};  // info background
    case 26: return TRoleEntry{A, QPalette::Link};         // hot light
    case 29: return TRoleEntry{A, QPalette::Highlight};    // menu highlight
    case 30: return TRoleEntry{A, QPalette::Window};       // menu bar
    default: return std::nullopt;
  }
}

}  // namespace

TColor SystemColorFromPalette(const QPalette& palette, int index) {
  const auto entry = RoleFor(index);
  if (!entry) return DefaultSystemColor(index);
  return FromQColor(palette.color(entry->Group, entry->Role));
}

void InstallPaletteSystemColors() {
  if (auto native = NativeSystemColorSource()) {
    SetSystemColorSource(std::move(native));
    return;
  }
  // Read at every lookup, so a theme change while running is followed.
  SetSystemColorSource(
      [](int index) { return SystemColorFromPalette(QApplication::palette(), index); });
}

}  // namespace hueglass
