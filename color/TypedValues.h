// What a text typed into a color field means so far: a value, the start of one, or neither;
// and the hex form the field shows.
#pragma once

#include <string>
#include <string_view>

#include "color/ColorTypes.h"

namespace hueglass {

enum class TTypingState {
  tsUnfinished,  // could still become a value ("", "-", "$", "0x", "#ff")
  tsFinished,    // a value
  tsInvalid      // cannot become a value by typing on ("a", "12a", "#12345G")
};

struct TTypedComponent {
  TTypingState State = TTypingState::tsUnfinished;
  int Value = 0;         // when finished: limited to 0-255
  bool Limited = false;  // the number typed lay outside 0-255
};

// A red, green or blue component in the integer forms of TryParseInt ("31", "$1F", "0x1F").
TTypedComponent ParseTypedComponent(std::string_view text);

struct TTypedHex {
  TTypingState State = TTypingState::tsUnfinished;
  TColor Color = 0;    // when finished
  bool Short = false;  // finished as "#RGB" or "RGB", which typing on may still lengthen
};

// A hex color: "#RRGGBB", "RRGGBB", "#RGB" or "RGB" (each digit doubled), in either case.
TTypedHex ParseTypedHex(std::string_view text);

}  // namespace hueglass
