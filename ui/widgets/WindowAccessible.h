// Plain widgets shown as windows of their own (the main window, the colors window) are
// frames for assistive tools, as dialogs and main windows are, rather than anonymous panes.
#pragma once

namespace hueglass {

// Call before the first window is made; later calls do nothing.
void InstallWindowAccessible();

}  // namespace hueglass
