// Picking on a Wayland desktop: the pick button asks the desktop portal for one color, which
// becomes the current color as a picked pixel does. The window stays usable meanwhile.
#include <QGuiApplication>
#include <QToolButton>

#include "platform/ColorPortal.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

namespace {

constexpr const char* HintPortalPick =
    N_("Pick the screen color|Asks the desktop for the color of a point on the screen.");
// The desktop gives the color of one pixel: no area is averaged.
constexpr const char* TextAsking =
    N_("The desktop is asking for a color: pick one on the screen (one pixel, not an area).");
constexpr const char* TextCancelled = N_("Picking was cancelled; the color is unchanged.");
constexpr const char* TextFailed =
    N_("The desktop ended picking without a color; the color is unchanged.");
constexpr const char* TextNoAnswer =
    N_("The desktop gave no color in time; the color is unchanged.");
// One line that fits the status bar; the README says what to install.
constexpr const char* TextNoPortal =
    N_("No screen picking here: check xdg-desktop-portal and its backend.");

}  // namespace

void TMainForm::SetPicker(TPicker picker) {
  FPicker = picker;
  // The screen's hint speaks of F12 and of a second click, which mean nothing here.
  if (picker == TPicker::pkPortal) SetHint(btnGetScreenColor, HintPortalPick);
}

void TMainForm::AskPortalForColor() {
  // Made at the first ask: start-up makes no portal and touches no bus.
  if (portalPicker == nullptr) {
    portalPicker = MakeColorPortal(this);
    portalPicker->setObjectName(QStringLiteral("portalPicker"));
    connect(portalPicker, &IColorPortal::Finished, this, &TMainForm::portalPickerFinished);
  }
  // The button stays down while the desktop asks; a further click changes nothing.
  if (portalPicker->Busy()) {
    btnGetScreenColor->setChecked(true);
    return;
  }
  btnGetScreenColor->setChecked(true);
  // Kept while the desktop's picker is up, against the hints of the controls passed over.
  ShowStatus(Tr(TextAsking), TStatusKind::skPinned);
  portalPicker->PickColor(PortalWindowId());
}

// The portal's window identifier: the X11 window under XWayland. A native Wayland window
// would need an exported handle; an empty identifier is allowed.
QString TMainForm::PortalWindowId() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  return QStringLiteral("x11:") + QString::number(winId(), 16);
}

void TMainForm::portalPickerFinished(TPortalResult result, TColor color) {
  btnGetScreenColor->setChecked(false);
  ShowStatus(QString(), TStatusKind::skPinned);
  switch (result) {
    case TPortalResult::prPicked: {
      TGIMPColor scratch;
      scratch.AssignColor(color);
      ShowColor(scratch);
      TakeIntoHistory(color);
      break;
    }
    case TPortalResult::prCancelled: ShowStatus(Tr(TextCancelled)); break;
    case TPortalResult::prFailed: ShowStatus(Tr(TextFailed)); break;
    case TPortalResult::prNoPortal: ShowStatus(Tr(TextNoPortal)); break;
    case TPortalResult::prNoAnswer: ShowStatus(Tr(TextNoAnswer)); break;
  }
}

}  // namespace hueglass
