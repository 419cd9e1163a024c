// The toolkit part of the program: the application object, the main window (which makes the
// colors and details windows when first opened), the event loop and the exit save; or --pick.
#include <QEvent>
#include <QIcon>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "GuiMain.h"
#include "PickCommand.h"
#include "platform/DisplayProbe.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/KeyLatch.h"
#include "platform/PickerChoice.h"
#include "platform/ProgramFiles.h"
#include "platform/StandardStreams.h"
#include "platform/SystemColors.h"
#include "platform/TerminationSignals.h"
#include "platform/Translation.h"
#include "ui/main/MainForm.h"

using namespace hueglass;

namespace {

// A one-line message before the application object exists, translated: the catalogs are
// found the way the windows find them.
int Say(const std::function<QString()>& line, int status) {
  InitExeDir();
  UseTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
  WriteStandardError((line() + u'\n').toStdString());
  return status;
}

// The windows' icon, set once the main window has painted (or after TMainForm::FirstPaintWait,
// should no paint come, say for a window shown minimised): decoding its pictures would hold up
// the first paint, and the desktop takes the icon a moment later just as well.
class TIconAfterFirstPaint : public QObject {
 public:
  explicit TIconAfterFirstPaint(QWidget* window) : QObject(window) {
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] {
      QIcon icon;
      icon.addFile(QStringLiteral(":/icons/hueglass-16.png"), QSize(16, 16));
      icon.addFile(QStringLiteral(":/icons/hueglass-32.png"), QSize(32, 32));
      TApplication::setWindowIcon(icon);
      deleteLater();
    });
    FTimer.start(TMainForm::FirstPaintWait);
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) FTimer.start(0);  // from the loop, after the flush
    return false;
  }

 private:
  QTimer FTimer;
};

}  // namespace

int HueglassGuiMain(int argc, char** argv) {
  if (WantsPick(argc, argv)) return RunPick(argc, argv);
  const TPickerChoice picker =
      ChoosePicker(argc, argv, [](const char* name) { return std::getenv(name); });
  if (!picker.Valid()) return Say([&] { return picker.ErrorText(); }, 2);
  TDisplayProbe probe;
  if (const TDisplayProblem problem = probe.Check(argc, argv); problem != TDisplayProblem::dpNone)
    return Say(
        [&] {
          return NoDisplayText(problem, QString::fromLocal8Bit(argc > 0 ? argv[0] : "hueglass"),
                               QString::fromLocal8Bit(std::getenv("DISPLAY")));
        },
        1);

  TApplication app(argc, argv);
  probe.Release();
  TApplication::setApplicationName(QStringLiteral("hueglass"));
  // Lets the desktop match the window to its menu entry and icon (Wayland's app id).
  TApplication::setDesktopFileName(QStringLiteral("org.hueglass.Hueglass"));
  InitExeDir();
  InstallPaletteSystemColors();
  KeyLatch();  // watches the keyboard from the start, so no F12 press is missed
  QuitOnTerminationSignals(&app);

  auto mainForm = std::make_unique<TMainForm>();
  mainForm->SetPicker(picker.Picker);
  RunGuarded([&] { mainForm->FormCreate(); });
  InstallQtTranslations();  // the text domain is chosen by now
  // The colors window is made when first opened (ColorsWindow), the details window too.

  // A session that logs out may never let the event loop return: save now.
  QObject::connect(
      &app, &QGuiApplication::commitDataRequest, mainForm.get(),
      [&](QSessionManager&) { RunReportingToStderr([&] { mainForm->FormDestroy(); }); });

  // The palettes are read once the window is up, and their load errors shown then.
  mainForm->show();
  new TIconAfterFirstPaint(mainForm.get());

  const int result = TApplication::exec();
  // Changes were saved while the window was up; this catches the last moment's.
  RunReportingToStderr([&] { mainForm->FormDestroy(); });
  mainForm.reset();  // and the colors window with it
  return result;
}
