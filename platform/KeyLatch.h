// Remembers an F12 press since the last poll, also while another window has the focus
// (the main window grabs the keyboard while picking).
#pragma once

#include <memory>

namespace hueglass {

class IKeyLatch {
 public:
  virtual ~IKeyLatch() = default;
  // True when F12 is down now or was pressed since the previous call; clears the latch.
  virtual bool PollF12() = 0;
  // Forgets every press so far, the one held down now included: only a new press counts.
  virtual void Reset() { PollF12(); }
  // Picking ended: an F12 press belongs to the windows again.
  virtual void Release() {}
};

IKeyLatch& KeyLatch();
// Replaces the latch (tests); nullptr restores the real one.
void SetKeyLatch(std::unique_ptr<IKeyLatch> latch);

}  // namespace hueglass
