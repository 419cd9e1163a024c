// The program's end on Windows: Ctrl+C or closing the console ends the event loop (the
// handler runs on a thread of its own, so it only queues the exit). Windows always has a
// display.
#include <windows.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/ProgramEnd.h"

namespace hueglass {
namespace {

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
    return FALSE;
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  // Closing the console ends the process when this returns: give the save its moment.
  if (event == CTRL_CLOSE_EVENT) ::Sleep(2000);
  return TRUE;
}

}  // namespace

bool DisplayReachable(int, char**, std::shared_ptr<void>&) { return true; }

void QuitOnTerminationSignals(QObject*) { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

}  // namespace hueglass
