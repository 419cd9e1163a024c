// Names read from files shown inside other text: a name's own direction controls (an
// override such as U+202E, an embedding, an isolate, a mark) must not turn the text after it
// around.
#pragma once

#include <string>
#include <string_view>

namespace hueglass {

// Whether the UTF-8 text holds a character that sets the direction of the text after it.
bool HoldsDirectionControl(std::string_view utf8);

// `utf8` made one unit of its own direction: where it holds a direction control it is
// wrapped in FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE, an isolate end with no start
// in it is dropped (it would end the wrapping early) and isolates it leaves open are closed.
// Text without such a character is returned as it is.
std::string IsolateDirection(std::string_view utf8);

}  // namespace hueglass
