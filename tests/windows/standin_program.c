/* A stand-in for Hueglass.exe in the installer's test: a main window of Qt's class and the
   program's title that closes on WM_CLOSE, as the program does; with --hold it stays, as a
   hueglass command that has no such window does. */
#include <string.h>
#include <windows.h>

static int hold;

static LRESULT CALLBACK Window(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLOSE) {
    if (!hold) DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
  (void)previous;
  hold = strstr(line, "--hold") != NULL;
  WNDCLASSW c = {0};
  c.lpfnWndProc = Window;
  c.hInstance = instance;
  c.lpszClassName = L"" STANDIN_CLASS;
  RegisterClassW(&c);
  HWND window = CreateWindowW(c.lpszClassName, hold ? L"" : L"Hueglass", WS_OVERLAPPEDWINDOW, 0, 0,
                              200, 100, NULL, NULL, instance, NULL);
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
