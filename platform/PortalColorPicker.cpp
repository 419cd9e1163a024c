#include "platform/PortalColorPicker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "color/ColorTypes.h"

namespace hueglass {
namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

bool Component(double v, int& byte) {
  if (!std::isfinite(v)) return false;
  byte = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  return true;
}

// The answer's "color": a struct of three doubles.
bool ReadColor(const QVariant& value, TColor& color) {
  if (value.metaType() != QMetaType::fromType<QDBusArgument>()) return false;
  const QDBusArgument arg = value.value<QDBusArgument>();
  if (arg.currentSignature() != QLatin1String("(ddd)")) return false;
  double r = 0, g = 0, b = 0;
  arg.beginStructure();
  arg >> r >> g >> b;
  arg.endStructure();
  return PortalColor(r, g, b, color);
}

// The portal is missing, as opposed to present and failing.
bool NoPortal(const QDBusError& error) {
  switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod: return true;
    default: return false;
  }
}

QDBusConnection Bus(const QString& name) {
  return name.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(name);
}

}  // namespace

bool PortalColor(double r, double g, double b, TColor& color) {
  int red = 0, green = 0, blue = 0;
  if (!Component(r, red) || !Component(g, green) || !Component(b, blue)) return false;
  color = RGBColor(red, green, blue);
  return true;
}

TPortalColorPicker::TPortalColorPicker(QObject* parent, QString busName)
    : IColorPortal(parent), FBusName(std::move(busName)) {
  FTimer.setSingleShot(true);
  connect(&FTimer, &QTimer::timeout, this, &TPortalColorPicker::OnTimeout);
}

TPortalColorPicker::~TPortalColorPicker() {
  // Nobody is left to take the answer: let the desktop put its picker away.
  if (FAsking) CloseRequest();
  Unsubscribe();
}

void TPortalColorPicker::PickColor(const QString& parentWindow) {
  if (FBusy) return;
  FBusy = true;
  const unsigned request = ++FRequests;
  FReplied = false;
  QDBusConnection bus = Bus(FBusName);
  if (!bus.isConnected()) return Finish(TPortalResult::prNoPortal);

  // The portal answers on a path made of our unique name and our token. Listening there
  // before the call means an answer sent before the call's reply is not missed.
  const QString token = QStringLiteral("hueglass%1_%2")
                            .arg(request)
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  QString sender = bus.baseService();
  if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  FRequestPath = PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
  if (!Subscribe(FRequestPath)) return Finish(TPortalResult::prFailed);
  FAsking = true;

  QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, ScreenshotInterface,
                                                     QStringLiteral("PickColor"));
  call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
  auto* watcher =
      new QDBusPendingCallWatcher(bus.asyncCall(call, FTimeout + CallTimeoutMargin), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, request](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (FAbandoned.erase(request) > 0)
              CloseLateRequest(w);
            else if (request == FRequests && FAsking)
              OnReply(w);
          });
  FTimer.start(FTimeout);
}

void TPortalColorPicker::OnReply(QDBusPendingCallWatcher* watcher) {
  const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
  if (reply.isError())
    return Finish(NoPortal(reply.error()) ? TPortalResult::prNoPortal : TPortalResult::prFailed);
  FReplied = true;
  // A portal older than handle tokens answers on a path of its own choosing.
  const QString path = reply.value().path();
  if (path != FRequestPath) {
    FRequestPath = path;
    Unsubscribe();
    if (!Subscribe(path)) Finish(TPortalResult::prFailed);
  }
}

void TPortalColorPicker::OnResponse(uint response, const QVariantMap& results) {
  if (!FAsking) return;
  switch (response) {
    case 0: {
      TColor color = 0;
      if (ReadColor(results.value(QStringLiteral("color")), color))
        Finish(TPortalResult::prPicked, color);
      else
        Finish(TPortalResult::prFailed);
      break;
    }
    case 1: Finish(TPortalResult::prCancelled); break;
    default:  // 2: the interaction ended another way; later codes alike
      Finish(TPortalResult::prFailed);
  }
}

// The request object may not exist yet when the reply is late: its reply closes it then.
void TPortalColorPicker::OnTimeout() {
  if (!FAsking) return;
  CloseRequest();
  if (!FReplied) FAbandoned.insert(FRequests);
  Finish(TPortalResult::prNoAnswer);
}

bool TPortalColorPicker::Subscribe(const QString& path) {
  if (!Bus(FBusName).connect(PortalService, path, RequestInterface, QStringLiteral("Response"),
                             this, SLOT(OnResponse(uint, QVariantMap))))
    return false;
  FSubscribedPath = path;
  return true;
}

void TPortalColorPicker::Unsubscribe() {
  if (FSubscribedPath.isEmpty()) return;
  Bus(FBusName).disconnect(PortalService, FSubscribedPath, RequestInterface,
                           QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
  FSubscribedPath.clear();
}

void TPortalColorPicker::CloseRequest() {
  QDBusConnection bus = Bus(FBusName);
  if (FRequestPath.isEmpty() || !bus.isConnected()) return;
  bus.send(QDBusMessage::createMethodCall(PortalService, FRequestPath, RequestInterface,
                                          QStringLiteral("Close")));
}

void TPortalColorPicker::CloseLateRequest(QDBusPendingCallWatcher* watcher) {
  const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
  QDBusConnection bus = Bus(FBusName);
  if (reply.isError() || !bus.isConnected()) return;
  bus.send(QDBusMessage::createMethodCall(PortalService, reply.value().path(), RequestInterface,
                                          QStringLiteral("Close")));
}

void TPortalColorPicker::Finish(TPortalResult result, TColor color) {
  FAsking = false;
  FTimer.stop();
  Unsubscribe();
  // Busy until Finished is out, so a click in between cannot start a second request.
  QMetaObject::invokeMethod(
      this,
      [this, result, color] {
        FBusy = false;
        emit Finished(result, color);
      },
      Qt::QueuedConnection);
}

}  // namespace hueglass
