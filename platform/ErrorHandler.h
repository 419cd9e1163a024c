// One place that shows errors: an exception escaping an event handler, a window's creation
// or the exit save shows its message in a message box, and the program goes on.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace hueglass {

// Shows `message` (default: a critical message box). Tests replace it by a recorder.
void ReportError(const QString& message);
// nullptr restores the message box.
void SetErrorReporter(std::function<void(const QString&)> reporter);
// Runs `action`; an exception it throws is reported and swallowed. Returns false then.
bool RunGuarded(const std::function<void()>& action);
// RunGuarded with problems written to standard error ("hueglass: ..."): for when no window
// is there to show a message in (the program or the session is ending), so that nothing
// waits for a click.
void RunReportingToStderr(const std::function<void()>& action);

// The application object: routes exceptions from event handlers to ReportError.
class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace hueglass
