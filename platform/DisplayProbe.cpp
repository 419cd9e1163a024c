/*
 * Decides before Qt starts whether its X11 plug-in will find a usable display, and words the
 * message for when it won't. The checks run in order: a -platform argument, QT_QPA_PLATFORM,
 * WAYLAND_DISPLAY, then DISPLAY. Only after all of them is the supplied connect callback tried, so
 * the environment and the connection both come from the caller.
 */
#include "platform/DisplayProbe.h"

#include <cstring>

#include "platform/Translation.h"

namespace hueglass {

namespace {

// A variable set to an empty string counts as unset.
bool Set(const TGetEnv& getEnv, const char* name) {
  const char* value = getEnv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

TDisplayProblem FindDisplayProblem(int argc, const char* const* argv, const TGetEnv& getEnv,
                                   const std::function<bool()>& connect) {
  // Any "-platform" argument skips the probe, whatever its value. argv[0] is not looked at.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return TDisplayProblem::dpNone;
  const char* platform = getEnv("QT_QPA_PLATFORM");
  // Also accepts "xcb" followed by plug-in options after a colon.
  const bool xcb = platform == nullptr || *platform == '\0' || std::strcmp(platform, "xcb") == 0 ||
                   std::strncmp(platform, "xcb:", 4) == 0;
  if (!xcb || Set(getEnv, "WAYLAND_DISPLAY")) return TDisplayProblem::dpNone;
  if (!Set(getEnv, "DISPLAY")) return TDisplayProblem::dpNotSet;
  return connect() ? TDisplayProblem::dpNone : TDisplayProblem::dpUnreachable;
}

QString NoDisplayText(TDisplayProblem problem, const QString& program, const QString& display) {
  if (problem == TDisplayProblem::dpNotSet)
    return Tr("hueglass: no display found (DISPLAY is not set); to run without a screen "
              "use: xvfb-run %1")
        .arg(program);
  // Reached for dpUnreachable and names the DISPLAY value it failed on.
  return Tr("hueglass: no display found (cannot connect to DISPLAY %1); to run without a "
            "screen use: xvfb-run %2")
      .arg(display, program);
}

}  // namespace hueglass
