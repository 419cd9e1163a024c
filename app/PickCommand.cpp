#include "PickCommand.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>

#include "color/AreaAverage.h"
#include "color/ColorNotations.h"
#include "library/ColorDescription.h"
#include "library/History.h"
#include "platform/ColorPortal.h"
#include "platform/DisplayProbe.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/OneAtATime.h"
#include "platform/PickerChoice.h"
#include "platform/ProgramFiles.h"
#include "platform/StandardStreams.h"
#include "platform/TerminationSignals.h"
#include "platform/Translation.h"
#include "ui/picking/PickingSession.h"

namespace hueglass {

namespace {

constexpr int kPicked = 0, kCancelled = 1, kImpossible = 2;

void Say(const QString& line) { WriteStandardError((line + u'\n').toStdString()); }

// --size and --json; the command line was checked before (CommandLine.cpp).
struct TPickOptions {
  int Size = 1;
  bool JSON = false;
};

TPickOptions ReadPickOptions(int argc, const char* const* argv) {
  TPickOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string_view value;
    if (arg == "--json") options.JSON = true;
    if (arg == "--size" && i + 1 < argc) value = argv[++i];
    if (arg.starts_with("--size=")) value = arg.substr(7);
    if (!value.empty()) ParseAreaSize(value, options.Size);
  }
  return options;
}

// A color taken goes into History as a pick in the window does; a problem is said, the
// color printed all the same.
void KeepInHistory(TColor c) {
  const TFavouritesPlace place = ProgramFiles().History();
  std::vector<TLoadError> problems;
  const TSaveResult result =
      KeepTakenColor(place.Path, place.Seed, c, std::time(nullptr), problems);
  if (result.Kind == TSaveKind::skFailed)
    Say(Tr("hueglass: --pick: the color could not be kept in %1: %2")
            .arg(QString::fromUtf8(result.Path), QString::fromUtf8(result.WriteMessage)));
  else if (result.Kind == TSaveKind::skDiverted)
    Say(Tr("hueglass: --pick: %1 could not be written (%2); the color was kept in %3")
            .arg(QString::fromUtf8(place.Path), QString::fromUtf8(result.ProblemMessage),
                 QString::fromUtf8(result.Path)));
}

std::string Hex(TColor c) { return Notations({RedOf(c), GreenOf(c), BlueOf(c)}).Hex; }

// #RRGGBB, or with --json one object: the sRGB color, the screen's own numbers, the
// screen's profile (null where none was applied) and the side of the square averaged.
int Print(const TPickReading& reading, const TPickOptions& options) {
  KeepInHistory(reading.Color);
  std::string text;
  if (!options.JSON) {
    text = Hex(reading.Color) + "\n";
  } else {
    const bool profiled =
        reading.Profile == TProfileState::psConverted || reading.Profile == TProfileState::psSRGB;
    const QByteArray name = reading.ProfileName.toUtf8();
    const std::string profile =
        profiled
            ? JSONString(std::string_view(name.constData(), static_cast<std::size_t>(name.size())))
            : "null";
    text = "{\"hex\": \"" + Hex(reading.Color) + "\", \"screen\": \"" + Hex(reading.Screen) +
           "\", \"profile\": " + profile + ", \"size\": " + std::to_string(reading.Size) + "}\n";
  }
  // A color picked but not delivered is no pick: status 2, as for any other failure, with
  // the reason (1 says the user cancelled).
  const std::error_code problem = WriteStandardOutput(text);
  if (!problem) return kPicked;
  // TRANSLATORS: %1 is the system's reason, such as "No space left on device".
  Say(Tr("hueglass: --pick: cannot write the picked color: %1")
          .arg(QString::fromStdString(problem.message())));
  return kImpossible;
}

// Two --pick at once (a desktop's key pressed twice) would fight over the pointer grab: the
// first keeps it and the second ends at once, saying so. A second press that took over
// instead would throw away the aim of the first; this way the picker the user sees is
// the one that answers, and a script learns that another pick is running. One per display:
// another X server or Wayland session picks on its own.
QString PickLockName() {
  const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  const QString x11 = qEnvironmentVariable("DISPLAY");
  return QStringLiteral("pick-") + (wayland.isEmpty() ? x11 : wayland);
}

int RefuseSecondPick() {
  Say(Tr("hueglass: --pick: another hueglass --pick is picking on this screen; this one ends"));
  return kImpossible;
}

constexpr const char* TextProfileUnusable =
    N_("hueglass: --pick: the screen's color profile cannot be used (%1): its numbers are taken "
       "as sRGB");

// A 1 x 1 window off the screen holds the session's grabs, so every click and key comes
// here while the loupe follows the pointer; Enter or a click takes the color under it, Esc
// cancels, + and - change the square averaged.
class TPickWindow : public QWidget {
 public:
  explicit TPickWindow(int size)
      : QWidget(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
        FSession(new TPickingSession(this)) {
    setGeometry(-10, -10, 1, 1);
    FSession->SetSize(size);
    connect(FSession->Timer(), &QTimer::timeout, this, [this] {
      FSession->Sample();
      SayProblem();
    });
  }
  int Result() const { return FResult; }
  const TPickReading& Reading() const { return FSession->LastReading(); }

  void Start() {
    show();
    FSession->Start();
  }
  // However the loop ended (a signal too): no grab and no loupe stay.
  void End() {
    if (FSession->Active()) FSession->Stop();
    hide();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: Finish(kPicked); break;
      case Qt::Key_Escape: Finish(kCancelled); break;
      case Qt::Key_Plus:
      case Qt::Key_Equal: StepSize(1); break;  // + unshifted on many keyboards
      case Qt::Key_Minus: StepSize(-1); break;
      default: break;
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Finish(kPicked);
  }

 private:
  TPickingSession* FSession;
  int FResult = kCancelled;

  void StepSize(int step) {
    if (FSession->StepSize(step)) FSession->Sample();  // the loupe shows the new area at once
  }

  void SayProblem() {
    if (FSession->LastReading().FirstProblem)
      Say(Tr(TextProfileUnusable).arg(FSession->LastReading().Problem));
  }

  void Finish(int result) {
    if (result == kPicked) {
      FSession->ReadColor();  // under the pointer now
      SayProblem();
    }
    FResult = result;
    End();
    QCoreApplication::exit(0);
  }
};

int PickFromPortal(int argc, char** argv, const TPickOptions& options) {
  QCoreApplication app(argc, argv);
  const TOneAtATime one(PickLockName());
  if (!one.Held()) return RefuseSecondPick();
  QuitOnTerminationSignals(&app);
  // The desktop gives the color of one pixel: no area to average, no profile to apply.
  if (options.Size > 1)
    Say(Tr("hueglass: --pick: the desktop gives the color of one pixel; --size %1 is not used")
            .arg(options.Size));
  int status = kCancelled;  // a signal ends it as Esc would
  TPickReading reading;
  IColorPortal* portal = MakeColorPortal(&app);
  QObject::connect(portal, &IColorPortal::Finished, &app, [&](TPortalResult r, TColor c) {
    status = r == TPortalResult::prPicked      ? kPicked
             : r == TPortalResult::prCancelled ? kCancelled
                                               : kImpossible;
    reading.Valid = true;
    reading.Color = reading.Screen = c & 0xFFFFFF;
    QCoreApplication::exit(0);
  });
  QTimer::singleShot(0, portal, [portal] { portal->PickColor(QString()); });
  QCoreApplication::exec();
  if (status == kPicked) return Print(reading, options);
  if (status == kImpossible)
    Say(Tr("hueglass: --pick: no screen picking here: check xdg-desktop-portal and its backend"));
  return status;
}

}  // namespace

bool WantsPick(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--pick") return true;
  return false;
}

int RunPick(int argc, char** argv) {
  InitExeDir();
  UseTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
  const TPickerChoice picker =
      ChoosePicker(argc, argv, [](const char* name) { return std::getenv(name); });
  if (!picker.Valid()) {
    Say(picker.ErrorText());
    return kImpossible;
  }
  const TPickOptions options = ReadPickOptions(argc, argv);
  if (picker.Picker == TPicker::pkPortal) return PickFromPortal(argc, argv, options);
  TDisplayProbe probe;
  if (probe.Check(argc, argv) != TDisplayProblem::dpNone) {
    Say(
        Tr("hueglass: --pick: no display to pick from (DISPLAY is not set or cannot be "
           "reached)"));
    return kImpossible;
  }
  TApplication app(argc, argv);
  probe.Release();
  const TOneAtATime one(PickLockName());
  if (!one.Held()) return RefuseSecondPick();
  QuitOnTerminationSignals(&app);  // SIGTERM cancels, as Esc does
  TPickWindow window(options.Size);
  window.Start();
  TApplication::exec();
  window.End();
  return window.Result() == kPicked ? Print(window.Reading(), options) : window.Result();
}

}  // namespace hueglass
