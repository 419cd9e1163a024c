// The window's one voice: every text of the status bar goes through ShowStatus, so that
// what the user is told, and how, is decided in one place.
#include "ui/main/MainForm.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

// A message stays until the next one or until a hint takes its place; a pinned text stays
// over the hints until it is pinned away (an empty pinned text).
void TMainForm::ShowStatus(const QString& text, TStatusKind kind) {
  switch (kind) {
    case TStatusKind::skMessage: StatusBar->showMessage(text); break;
    case TStatusKind::skPinned: StatusBar->SetPinned(text); break;
  }
}

}  // namespace hueglass
