// One color asked of the desktop portal (org.freedesktop.portal.Screenshot.PickColor), the
// way to pick on a Wayland desktop, where a program cannot read the screen itself.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <set>

#include "color/GIMPColor.h"
#include "platform/ColorPortal.h"

class QDBusPendingCallWatcher;

namespace hueglass {

// The portal's color, three components in 0-1, as a TColor: each rounded to the nearest of
// 0-255, out-of-range values clamped. False for a component that is not a finite number.
bool PortalColor(double r, double g, double b, TColor& color);

class TPortalColorPicker : public IColorPortal {
  Q_OBJECT

 public:
  static constexpr int DefaultTimeout = 60000;  // ms without an answer: the portal failed
  // The call's own timeout is this much longer, so that the program always gives up first
  // and closes the request.
  static constexpr int CallTimeoutMargin = 30000;  // ms

  // `busName` names a connection made with QDBusConnection::connectToBus; empty: the
  // session bus, connected at the first request.
  explicit TPortalColorPicker(QObject* parent = nullptr, QString busName = {});
  ~TPortalColorPicker() override;

  void SetTimeout(int ms) { FTimeout = ms; }
  int Timeout() const { return FTimeout; }
  bool Busy() const override { return FBusy; }
  void PickColor(const QString& parentWindow) override;
  // The object path the current (or last) request's answer arrives on.
  QString RequestPath() const { return FRequestPath; }

 private slots:
  void OnResponse(uint response, const QVariantMap& results);

 private:
  bool Subscribe(const QString& path);
  void Unsubscribe();
  void OnReply(QDBusPendingCallWatcher* watcher);
  void OnTimeout();
  void CloseRequest();
  void CloseLateRequest(QDBusPendingCallWatcher* watcher);
  // Ends the request now; Finished is emitted from the event loop.
  void Finish(TPortalResult result, TColor color = 0);

  QString FBusName;
  int FTimeout = DefaultTimeout;
  bool FBusy = false;      // from PickColor until Finished is out
  bool FAsking = false;    // subscribed and waiting for the answer
  unsigned FRequests = 0;  // for handle tokens, and to tell a stale reply from the current one
  bool FReplied = false;   // the call's reply (the request's path) has come
  // Requests given up before their call's reply came: the reply closes them.
  std::set<unsigned> FAbandoned;
  QString FRequestPath;
  QString FSubscribedPath;
  QTimer FTimer;
};

}  // namespace hueglass
