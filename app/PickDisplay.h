// Whether --pick has a screen to pick from, asked before Qt would abort on it. One file per
// system: PickDisplayX11.cpp, PickDisplayWindows.cpp.
#pragma once

namespace hueglass {

bool DisplayReachable();

}  // namespace hueglass
