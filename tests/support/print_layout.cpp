// Prints where the main window's controls are, as the shell tests that click them need it:
//   <objectName> <left> <top> <width> <height>
// in the window's device-independent pixels, relative to its client area; "MainForm" gives
// the window's own position and size, "gridCell" the grid's cell size with the left and top
// of its first cell. The window is built by the program's own code, so the scripts keep no
// copy of its coordinates.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "ui/main/MainForm.h"
#include "ui/widgets/DrawGrid.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  hueglass::TMainForm form;
  const auto print = [](const QString& name, QRect r) {
    std::printf("%s %d %d %d %d\n", name.toUtf8().constData(), r.left(), r.top(), r.width(),
                r.height());
  };
  print(QStringLiteral("MainForm"), form.geometry());
  for (QWidget* w : form.findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || w->isWindow()) continue;
    print(name, QRect(w->mapTo(&form, QPoint(0, 0)), w->size()));
  }
  if (auto* grid = form.findChild<hueglass::TDrawGrid*>(QStringLiteral("gridColors"))) {
    const QRect cell = grid->CellRect(0, 0);
    print(QStringLiteral("gridCell"),
          QRect(grid->viewport()->mapTo(&form, cell.topLeft()), cell.size()));
  }
  return 0;
}
