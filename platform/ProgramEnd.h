// How the program learns, outside its windows, that it should end: the system's requests
// end the event loop, so that the exit save runs (the end of a Windows session reaches
// the application's commitDataRequest through Qt itself).
#pragma once

#include <memory>

class QObject;

namespace hueglass {

// POSIX: SIGTERM, SIGINT and SIGHUP; Windows: the console's Ctrl+C and close.
void QuitOnTerminationSignals(QObject* parent);

// Whether a display can be reached before Qt would abort on it; when not, says why on
// standard error in one line. `hold` keeps what tried the display until Qt has its own.
bool DisplayReachable(int argc, char** argv, std::shared_ptr<void>& hold);

}  // namespace hueglass
