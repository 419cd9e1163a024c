// F12 on Windows: a press counts whichever program has the focus (a Qt keyboard grab does not
// reach other programs there). A low-level keyboard hook sees every press, however short;
// the keyboard's own state alone misses a tap that falls between two polls, since its
// pressed-since bit is not kept by every system. While picking, F12 is the picker's alone, as
// the keyboard grab makes it on X11.
#include <windows.h>

#include <utility>

#include "platform/NativeServices.h"

namespace hueglass {
namespace {

// Kept by the hook, which runs on the thread that installed it (the GUI thread, in its
// message loop), and read by the poll on that thread.
bool Armed = false;       // picking: an F12 press is the picker's
bool Held = false;        // F12 is down: a down seen while held is a key repeat
bool Swallowing = false;  // a press taken from the windows: its repeats go with it
bool F12Pressed = false;

// While picking, the press is taken from the windows. Otherwise a press that the poll has
// already seen could reach the main window after picking stopped, and start it again.
LRESULT CALLBACK SeeF12(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && reinterpret_cast<const KBDLLHOOKSTRUCT*>(data)->vkCode == VK_F12) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (down && !Held && Armed) {
      F12Pressed = true;
      Swallowing = true;
    }
    const bool swallow = down && Swallowing;
    Held = down;
    if (!down) Swallowing = false;
    if (swallow) return 1;
  }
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
    const bool pressed = FHook ? std::exchange(F12Pressed, false) : (state & 1) != 0;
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
    Armed = true;
    FIgnoreHeld = (state & 0x8000) != 0;
  }

  void Release() override { Armed = false; }

 private:
  HHOOK FHook = nullptr;
  bool FIgnoreHeld = false;
};

}  // namespace

std::unique_ptr<IKeyLatch> MakeNativeKeyLatch() { return std::make_unique<TAsyncKeyLatch>(); }

}  // namespace hueglass
