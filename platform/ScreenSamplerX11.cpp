/*
 * Reads the pointer, the pixels and the monitors' ICC profiles from the X server itself, over the
 * xcb connection that Qt already has. MakeX11ScreenSampler borrows that connection, and Open finds
 * the root window of the display's screen and the pixel layout of its root visual. GrabArea
 * fetches a Z-pixmap image of the area clipped to the root, then decodes it row by row with
 * XRowBytes and pixel by pixel with XPixel. ScreenProfile reads properties of the root window and
 * caches the interned atom of each monitor. The sampler never disconnects the borrowed connection.
 */
#include "platform/ScreenSamplerX11.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <xcb/xcb.h>

#include "platform/DevicePixels.h"

namespace hueglass {

// The row's bits are rounded up to the pad and then turned into bytes: 5 pixels at 24 bits are 120
// bits, padded to 128, which gives 16 bytes.
int XRowBytes(const TXPixelFormat& format, int width) {
  // A pad of 0 falls back to 8 bits, which avoids a division by zero.
  const int pad = format.ScanlinePad > 0 ? format.ScanlinePad : 8;
  const int bits = width * format.BitsPerPixel;
  return (bits + pad - 1) / pad * pad / 8;
}

namespace {

// A channel under `mask`, scaled to 0..255.
int Channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t v = (value & mask) >> shift;
  // A channel of eight bits or more keeps its top eight: a 10-bit value of 1023, shifted right by
  // 2, gives 255.
  if (bits >= 8) return static_cast<int>(v >> (bits - 8));
  const std::uint32_t max = (1u << bits) - 1;
  // A narrower channel is scaled with rounding: a 5-bit value of 16 gives (16*255+15)/31 = 4095/31
  // = 132.
  return static_cast<int>((v * 255 + max / 2) / max);
}

}  // namespace

QRgb XPixel(const unsigned char* row, int x, const TXPixelFormat& format) {
  // Only whole bytes per pixel reach this point, because Open rejects every other format.
  const int bytes = format.BitsPerPixel / 8;
  const unsigned char* p = row + x * bytes;
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    // MSB-first takes the bytes in order; LSB-first starts from the last byte, so the bytes 11 22
    // 33 44 (hex) give 0x44332211.
    const int index = format.MSBFirst ? i : bytes - 1 - i;
    value = (value << 8) | p[index];
  }
  return qRgb(Channel(value, format.RedMask), Channel(value, format.GreenMask),
              Channel(value, format.BlueMask));
}

