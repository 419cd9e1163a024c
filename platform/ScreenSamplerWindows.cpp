// The screen sampler on Windows: the pointer and the pixels from the desktop's device
// context. The program is per-monitor DPI aware (Qt makes it so), so both are in device
// pixels on every monitor.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/NativeServices.h"

namespace hueglass {
namespace {

class TWindowsScreenSampler : public IScreenSampler {
 public:
  QPoint CursorPos() override {
    POINT p{};
    if (!::GetCursorPos(&p)) return {};
    return {p.x, p.y};
  }

  TColor PixelAt(const QPoint& devicePos) override {
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) return clWhite;
    const COLORREF c = ::GetPixel(screen, devicePos.x(), devicePos.y());
    ::ReleaseDC(nullptr, screen);
    // Both are $00BBGGRR; CLR_INVALID is a point outside every monitor.
    return c == CLR_INVALID ? clWhite : static_cast<TColor>(c & 0xFFFFFF);
  }

  // One copy of the whole area instead of a call per pixel; what lies on no monitor stays
  // transparent.
  QImage GrabArea(const QRect& area) override {
    QImage result(area.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    if (area.isEmpty()) return result;
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) return result;
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.width();
    info.bmiHeader.biHeight = -area.height();  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
      const HGDIOBJ old = ::SelectObject(memory, bitmap);
      if (::BitBlt(memory, 0, 0, area.width(), area.height(), screen, area.x(), area.y(),
                   SRCCOPY | CAPTUREBLT)) {
        ::GdiFlush();
        const RECT desktop{
            ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
            ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
            ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        const auto* rows = static_cast<const std::uint32_t*>(bits);
        for (int y = 0; y < area.height(); ++y)
          for (int x = 0; x < area.width(); ++x) {
            const POINT at{area.x() + x, area.y() + y};
            if (at.x < desktop.left || at.x >= desktop.right || at.y < desktop.top ||
                at.y >= desktop.bottom || ::MonitorFromPoint(at, MONITOR_DEFAULTTONULL) == nullptr)
              continue;
            // A DIB's 32-bit pixel is 0x00RRGGBB, as a QRgb without alpha.
            result.setPixel(x, y, rows[y * area.width() + x] | 0xFF000000u);
          }
      }
      ::SelectObject(memory, old);
    }
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return result;
  }

  bool MovePointer(const QPoint& devicePos) override {
    return ::SetCursorPos(devicePos.x(), devicePos.y()) != 0;
  }

  // The profile the system's color management gives the monitor under the point. The file
  // is read again only when the monitor's profile is another file.
  std::vector<unsigned char> ScreenProfile(const QPoint& devicePos) override {
    const HMONITOR monitor =
        ::MonitorFromPoint(POINT{devicePos.x(), devicePos.y()}, MONITOR_DEFAULTTONEAREST);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return {};
    const HDC dc = ::CreateDCW(L"DISPLAY", info.szDevice, nullptr, nullptr);
    if (dc == nullptr) return {};
    wchar_t path[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    const BOOL found = ::GetICMProfileW(dc, &size, path);
    ::DeleteDC(dc);
    if (!found) return {};
    if (FPath == path) return FBytes;
    FPath = path;
    FBytes.clear();
    if (FILE* file = ::_wfopen(path, L"rb")) {
      unsigned char buffer[65536];
      std::size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && FBytes.size() < (64u << 20))
        FBytes.insert(FBytes.end(), buffer, buffer + n);
      std::fclose(file);
    }
    // A file that cannot be read stays an unreadable profile, not an absent one.
    if (FBytes.empty()) FBytes.push_back(0);
    return FBytes;
  }

 private:
  std::wstring FPath;
  std::vector<unsigned char> FBytes;
};

}  // namespace

std::unique_ptr<IScreenSampler> MakeNativeScreenSampler() {
  return std::make_unique<TWindowsScreenSampler>();
}

}  // namespace hueglass
