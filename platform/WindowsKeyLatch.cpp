// F12 on Windows: the keyboard's own state, asked at each poll, so a press counts whichever
// program has the focus (a Qt keyboard grab does not reach other programs there).
#include <windows.h>

#include "platform/NativeServices.h"

namespace hueglass {
namespace {

class TAsyncKeyLatch : public IKeyLatch {
 public:
  // Down now, or pressed since the previous call (the low bit). A key still held since
  // Reset counts only once it was let go and pressed again.
  bool PollF12() override {
    const SHORT state = ::GetAsyncKeyState(VK_F12);
    const bool down = (state & 0x8000) != 0;
    const bool pressed = (state & 1) != 0;
    if (FIgnoreHeld) {
      if (down) return false;
      FIgnoreHeld = false;
      return pressed;
    }
    return down || pressed;
  }

  void Reset() override {
    const SHORT state = ::GetAsyncKeyState(VK_F12);  // clears the pressed-since bit
    FIgnoreHeld = (state & 0x8000) != 0;
  }

 private:
  bool FIgnoreHeld = false;
};

}  // namespace

std::unique_ptr<IKeyLatch> MakeNativeKeyLatch() { return std::make_unique<TAsyncKeyLatch>(); }

}  // namespace hueglass
