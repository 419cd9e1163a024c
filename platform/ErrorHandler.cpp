/*
 * Sends every error message to one reporter: a replaceable function kept in a static, or else a
 * critical message box, or standard error when no widget application exists. RunGuarded and
 * TApplication::notify catch any exception, turn it into text by rethrowing it, and report it.
 * RunReportingToStderr installs a standard-error reporter for one action, then clears it so the
 * message box returns.
 */
#include "platform/ErrorHandler.h"

#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "platform/Translation.h"

namespace hueglass {
namespace {

std::function<void(const QString&)>& Reporter() {
  static std::function<void(const QString&)> reporter;
  return reporter;
}

// Must run inside a catch block: the bare throw rethrows the exception being handled.
QString CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return Tr(N_("An unknown error occurred."));
  }
}

void ShowMessageBox(const QString& message) {
  // The cast is null with no application object, or with a non-widget one.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    // No widgets to show it with: the message still must not vanish.
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                        message);
}

}  // namespace

void ReportError(const QString& message) {
  // An empty std::function tests false, so the message box is the default.
  if (const auto& reporter = Reporter())
    reporter(message);
  else
    ShowMessageBox(message);
}

void SetErrorReporter(std::function<void(const QString&)> reporter) {
  Reporter() = std::move(reporter);
}

bool RunGuarded(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (...) {
    ReportError(CurrentExceptionMessage());
    return false;
  }
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // The error ends only the handler it escaped from; the event counts as not handled.
    ReportError(CurrentExceptionMessage());
    return false;
  }
}

void RunReportingToStderr(const std::function<void()>& action) {
  SetErrorReporter([](const QString& message) {
    const QByteArray text = "hueglass: " + message.toLocal8Bit() + "\n";
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);
  });
  RunGuarded(action);
  // Runs even when the action threw, since RunGuarded swallows the exception.
  SetErrorReporter(nullptr);
}

}  // namespace hueglass
