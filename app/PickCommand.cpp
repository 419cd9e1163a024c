#include "PickCommand.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>

#include "color/ColorNotations.h"
#include "library/History.h"
#include "platform/ColorPortal.h"
#include "platform/DisplayProbe.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/PickerChoice.h"
#include "platform/ProgramFiles.h"
#include "platform/Translation.h"
#include "ui/picking/PickingSession.h"

namespace hueglass {

namespace {

constexpr int kPicked = 0, kCancelled = 1, kImpossible = 2;

void Say(const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); }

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

int Print(TColor c) {
  KeepInHistory(c);
  const std::string hex = Notations({RedOf(c), GreenOf(c), BlueOf(c)}).Hex;
  std::printf("%s\n", hex.c_str());
  return std::fflush(stdout) == 0 ? kPicked : kImpossible;
}

// A 1 x 1 window off the screen holds the session's grabs, so every click and key comes
// here while the loupe follows the pointer; Enter or a click takes the color under it, Esc
// cancels.
class TPickWindow : public QWidget {
 public:
  TPickWindow()
      : QWidget(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
        FSession(new TPickingSession(this)) {
    setGeometry(-10, -10, 1, 1);
    connect(FSession->Timer(), &QTimer::timeout, this, [this] { FSession->Sample(); });
  }
  int Result() const { return FResult; }
  TColor Color() const { return FColor; }

  void Start() {
    show();
    FSession->Start();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
      Finish(kPicked);
    else if (event->key() == Qt::Key_Escape)
      Finish(kCancelled);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Finish(kPicked);
  }

 private:
  TPickingSession* FSession;
  TColor FColor = clBlack;
  int FResult = kCancelled;

  void Finish(int result) {
    if (result == kPicked) FColor = FSession->ReadColor();  // under the pointer now
    FResult = result;
    FSession->Stop();
    QCoreApplication::exit(0);
  }
};

int PickFromPortal(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int status = kImpossible;
  TColor color = clBlack;
  IColorPortal* portal = MakeColorPortal(&app);
  QObject::connect(portal, &IColorPortal::Finished, &app, [&](TPortalResult r, TColor c) {
    status = r == TPortalResult::prPicked      ? kPicked
             : r == TPortalResult::prCancelled ? kCancelled
                                               : kImpossible;
    color = c;
    QCoreApplication::exit(0);
  });
  QTimer::singleShot(0, portal, [portal] { portal->PickColor(QString()); });
  QCoreApplication::exec();
  if (status == kPicked) return Print(color);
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
  if (picker.Picker == TPicker::pkPortal) return PickFromPortal(argc, argv);
  TDisplayProbe probe;
  if (probe.Check(argc, argv) != TDisplayProblem::dpNone) {
    Say(
        Tr("hueglass: --pick: no display to pick from (DISPLAY is not set or cannot be "
           "reached)"));
    return kImpossible;
  }
  TApplication app(argc, argv);
  probe.Release();
  TPickWindow window;
  window.Start();
  TApplication::exec();
  return window.Result() == kPicked ? Print(window.Color()) : window.Result();
}

}  // namespace hueglass
