// hueglass --pick: one color from the screen (X11: live, with the loupe; Wayland: through
// the desktop portal), printed as #RRGGBB. Exit status 0 picked, 1 cancelled, 2 impossible.
#pragma once

namespace hueglass {

bool WantsPick(int argc, const char* const* argv);
int RunPick(int argc, char** argv);

}  // namespace hueglass
