// Live screen picking in the main window: the session (ui/picking) grabs, ticks, reads and
// keeps the loupe beside the pointer; here the color under the pointer is shown every tick.
// Arrow keys move the pointer by a pixel; + and - change the square averaged; a click, Enter
// or Space takes the color; Esc brings back the color shown before; the pick button or F12
// ends it.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/DevicePixels.h"
#include "platform/KeyLatch.h"
#include "platform/Translation.h"
#include "ui/details/DetailsForm.h"
#include "ui/main/MainForm.h"
#include "ui/picking/PickingSession.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/StatusBarEx.h"

namespace hueglass {

namespace {

// The area in a sentence of its own, the last: a status bar too narrow for the whole text
// keeps the last sentence whole.
constexpr const char* PickingHelp =
    N_("Click or Enter takes the color, Esc cancels, arrows move, F12 stops. Area: %1 (+ and -).");
constexpr const char* TextProfileUnreadable =
    N_("The screen's color profile cannot be used (%1): its numbers are taken as sRGB.");

constexpr int ShiftStep = 10;  // pixels an arrow key moves with Shift

}  // namespace

bool TMainForm::Picking() const { return FPickingSession->Active(); }

void TMainForm::btnGetScreenColorClick() {
  if (FPicker == TPicker::pkPortal) return AskPortalForColor();  // MainFormPortal.cpp
  if (Picking())
    StopByButton();
  else
    StartPicking();
}

void TMainForm::StartPicking() {
  FBeforePick = SavePanel();
  FOffButton.reset();
  FPickPress = TPickPress::ppNone;
  KeyLatch().Reset();  // the F12 press that may have started picking must not end it
  // The keyboard grab lets the F12 latch and the keys see the keyboard while another
  // window is active.
  FPickingSession->Start();
  btnGetScreenColor->setChecked(true);
  ShowPickingHelp();
}

void TMainForm::ShowPickingHelp() {
  ShowStatus(Tr(PickingHelp).arg(AreaSizeText(FPickingSession->Size())), TStatusKind::skPinned);
}

void TMainForm::StepPickingSize(int step) {
  if (!FPickingSession->StepSize(step)) return;
  ShowPickingHelp();
  ReadAndShow();  // the new area's color at once
}

void TMainForm::StopPicking() {
  KeyLatch().Release();
  FPickingSession->Stop();
  FPickPress = TPickPress::ppNone;
  btnGetScreenColor->setChecked(false);
  ShowStatus(QString(), TStatusKind::skPinned);
}

// The pointer crossed the button on its way there: the color before it came onto the
// button is the one the user saw last and stays.
void TMainForm::StopByButton() {
  if (FOffButton) {
    TGIMPColor scratch;
    scratch.AssignColor(*FOffButton);
    ShowColor(scratch);
  } else {
    RestorePanel(FBeforePick);
  }
  StopPicking();
}

void TMainForm::TakeColor() {
  TGIMPColor scratch;
  scratch.AssignColor(ReadScreenColor());
  ShowReading();
  ShowColor(scratch);
  StopPicking();
  TakeIntoHistory(scratch.ToColor());
}

void TMainForm::ReadAndShow() {
  TGIMPColor scratch;
  const TColor color = FPickingSession->Sample();
  ShowReading();
  scratch.AssignColor(color);
  ShowColor(scratch);
  if (!PointerOverPickButton()) FOffButton = color;
}

// The screen's side of the reading: its numbers and profile in the details window, and a
// profile that cannot be used said once.
void TMainForm::ShowReading() {
  const TPickReading& reading = FPickingSession->LastReading();
  if (DetailsForm != nullptr) DetailsForm->SetScreenReading(reading);
  if (reading.FirstProblem) ShowStatus(Tr(TextProfileUnreadable).arg(reading.Problem));
}

void TMainForm::timerTimer() {
  ReadAndShow();
  // After showing: the color under the pointer at this tick stays current.
  if (KeyLatch().PollF12()) StopPicking();
}

TColor TMainForm::ReadScreenColor() { return FPickingSession->ReadColor(); }

void TMainForm::MovePointerBy(int dx, int dy) {
  FPickingSession->MovePointerBy(QPoint(dx, dy));
  ReadAndShow();  // the reading follows at once, not at the next tick
}

// ---- Clicks and keys ----

bool TMainForm::OverPickButton(QPoint windowPos) const {
  const QPoint local = btnGetScreenColor->mapFrom(this, windowPos);
  return btnGetScreenColor->isVisible() && btnGetScreenColor->rect().contains(local);
}

bool TMainForm::PointerOverPickButton() const {
  return OverPickButton(mapFromGlobal(DeviceToLogical(FPickingSession->Pos())));
}

// The grab sends every click here, the pick button's included. A left click on the button
// ends picking; anywhere else it takes the color and goes no further.
void TMainForm::mousePressEvent(QMouseEvent* event) {
  if (Picking()) {
    if (event->button() == Qt::LeftButton)
      FPickPress = OverPickButton(event->position().toPoint()) ? TPickPress::ppButton
                                                               : TPickPress::ppElsewhere;
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TMainForm::mouseReleaseEvent(QMouseEvent* event) {
  if (Picking()) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const TPickPress press = FPickPress;
    FPickPress = TPickPress::ppNone;
    if (press == TPickPress::ppButton && OverPickButton(event->position().toPoint()))
      btnGetScreenColorClick();
    else if (press != TPickPress::ppNone)
      TakeColor();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  FormKeyDown(event);
  if (!event->isAccepted()) QWidget::keyPressEvent(event);
}

void TMainForm::FormKeyDown(QKeyEvent* event) {
  event->ignore();
  const int key = event->key();
  if (!Picking()) {
    // A held F12 repeats: only a new press starts picking.
    if (key == Qt::Key_F12 && !event->isAutoRepeat() && isActiveWindow()) {
      event->accept();
      btnGetScreenColorClick();  // the portal asks where the screen cannot be read
    }
    return;
  }
  event->accept();  // while picking every key is the picker's
  const int step = (event->modifiers() & Qt::ShiftModifier) ? ShiftStep : 1;
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  switch (key) {
    case Qt::Key_Left: MovePointerBy(-step, 0); break;
    case Qt::Key_Right: MovePointerBy(step, 0); break;
    case Qt::Key_Up: MovePointerBy(0, -step); break;
    case Qt::Key_Down: MovePointerBy(0, step); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: StepPickingSize(1); break;  // + unshifted on many keyboards
    case Qt::Key_Minus: StepPickingSize(-1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) TakeColor();
      break;
    case Qt::Key_Escape:
      RestorePanel(FBeforePick);
      StopPicking();
      break;
    case Qt::Key_C:
      // The window's shortcuts do not see keys while another window is active.
      if (control && (event->modifiers() & Qt::ShiftModifier))
        scCopyCSSActivated();
      else if (control)
        scCopyHexActivated();
      break;
    default: break;  // F12 is seen by the latch at the next tick
  }
}

// ---- The panel before picking ----

std::array<QLineEdit*, 9> TMainForm::PanelEdits() const {
  return {edColorH, edColorS,   edColorV,   edColorR,   edColorG,
          edColorB, edColorHex, edColorCSS, edColorName};
}

TMainForm::TPanelState TMainForm::SavePanel() const {
  TPanelState state;
  state.Swatch = shpColor->Color();
  const auto edits = PanelEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    state.Texts[i] = edits[i]->text();
    state.Modified[i] = edits[i]->isModified();
  }
  return state;
}

// Texts as they stood (an entry with red 300 shows 300 again), then the swatch, which a
// focused field's change handler may have touched meanwhile.
void TMainForm::RestorePanel(const TPanelState& state) {
  const auto edits = PanelEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (edits[i]->text() != state.Texts[i]) {
      edits[i]->setText(state.Texts[i]);
      edits[i]->setCursorPosition(0);
    }
    edits[i]->setModified(state.Modified[i]);
  }
  shpColor->SetColor(state.Swatch);
}

}  // namespace hueglass
