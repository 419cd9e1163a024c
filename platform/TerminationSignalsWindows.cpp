// Windows has no termination signals: Ctrl+C, Ctrl+Break and closing the console end the
// event loop instead. The handler runs on a thread of its own, so it only queues the exit.
// The end of the session (WM_QUERYENDSESSION) reaches the application's
// commitDataRequest through Qt itself, where main() saves.
#include <windows.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/TerminationSignals.h"

namespace hueglass {
namespace {

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  // Closing the console ends the process once this returns: give the exit save its moment.
  if (event == CTRL_CLOSE_EVENT) ::Sleep(2000);
  return TRUE;
}

}  // namespace

void QuitOnTerminationSignals(QObject*) { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

}  // namespace hueglass