namespace {

template <class T>
struct TFreeReply {
  // xcb replies are allocated with malloc and must be released with free; TReply does that on
  // every return path.
  void operator()(T* reply) const { std::free(reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFreeReply<T>>;

// Qt's own connection to the X server, so that our requests keep their order with Qt's: a
// loupe moved off the pixels to read is off them when the server reads them.
class TX11ScreenSampler : public IScreenSampler {
 public:
  // Returning false leaves the sampler unusable, and MakeX11ScreenSampler then discards it.
  bool Open(xcb_connection_t* connection) {
    FConnection = connection;
    if (xcb_connection_has_error(FConnection) != 0) return false;
    // The screen of $DISPLAY, as Qt chose it.
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    // A display name that cannot be parsed means screen 0.
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber) == 0) screenNumber = 0;
    // The parse allocates the host name, which is freed here because only the screen number is
    // used.
    std::free(host);
    const xcb_setup_t* setup = xcb_get_setup(FConnection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // Having fewer roots than the screen number makes Open fail.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return false;
    const xcb_screen_t* screen = screens.data;
    FRoot = screen->root;
    FWidth = screen->width_in_pixels;
    FHeight = screen->height_in_pixels;

    const xcb_visualtype_t* visual = nullptr;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0 && !visual;
         xcb_depth_next(&depths)) {
      // Only the depth that equals the root depth can hold the root visual.
      if (depths.data->depth != screen->root_depth) continue;
      for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem > 0; xcb_visualtype_next(&v))
        if (v.data->visual_id == screen->root_visual) {
          visual = v.data;
          break;
        }
    }
    // XPixel can decode only visuals that have a mask for each channel, so a palette-based root is
    // refused.
    if (visual == nullptr || (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                              visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR))
      return false;
    FFormat.RedMask = visual->red_mask;
    FFormat.GreenMask = visual->green_mask;
    FFormat.BlueMask = visual->blue_mask;
    // This byte order comes from the server setup and applies to the image data of every reply.
    FFormat.MSBFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    bool found = false;
    // If several formats share the root depth, the last one listed is used.
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f))
      if (f.data->depth == screen->root_depth) {
        FFormat.BitsPerPixel = f.data->bits_per_pixel;
        FFormat.ScanlinePad = f.data->scanline_pad;
        found = true;
      }
    // Only pixels of 8, 16, 24 or 32 bits can be read byte-wise by XPixel.
    return found && FFormat.BitsPerPixel % 8 == 0 && FFormat.BitsPerPixel <= 32;
  }

  QPoint CursorPos() override {
    xcb_generic_error_t* error = nullptr;
    TReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(FConnection, xcb_query_pointer(FConnection, FRoot), &error));
    std::free(error);
    // A failed query returns the last known position, which is (0,0) before the first success.
    if (!reply) return FLastPos;
    FLastPos = QPoint(reply->root_x, reply->root_y);
    return FLastPos;
  }

  TColor PixelAt(const QPoint& devicePos) override {
    // The 1 by 1 grab is transparent when the point is off the root or when the request failed.
    const QImage image = GrabArea(QRect(devicePos, QSize(1, 1)));
    const QRgb p = image.pixel(0, 0);
    if (qAlpha(p) == 0) return clWhite;
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
  }

  QImage GrabArea(const QRect& area) override {
    QImage result(area.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    // The server refuses a rectangle that leaves the root window.
    const QRect part = area & RootRect();
    if (part.isEmpty()) return result;
    xcb_generic_error_t* error = nullptr;
    // The plane mask ~0u asks for every plane of each pixel.
    TReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        FConnection,
        xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot,
                      static_cast<std::int16_t>(part.x()), static_cast<std::int16_t>(part.y()),
                      static_cast<std::uint16_t>(part.width()),
                      static_cast<std::uint16_t>(part.height()), ~0u),
        &error));
    std::free(error);
    if (!reply) return result;
    const int stride = XRowBytes(FFormat, part.width());
    // The reply must hold every padded row before any row is read: 3 rows of 5 pixels at 24 bits
    // need 48 bytes.
    if (xcb_get_image_data_length(reply.get()) < stride * part.height()) return result;
    const unsigned char* data = xcb_get_image_data(reply.get());
    for (int y = 0; y < part.height(); ++y) {
      const unsigned char* row = data + y * stride;
      // The offset places the clipped part inside the result: with an area starting at x = -5
      // clipped to 0, reply column 0 lands on result column 5.
      for (int x = 0; x < part.width(); ++x)
        result.setPixel(part.x() - area.x() + x, part.y() - area.y() + y, XPixel(row, x, FFormat));
    }
    return result;
  }

  bool MovePointer(const QPoint& devicePos) override {
    const QRect root = RootRect();
    // The position is clamped to the root: an x of 5000 on a root 3840 pixels wide becomes 3839.
    const int x = std::clamp(devicePos.x(), root.left(), root.right());
    const int y = std::clamp(devicePos.y(), root.top(), root.bottom());
    // With no source window, the warp is absolute in root coordinates.
    xcb_warp_pointer(FConnection, XCB_NONE, FRoot, 0, 0, 0, 0, static_cast<std::int16_t>(x),
                     static_cast<std::int16_t>(y));
    // The flush sends the request without waiting for any reply; a positive return means the
    // request was sent.
    return xcb_flush(FConnection) > 0;
  }

  // The freedesktop "ICC Profiles in X" convention: `_ICC_PROFILE` on the root window for
  // the first monitor (and any without a profile of its own), `_ICC_PROFILE_<n>` for the
  // n-th; the bytes of the profile, format 8. Monitors are counted as Qt lists them, the
  // primary first, as Xinerama numbers them.
  std::vector<unsigned char> ScreenProfile(const QPoint& devicePos) override {
    // Monitor 0 is used when no listed screen contains the point.
    int monitor = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
      if (DeviceGeometry(screens[i]->geometry(), screens[i]->devicePixelRatio())
              .contains(devicePos)) {
        monitor = i;
        break;
      }
    // Monitor 0, and any monitor without its own property, read _ICC_PROFILE.
    if (monitor > 0) {
      std::vector<unsigned char> own = RootProperty(ProfileAtom(monitor));
      if (!own.empty()) return own;
    }
    return RootProperty(ProfileAtom(0));
  }

 private:
  // A profile is a few kilobytes; one with large tables a few megabytes.
  static constexpr std::uint32_t MaxProfileBytes = 64u << 20;

  xcb_atom_t ProfileAtom(int monitor) {
    // The cache grows with XCB_ATOM_NONE entries, so an atom that was never asked for, or whose
    // intern failed, is tried again at the next call.
    if (static_cast<std::size_t>(monitor) >= FProfileAtoms.size())
      FProfileAtoms.resize(static_cast<std::size_t>(monitor) + 1, XCB_ATOM_NONE);
    xcb_atom_t& atom = FProfileAtoms[static_cast<std::size_t>(monitor)];
    if (atom != XCB_ATOM_NONE) return atom;
    const std::string name =
        monitor == 0 ? std::string("_ICC_PROFILE") : "_ICC_PROFILE_" + std::to_string(monitor);
    xcb_generic_error_t* error = nullptr;
    TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        FConnection,
        xcb_intern_atom(FConnection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        &error));
    std::free(error);
    if (reply) atom = reply->atom;
    return atom;
  }

  std::vector<unsigned char> RootProperty(xcb_atom_t atom) {
    if (atom == XCB_ATOM_NONE) return {};
    xcb_generic_error_t* error = nullptr;
    TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(FConnection,
                               xcb_get_property(FConnection, 0, FRoot, atom,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, MaxProfileBytes / 4),
                               &error));
    std::free(error);
    // A missing property comes back with format 0 and so gives an empty profile.
    if (!reply || reply->format != 8) return {};
    const auto* data = static_cast<const unsigned char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    if (length <= 0) return {};
    return {data, data + length};
  }

  // The root window grows and shrinks with the monitors (RandR); Qt follows that, the
  // connection's setup data does not.
  QRect RootRect() const {
    QRect root;
    for (const QScreen* screen : QGuiApplication::screens())
      root |= DeviceGeometry(screen->geometry(), screen->devicePixelRatio());
    // When Qt lists no screens, the root size from the connection setup is used instead.
    return root.isEmpty() ? QRect(0, 0, FWidth, FHeight) : root;
  }

  xcb_connection_t* FConnection = nullptr;
  xcb_window_t FRoot = 0;
  int FWidth = 0;
  int FHeight = 0;
  TXPixelFormat FFormat;
  // Holds the position that CursorPos falls back to when a query fails.
  QPoint FLastPos;
  std::vector<xcb_atom_t> FProfileAtoms;  // by monitor, interned when first asked
};

}  // namespace

std::unique_ptr<IScreenSampler> MakeX11ScreenSampler() {
  // nativeInterface returns null when Qt does not run on X11.
  const auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
  auto sampler = std::make_unique<TX11ScreenSampler>();
  // A failed Open gives nullptr, the same as having no X11 at all.
  if (!sampler->Open(x11->connection())) return nullptr;
  return sampler;
}

}  // namespace hueglass
