// Where the main window opens: where it was closed, on a screen that still shows it, else
// at its designed place; moved the least for the whole window to fit the screen's available
// area there (at a scale factor of 2 a 1600 x 1000 screen is 800 x 500 device-independent
// pixels).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>

#include "ui/main/MainForm.h"
#include "ui/widgets/Placement.h"

namespace hueglass {

namespace {

constexpr const char* kPlaceKey = "Window/Position";

}  // namespace

// The window's few settings of its own (its place, the load problems told) beside Favourites,
// so that a portable folder keeps its own, in QSettings' INI form.
QString TMainForm::SettingsFile() const {
  if (!FLibrary) return QString();
  const QString favourites = QString::fromUtf8(FLibrary->Favourites().Path());
  return QFileInfo(favourites).dir().filePath(QStringLiteral("window.ini"));
}

void TMainForm::PlaceOnScreen() {
  const bool first = !FPlaceRead;
  if (first) {
    FPlaceRead = true;
    const QString file = SettingsFile();
    if (!file.isEmpty() && QFileInfo::exists(file)) {
      const QVariant kept = QSettings(file, QSettings::IniFormat).value(kPlaceKey);
      if (kept.canConvert<QPoint>()) FKeptPlace = kept.toPoint();
    }
    // A screen gone since (a monitor unplugged): the designed place again.
    const QRect there(FKeptPlace.value_or(QPoint(DesignLeft, DesignTop)), frameGeometry().size());
    bool shown = false;
    for (const QScreen* screen : QGuiApplication::screens())
      shown = shown || screen->availableGeometry().intersects(there);
    if (FKeptPlace && shown) move(*FKeptPlace);
  }
  QScreen* screen = QGuiApplication::screenAt(pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    // Before the first show the frame is not known yet; then the client area must fit.
    const QRect frame = frameGeometry();
    const QPoint fitted = FitInside(frame, screen->availableGeometry());
    if (fitted != frame.topLeft()) move(fitted);
  }
  // Where it opened: closed there again, nothing is written.
  if (first) FKeptPlace = pos();
}

// Written only when the window was moved: an untouched copy writes nothing at exit.
void TMainForm::KeepPlace() {
  const QString file = SettingsFile();
  if (file.isEmpty() || !isVisible() || FKeptPlace == pos()) return;
  QSettings settings(file, QSettings::IniFormat);
  settings.setValue(kPlaceKey, pos());
  settings.sync();
  FKeptPlace = pos();
}

void TMainForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    PlaceOnScreen();
    HoldLoadForFirstPaint();
  }
  QWidget::showEvent(event);
}

}  // namespace hueglass
