// A window of fixed size keeps its size in device-independent pixels on whichever screen it
// is: moved onto a screen of another scale, its size and the size hints the window system
// holds are given again in that screen's device pixels (Qt's xcb plug-in leaves both at the
// old screen's, which cuts the window on a screen of a larger scale).
#pragma once

class QWidget;

namespace hueglass {

// `window` is a top-level widget; what it needs lives as its child.
void FollowScreens(QWidget* window);

}  // namespace hueglass
