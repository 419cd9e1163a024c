#include "ui/picking/PickingSession.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "color/AreaAverage.h"
#include "color/ScreenProfile.h"
#include "platform/DevicePixels.h"
#include "platform/ScreenSampler.h"
#include "platform/TextDomain.h"
#include "platform/Translation.h"
#include "ui/widgets/Loupe.h"
#include "ui/widgets/Placement.h"

namespace hueglass {

QString AreaSizeText(int size) {
  if (size <= 1) return Tr("1 pixel");
  return Tr("%1 × %1 pixels").arg(size);
}

TPickingSession::TPickingSession(QWidget* window)
    : QObject(window),
      FWindow(window),
      FTimer(new QTimer(this)),
      FLoupe(new TLoupe(window)),
      FConverter(std::make_unique<TScreenColorConverter>()) {
  setObjectName(QStringLiteral("PickingSession"));
  FTimer->setObjectName(QStringLiteral("timer"));
  FTimer->setInterval(Interval);
  // Connected before the owner's tick: the owner's tick finds the grabs in place.
  connect(FTimer, &QTimer::timeout, this, [this] {
    if (!FGrabbed) Grab();
  });
  FLoupe->setObjectName(QStringLiteral("Loupe"));
  FLoupe->setWindowTitle(QString::fromUtf8(N_("Loupe")));  // for assistive tools only
}

TPickingSession::~TPickingSession() = default;

bool TPickingSession::Active() const { return FTimer->isActive(); }

void TPickingSession::SetSize(int size) {
  if (!IsAreaSize(size) || size == FSize) return;
  FSize = size;
  if (Active()) ShowLoupe();
}

bool TPickingSession::StepSize(int step) {
  const int size = step > 0 ? LargerAreaSize(FSize) : SmallerAreaSize(FSize);
  if (size == FSize) return false;
  SetSize(size);
  return true;
}

void TPickingSession::Start() {
  FTimer->start();
  Grab();
  FWindow->setCursor(Qt::CrossCursor);
  FPos = ScreenSampler().CursorPos();
  ShowLoupe();
}

void TPickingSession::Stop() {
  FTimer->stop();
  FWindow->unsetCursor();
  FWindow->releaseMouse();
  FWindow->releaseKeyboard();
  FGrabbed = false;
  FLoupe->hide();
}

// Pointer movements and clicks outside the window keep reaching it, and so do the keys
// while another window is active. X refuses a grab for a window not yet mapped.
void TPickingSession::Grab() {
  const QWindow* handle = FWindow->windowHandle();
  if (handle == nullptr || !handle->isExposed()) return;
  FWindow->grabMouse(Qt::CrossCursor);
  FWindow->grabKeyboard();
  FGrabbed = true;
}

namespace {

TRGB8 RGBOf(TColor c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }
QString U(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The square of `size` centred on `devicePos`, averaged; pixels on no screen left out.
// One pixel is read as one pixel, as it always was.
TColor ScreenNumbers(IScreenSampler& sampler, QPoint devicePos, int size) {
  if (size <= 1) return sampler.PixelAt(devicePos) & 0xFFFFFF;
  const QImage area =
      sampler.GrabArea(QRect(devicePos - QPoint(size / 2, size / 2), QSize(size, size)))
          .convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(size * size));
  for (int y = 0; y < area.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(area.constScanLine(y));
    pixels.insert(pixels.end(), row, row + area.width());
  }
  const std::optional<TRGB8> average = AverageInLinearLight(pixels);
  if (!average) return clWhite;  // as a failed read of one pixel
  return RGBColor(average->R, average->G, average->B);
}

}  // namespace

TColor TPickingSession::ReadColor() {
  IScreenSampler& sampler = ScreenSampler();
  const QPoint pos = sampler.CursorPos();
  FPos = pos;
  KeepLoupeOff(pos);
  const TColor screen = ScreenNumbers(sampler, pos, FSize);
  const std::vector<unsigned char> profile = sampler.ScreenProfile(pos);
  const TScreenConversion converted = FConverter->Convert(RGBOf(screen), profile);
  FReading.Valid = true;
  FReadAt = pos;
  FReading.Screen = screen;
  FReading.Color = RGBColor(converted.Color.R, converted.Color.G, converted.Color.B);
  FReading.Size = FSize;
  FReading.Profile = converted.State;
  FReading.ProfileName = converted.Profile ? U(converted.Profile->Description()) : QString();
  FReading.Problem = U(converted.Problem);
  FReading.FirstProblem = converted.FirstProblem;
  return FReading.Color;
}

TColor TPickingSession::Sample() {
  const TColor color = ReadColor();
  ShowLoupe();
  return color;
}

void TPickingSession::MovePointerBy(QPoint delta) {
  IScreenSampler& sampler = ScreenSampler();
  sampler.MovePointer(sampler.CursorPos() + delta);
}

QRect TPickingSession::LookedAt(QPoint devicePos) const { return TLoupe::Area(devicePos, FSize); }

// Beside the pointer, on the pointer's screen, clear of the pixels it shows.
void TPickingSession::PlaceLoupe() {
  const QPoint pointer = DeviceToLogical(FPos);
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // Clear of the whole view, which is wider than the gap for the larger areas.
  const int gap = std::max(TLoupe::Gap, TLoupe::SpanFor(FSize) / 2 + 2);
  const QPoint topLeft = PlaceBeside(pointer, FLoupe->size(), screen->geometry(), gap);
  if (FLoupe->pos() != topLeft) FLoupe->move(topLeft);
}

// Where the pointer has run under the loupe since the last tick, the loupe moves away
// before the pixels are read. The move and the read go to the X server in this order on
// one connection (ScreenSampler), so the read sees the screen without the loupe.
void TPickingSession::KeepLoupeOff(QPoint devicePos) {
  if (!FLoupe->isVisible()) return;
  if (!LogicalToDevice(FLoupe->geometry()).intersects(LookedAt(devicePos))) return;
  PlaceLoupe();
}

void TPickingSession::ShowLoupe() {
  if (!Active()) return;
  PlaceLoupe();
  FLoupe->SetView(
      ScreenSampler().GrabArea(TLoupe::Area(FPos, FSize)), FPos, FSize,
      FReading.Valid && FReadAt == FPos && FReading.Size == FSize ? FReading.Color : clNone);
  if (!FLoupe->isVisible()) FLoupe->show();
}

}  // namespace hueglass
