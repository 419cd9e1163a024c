// The program entry: application object, both windows, event loop, and the exit save.
#include <fcntl.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <QIcon>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "DescribeCommand.h"
#include "PickCommand.h"
#include "platform/ErrorHandler.h"
#include "platform/ExeDir.h"
#include "platform/KeyLatch.h"
#include "platform/PickerChoice.h"
#include "platform/ProgramFiles.h"
#include "platform/SystemColors.h"
#include "platform/Translation.h"
#include "ui/colors/ColorsForm.h"
#include "ui/main/MainForm.h"

using namespace hueglass;

namespace {

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Qt aborts with a long message, advising to reinstall, when the X11 plug-in finds no
// display or cannot reach the one named: say it in one line instead.
enum class TDisplayProblem { dpNone, dpNotSet, dpUnreachable };

struct TXcbDisconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using TXcbConnection = std::unique_ptr<xcb_connection_t, TXcbDisconnect>;

// `probe` receives the connection made to try the display (authority included). It must
// stay open until Qt has made its own: a server whose last client leaves resets (Xvfb, as
// xvfb-run starts it), and Qt's connection would fail during the reset.
TDisplayProblem FindDisplayProblem(int argc, char** argv, TXcbConnection& probe) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return TDisplayProblem::dpNone;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool xcb = platform == nullptr || *platform == '\0' || std::strcmp(platform, "xcb") == 0 ||
                   std::strncmp(platform, "xcb:", 4) == 0;
  if (!xcb || EnvSet("WAYLAND_DISPLAY")) return TDisplayProblem::dpNone;
  if (!EnvSet("DISPLAY")) return TDisplayProblem::dpNotSet;
  probe.reset(xcb_connect(nullptr, nullptr));
  return xcb_connection_has_error(probe.get()) == 0 ? TDisplayProblem::dpNone
                                                    : TDisplayProblem::dpUnreachable;
}

void SayNoDisplay(TDisplayProblem problem, const char* program) {
  // Before the application object: the catalogs are found the way the windows find them.
  InitExeDir();
  UseTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
  const QString run = QString::fromLocal8Bit(program);
  const QString line =
      problem == TDisplayProblem::dpNotSet
          ? Tr("hueglass: no display found (DISPLAY is not set); to run without a screen "
               "use: xvfb-run %1")
                .arg(run)
          : Tr("hueglass: no display found (cannot connect to DISPLAY %1); to run without a "
               "screen use: xvfb-run %2")
                .arg(QString::fromLocal8Bit(std::getenv("DISPLAY")), run);
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// SIGTERM, SIGINT and SIGHUP end the event loop, message boxes included, so that the exit
// save runs: the handler only writes a byte that the event loop reads.
int SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(SignalPipe[1], &byte, 1);
  errno = savedErrno;
}

void QuitOnTerminationSignals(QObject* parent) {
  if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
    char buffer[16];
    while (read(SignalPipe[0], buffer, sizeof buffer) > 0) {
    }
    // exit, not quit: quit first asks the windows to close, and a message box shown there
    // would wait for a click that never comes.
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// No window is there to show a message in (the program is ending, or the session is):
// problems go to standard error, and the program never waits for a click.
void RunReportingToStderr(const std::function<void()>& action) {
  SetErrorReporter([](const QString& message) {
    const QByteArray text = "hueglass: " + message.toLocal8Bit() + "\n";
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);
  });
  RunGuarded(action);
  SetErrorReporter(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // Command-line work runs before anything of the toolkit's: no display, no window.
  if (WantsDescribe(argc, argv)) return RunDescribe(argc, argv);
  if (WantsPick(argc, argv)) return RunPick(argc, argv);
  const TPickerChoice picker =
      ChoosePicker(argc, argv, [](const char* name) { return std::getenv(name); });
  if (!picker.Valid()) {
    InitExeDir();
    UseTextDomain(ExeBaseName, ProgramFiles().LocaleDir());
    std::fprintf(stderr, "%s\n", picker.ErrorText().toLocal8Bit().constData());
    return 2;
  }
  TXcbConnection probe;
  if (const TDisplayProblem problem = FindDisplayProblem(argc, argv, probe);
      problem != TDisplayProblem::dpNone) {
    SayNoDisplay(problem, argc > 0 ? argv[0] : "hueglass");
    return 1;
  }

  TApplication app(argc, argv);
  probe.reset();
  TApplication::setApplicationName(QStringLiteral("hueglass"));
  // Lets the desktop match the window to its menu entry and icon (Wayland's app id).
  TApplication::setDesktopFileName(QStringLiteral("org.hueglass.Hueglass"));
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/hueglass-16.png"), QSize(16, 16));
  icon.addFile(QStringLiteral(":/icons/hueglass-32.png"), QSize(32, 32));
  TApplication::setWindowIcon(icon);
  InitExeDir();
  InstallPaletteSystemColors();
  KeyLatch();  // watches the keyboard from the start, so no F12 press is missed
  QuitOnTerminationSignals(&app);

  auto mainForm = std::make_unique<TMainForm>();
  mainForm->SetPicker(picker.Picker);
  RunGuarded([&] { mainForm->FormCreate(); });
  InstallQtTranslations();  // the text domain is chosen by now

  auto colorsForm = std::make_unique<TColorsForm>();
  // Closing the main window ends the program even while the tool window is open.
  colorsForm->setAttribute(Qt::WA_QuitOnClose, false);
  RunGuarded([&] { colorsForm->FormCreate(); });

  // A session that logs out may never let the event loop return: save now.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, mainForm.get(),
                   [&](QSessionManager&) {
                     RunReportingToStderr([&] { mainForm->FormDestroy(); });
                   });

  // The palettes are read once the window is up, and their load errors shown then.
  mainForm->show();

  const int result = TApplication::exec();
  // Changes were saved while the window was up; this catches the last moment's.
  RunReportingToStderr([&] { mainForm->FormDestroy(); });
  colorsForm.reset();
  mainForm.reset();
  return result;
}
