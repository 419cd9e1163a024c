// Which way the pick button takes a color: live from the screen (an X11 session) or one color
// asked of the desktop portal (a Wayland session, where a program cannot read the screen).
#pragma once

#include <QString>
#include <functional>
#include <string>

namespace hueglass {

enum class TPicker { pkScreen, pkPortal };

inline constexpr const char* PickerOption = "--picker";
inline constexpr const char* PickerVariable = "HUEGLASS_PICKER";

struct TPickerChoice {
  TPicker Picker = TPicker::pkScreen;
  // Set when the option or the variable holds something else than "portal" or "screen":
  // where it came from and what it held.
  std::string BadSource;
  std::string BadValue;

  bool Valid() const { return BadSource.empty(); }
  // The translated one-line complaint about an invalid choice.
  QString ErrorText() const;
};

using TGetEnv = std::function<const char*(const char* name)>;

// XDG_SESSION_TYPE=wayland, or WAYLAND_DISPLAY set: whatever Qt plug-in the program runs on.
bool WaylandSession(const TGetEnv& getEnv);

// "--picker=portal|screen" first, then HUEGLASS_PICKER, then the session. Other arguments
// are left to Qt.
TPickerChoice ChoosePicker(int argc, const char* const* argv, const TGetEnv& getEnv);

}  // namespace hueglass
