// How long a test waits for a helper process it starts (a bus daemon, a server): the one
// deadline of the whole suite, HUEGLASS_START_SECONDS (60 unless set), as the shell
// harness has it, so that a loaded machine fails no test for being slow.
#pragma once

#include <cstdlib>

namespace hueglass::test {

inline int StartDeadlineMs() {
  const char* value = std::getenv("HUEGLASS_START_SECONDS");
  const int seconds = value != nullptr ? std::atoi(value) : 0;
  return (seconds > 0 ? seconds : 60) * 1000;
}

}  // namespace hueglass::test
