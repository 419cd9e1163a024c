// The services only the system itself can give, one implementation file per system
// (NativeServicesX11.cpp, and the Windows* files; the build picks them). Each factory may
// answer nothing, and the caller then falls back to what Qt offers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "color/GIMPColor.h"
#include "platform/KeyLatch.h"
#include "platform/ScreenSampler.h"

namespace hueglass {

// Pixels and the pointer straight from the system, in device pixels.
std::unique_ptr<IScreenSampler> MakeNativeScreenSampler();
// F12 as the system's keyboard sees it, whichever program has the focus.
std::unique_ptr<IKeyLatch> MakeNativeKeyLatch();
// The system's own colors by their Windows numbers; empty where Qt's palette stands in.
std::function<TColor(int index)> NativeSystemColorSource();
// The running executable's own file (UTF-8, symlinks resolved); empty when unknown.
std::string NativeExecutablePath();
// Binds the text domain's catalogs to `dir` (UTF-8).
void BindCatalogFolder(const std::string& domain, const std::string& dir);

}  // namespace hueglass
