// A main window started the way the program starts it, in a temporary executable folder
// whose palette files the test writes first.
#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <QTest>
#include <memory>
#include <string>

#include "color/GIMPColor.h"
#include "platform/ExeDir.h"
#include "support/Pixels.h"
#include "ui/main/MainForm.h"

namespace hueglass::test {

// "GIMP Palette" text with the given header lines and colors ("r g b name" lines).
inline QByteArray PaletteText(const QByteArray& name, int columns, const QList<QByteArray>& lines) {
  QByteArray text = "GIMP Palette\nName: " + name + "\n";
  if (columns != 0) text += "Columns: " + QByteArray::number(columns) + "\n";
  text += "#\n";
  for (const QByteArray& line : lines) text += line + "\n";
  return text;
}

// `count` distinct colors named "c0", "c1", ...
inline QList<QByteArray> Colors(int count) {
  QList<QByteArray> lines;
  for (int i = 0; i < count; ++i)
    lines << QByteArray::number(i % 256) + " " + QByteArray::number(i / 256) + " 7 c" +
                 QByteArray::number(i);
  return lines;
}

class TExeFolder {
 public:
  // The user's and the system's palette folders are the test's own (empty) ones, so that
  // no palette installed on the machine reaches the chooser.
  TExeFolder() {
    QDir(FDir.path()).mkpath(QStringLiteral("palettes"));
    QDir(FDir.path()).mkpath(QStringLiteral("xdg"));
    qputenv("XDG_DATA_DIRS", Path(QStringLiteral("xdg/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("xdg/config")).toUtf8());
    qputenv("XDG_DATA_HOME", Path(QStringLiteral("xdg/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", Path(QStringLiteral("xdg/cache")).toUtf8());
  }
  std::string Dir() const { return FDir.path().toStdString() + "/"; }
  QString Path(const QString& name) const { return FDir.path() + "/" + name; }

  void Write(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(name));
    f.write(bytes);
  }
  void WritePalette(const QString& file, const QByteArray& bytes) const {
    Write(QStringLiteral("palettes/") + file, bytes);
  }
  QByteArray Read(const QString& name) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }

  // Makes this folder the executable's folder, then builds and creates the window, its
  // library read to the end.
  std::unique_ptr<TMainForm> Start() const {
    auto form = StartLoading();
    form->FinishLoading();
    return form;
  }
  // The same, as the program starts: the palettes after Favourites are still to be read,
  // from the event loop (or the test's calls of timerLoaderTimer), `slice` at a time.
  std::unique_ptr<TMainForm> StartLoading(
      std::chrono::nanoseconds slice = std::chrono::milliseconds(5)) const {
    ExeDir = Dir();
    ExeFileName = "hueglass";
    ExeBaseName = "hueglass";
    auto form = std::make_unique<TMainForm>();
    form->LoadSlice = slice;
    form->FormCreate();
    return form;
  }

 private:
  QTemporaryDir FDir;
};

}  // namespace hueglass::test
