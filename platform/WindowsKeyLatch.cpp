// F12 on Windows: a press counts whichever program has the focus (a Qt keyboard grab does not
// reach other programs there). A low-level keyboard hook sees every press, however short;
// the keyboard's own state alone misses a tap that falls between two polls, since its
// pressed-since bit is not kept by every system.
#include <windows.h>

#include <atomic>

#include "platform/NativeServices.h"

namespace hueglass {
namespace {

// Set by the hook, which runs on the thread that installed it (the GUI thread, in its
// message loop), and taken by the poll.
std::atomic<bool> F12Pressed{false};

LRESULT CALLBACK SeeF12(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
      reinterpret_cast<const KBDLLHOOKSTRUCT*>(data)->vkCode == VK_F12)
    F12Pressed = true;
  return ::CallNextHookEx(nullptr, code, message, data);
}

class TAsyncKeyLatch : public IKeyLatch {
 public:
  ~TAsyncKeyLatch() override {
    if (FHook) ::UnhookWindowsHookEx(FHook);
  }

  // A press since the previous call, or the key down now. A key still held since Reset
  // counts only once it was let go and pressed again.
  bool PollF12() override {
    const SHORT state = ::GetAsyncKeyState(VK_F12);
    const bool down = (state & 0x8000) != 0;
    const bool pressed = FHook ? F12Pressed.exchange(false) : (state & 1) != 0;
    if (FIgnoreHeld) {
      if (!down) FIgnoreHeld = false;  // its own key repeats do not count either
      return false;
    }
    return down || pressed;
  }

  // Picking starts: the hook is installed for it (once; it stays until the program ends).
  void Reset() override {
    if (!FHook) FHook = ::SetWindowsHookExW(WH_KEYBOARD_LL, SeeF12, ::GetModuleHandleW(nullptr), 0);
    const SHORT state = ::GetAsyncKeyState(VK_F12);  // clears the pressed-since bit
    F12Pressed = false;
    FIgnoreHeld = (state & 0x8000) != 0;
  }

 private:
  HHOOK FHook = nullptr;
  bool FIgnoreHeld = false;
};

}  // namespace

std::unique_ptr<IKeyLatch> MakeNativeKeyLatch() { return std::make_unique<TAsyncKeyLatch>(); }

}  // namespace hueglass
