// The last word before the process ends through exit() from deep inside the toolkit: Qt's
// X11 plugin calls exit() when the display connection breaks, so no window gets to close.
#pragma once

#include <functional>

namespace hueglass {

// `action` runs once when the process ends through exit() (or a return from main) while it
// is set; nullptr clears it. It runs with the toolkit half torn down: it may write files
// and standard error, never touch a window. An exception it throws is dropped.
void SetExitAction(std::function<void()> action);

}  // namespace hueglass
