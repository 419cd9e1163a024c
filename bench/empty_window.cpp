// The yardstick for start-up: an empty Qt Widgets window of the main window's client size,
// shown the plain way. With --text it also shows one label, which shows what drawing any text
// at all (fontconfig, a font, its glyphs) adds to an empty window.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Empty window");
  window.setFixedSize(419, 353);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* label = new QLabel("Text", &window);
    label->move(8, 8);
  }
  window.show();
  return app.exec();
}
