// The services only the system itself can give, one implementation file per system
// (NativeServicesX11.cpp, and the *Windows.cpp files; the build picks them). Each factory
// but the portal's may answer nothing, and the caller then falls back to what Qt offers.
#pragma once

#include <functional>
#include <memory>

#include "color/GIMPColor.h"
#include "platform/KeyLatch.h"
#include "platform/ScreenSampler.h"

class QObject;

namespace hueglass {

class IColorPortal;

// Pixels and the pointer straight from the system, in device pixels.
std::unique_ptr<IScreenSampler> MakeNativeScreenSampler();
// F12 as the system's keyboard sees it, whichever program has the focus.
std::unique_ptr<IKeyLatch> MakeNativeKeyLatch();
// The system's own colors by their Windows numbers; empty where Qt's palette stands in.
std::function<TColor(int index)> NativeSystemColorSource();
// The desktop's color request (ColorPortal.h), owned by `parent`: never nullptr, a portal
// that answers "no portal" where the system has none.
IColorPortal* MakeNativeColorPortal(QObject* parent);

}  // namespace hueglass
