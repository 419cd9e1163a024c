// The window's one voice: every text of the status bar goes through ShowStatus, so that
// what the user is told, and how, is decided in one place.
#include "ui/main/MainForm.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

// A message stays until the next one, and a few seconds at least against the hints; a
// pinned text stays over the hints until it is pinned away (an empty pinned text).
void TMainForm::ShowStatus(const QString& text, TStatusKind kind) {
  switch (kind) {
    case TStatusKind::skMessage: StatusBar->ShowHeld(text); break;
    case TStatusKind::skPinned: StatusBar->SetPinned(text); break;
  }
}

}  // namespace hueglass
