// Whether the display the program is about to use can be reached. Qt aborts with a long
// message, advising to reinstall, when its X11 plug-in finds no display or cannot reach the
// one named: the program says so in one line instead.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace hueglass {

enum class TDisplayProblem { dpNone, dpNotSet, dpUnreachable };

using TGetEnv = std::function<const char*(const char* name)>;

// Only where Qt will use X11 (no "-platform" option, QT_QPA_PLATFORM empty or "xcb", no
// WAYLAND_DISPLAY): dpNotSet without DISPLAY; else `connect` tries DISPLAY, and false
// gives dpUnreachable.
TDisplayProblem FindDisplayProblem(int argc, const char* const* argv, const TGetEnv& getEnv,
                                   const std::function<bool()>& connect);

// The translated one-line message for a problem other than dpNone.
QString NoDisplayText(TDisplayProblem problem, const QString& program, const QString& display);

// FindDisplayProblem with the process's environment and a real connection, which stays open
// until Release: a server whose last client leaves resets (Xvfb as xvfb-run starts it), and
// Qt's own connection, made next, would fail during the reset.
class TDisplayProbe {
 public:
  TDisplayProbe();
  ~TDisplayProbe();
  TDisplayProbe(const TDisplayProbe&) = delete;
  TDisplayProbe& operator=(const TDisplayProbe&) = delete;

  TDisplayProblem Check(int argc, const char* const* argv);
  void Release();  // once the application object has connected

 private:
  struct TConnection;
  std::unique_ptr<TConnection> FConnection;
};

}  // namespace hueglass
