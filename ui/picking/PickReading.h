// One reading of the screen while picking: the sRGB color Hueglass shows, the screen's own
// numbers it came from and how the screen's profile was applied.
#pragma once

#include <QString>

#include "color/ColorTypes.h"
#include "color/ScreenProfile.h"

namespace hueglass {

struct TPickReading {
  bool Valid = false;       // false until the first reading
  TColor Color = clWhite;   // sRGB, $00BBGGRR
  TColor Screen = clWhite;  // the screen's numbers, averaged over the area
  int Size = 1;             // the side of the square averaged, device pixels
  TProfileState Profile = TProfileState::psNone;
  QString ProfileName;        // psSRGB, psConverted: the profile's description
  QString Problem;            // psUnreadable: why the profile cannot be used
  bool FirstProblem = false;  // psUnreadable, met for the first time: say it once
};

}  // namespace hueglass
