// The program's end on Linux: termination signals through a pipe, and the X display
// tried before Qt aborts on it.
#include <fcntl.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ExeDir.h"
#include "platform/ProgramEnd.h"
#include "platform/ProgramFiles.h"
#include "platform/Translation.h"

namespace hueglass {
namespace {

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Qt aborts with a long message, advising to reinstall, when the X11 plug-in finds no
// display or cannot reach the one named: say it in one line instead.
enum class TDisplayProblem { dpNone, dpNotSet, dpUnreachable };

// `probe` receives the connection made to try the display (authority included). It must
// stay open until Qt has made its own: a server whose last client leaves resets (Xvfb, as
// xvfb-run starts it), and Qt's connection would fail during the reset.
TDisplayProblem FindDisplayProblem(int argc, char** argv, std::shared_ptr<void>& probe) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return TDisplayProblem::dpNone;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool xcb = platform == nullptr || *platform == '\0' || std::strcmp(platform, "xcb") == 0 ||
                   std::strncmp(platform, "xcb:", 4) == 0;
  if (!xcb || EnvSet("WAYLAND_DISPLAY")) return TDisplayProblem::dpNone;
  if (!EnvSet("DISPLAY")) return TDisplayProblem::dpNotSet;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  probe = std::shared_ptr<void>(connection, [](void* c) {
    xcb_disconnect(static_cast<xcb_connection_t*>(c));
  });
  return xcb_connection_has_error(connection) == 0 ? TDisplayProblem::dpNone
                                                   : TDisplayProblem::dpUnreachable;
}

void SayNoDisplay(TDisplayProblem problem, const char* program) {
  // Before the application object: the catalogs are found the way the windows find them.
  InitExeDir();
  UseTextDomain(ExeBaseName, ProgramLocaleDir());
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

// The handler only writes a byte that the event loop reads.
int SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(SignalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

bool DisplayReachable(int argc, char** argv, std::shared_ptr<void>& hold) {
  const TDisplayProblem problem = FindDisplayProblem(argc, argv, hold);
  if (problem == TDisplayProblem::dpNone) return true;
  SayNoDisplay(problem, argc > 0 ? argv[0] : "hueglass");
  return false;
}

// SIGTERM, SIGINT and SIGHUP end the event loop, message boxes included.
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

}  // namespace hueglass
