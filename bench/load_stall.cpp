// The longest the event loop goes without turning while long palette files are read: the
// library's load with a 64 MB one-line file in the palette folder, the colors of a chosen
// 53 MB palette (2,100,000 colors), a reload of the palette folder once a 64 MB file has
// appeared in it ("GIMP Palette" and a second line of 64 MB, which the header scan refuses
// at the line limit), the index built beside such files, and a hex typed whose nearest
// name is as long as a line may be. Measured from inside the loop: a 1 ms timer notes the
// longest gap between its ticks; the typing as the time its keys and the paint take. The
// baseline is the same probe over an idle loop for as long, in the same run. Reported as
// the iteration's (manual) time; the goal is 50 ms.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "Fixtures.h"
#include "Summary.h"
#include "color/PaletteLimits.h"
#include "platform/ExeDir.h"
#include "ui/main/MainForm.h"

namespace {

using hueglass::TMainForm;
using Clock = std::chrono::steady_clock;

constexpr int kBigColors = 2100000;

// Turns the event loop until `done` holds (or 60 s pass) and gives the longest gap between
// two ticks of a 1 ms timer meanwhile, in seconds.
double LongestGap(const std::function<bool()>& done) {
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  Clock::time_point last = Clock::now();
  Clock::duration longest{};
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, now - last);
    last = now;
  });
  tick.start();
  QElapsedTimer limit;
  limit.start();
  while (!done() && limit.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  longest = std::max(longest, Clock::now() - last);
  return std::chrono::duration<double>(longest).count();
}

struct TFolders {
  hueglass::bench::TTempExeDir OneLine;  // palettes/one-line.gpl: 64 MB of one line
  hueglass::bench::TTempExeDir Big;      // palettes/big.gpl: 53 MB, 2,100,000 colors
  // palettes/small.gpl; long-line.gpl: "GIMP Palette" and a second line of 64 MB, hard-
  // linked into palettes/ once the load is done.
  hueglass::bench::TTempExeDir Reload;
  // Other programs' palettes as LibreOffice and Scribus ship them, each read whole for its
  // header: 8 color tables of 1,000 colors (larger than LibreOffice's largest, 66 KB) and
  // 34 Scribus files of 700 CMYK colors (Scribus's largest holds 737), beside 100 GIMP ones.
  hueglass::bench::TTempExeDir Formats;
  // palettes/second-line.gpl: "GIMP Palette" and a color line of 64 MB (black, its name the
  // rest of the line); palettes/long-names.gpl: 64 MB of black colors whose names are as
  // long as a line may be.
  hueglass::bench::TTempExeDir SecondLine;
  hueglass::bench::TTempExeDir LongNames;
  TFolders() {
    for (int f = 0; f < 8; ++f) {
      std::string soc =
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ooo:color-table "
          "xmlns:ooo=\"http://openoffice.org/2004/office\" "
          "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\">\n";
      char line[128];
      for (int i = 0; i < 1000; ++i) {
        std::snprintf(line, sizeof line,
                      "  <draw:color draw:name=\"HLC %03d %02d\" draw:color=\"#%06x\"/>\n", i, f,
                      (i * 2654435761u) & 0xFFFFFF);
        soc += line;
      }
      Formats.WriteFile("palettes/table" + std::to_string(f) + ".soc",
                        soc + "</ooo:color-table>\n");
    }
    for (int f = 0; f < 34; ++f) {
      std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS Name=\"Kit " +
                        std::to_string(f) + "\">\n";
      char line[160];
      for (int i = 0; i < 700; ++i) {
        std::snprintf(line, sizeof line,
                      " <COLOR NAME=\"Kit %d %d\" SPACE=\"CMYK\" CMYK=\"#%08x\" C=\"%d\" M=\"%d\" "
                      "Y=\"%d\" K=\"%d\"/>\n",
                      f, i, i * 2654435761u, i % 101, (i * 7) % 101, (i * 13) % 101, (i * 3) % 101);
        xml += line;
      }
      Formats.WriteFile("palettes/kit" + std::to_string(f) + ".xml", xml + "</SCRIBUSCOLORS>\n");
    }
    for (int f = 0; f < 100; ++f)
      Formats.WriteFile("palettes/g" + std::to_string(f) + ".gpl",
                        hueglass::bench::PaletteText(250, 16));
    std::string line = "GIMP Palette";
    line.append((std::size_t{64} << 20) - line.size(), 'B');
    OneLine.WriteFile("palettes/one-line.gpl", line);
    Big.WriteFile("palettes/big.gpl", hueglass::bench::PaletteText(kBigColors, 16));
    Reload.WriteFile("palettes/small.gpl", hueglass::bench::PaletteText(100, 16));
    line[12] = '\n';
    Reload.WriteFile("long-line.gpl", line);
    SecondLine.WriteFile("palettes/second-line.gpl", line);
    std::string names = "GIMP Palette\n";
    const std::string color = "0 0 0 " + std::string(hueglass::MaxPaletteLineBytes - 6, 'B') + "\n";
    while (names.size() < (std::size_t{64} << 20)) names += color;
    LongNames.WriteFile("palettes/long-names.gpl", names);
  }
};

std::unique_ptr<TMainForm> StartIn(const hueglass::bench::TTempExeDir& dir) {
  hueglass::ExeDir = dir.Path();
  hueglass::ExeFileName = "hueglass";
  hueglass::ExeBaseName = "hueglass";
  // Only this folder's palettes: none of the machine's or the user's.
  for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, QByteArray::fromStdString(dir.Path() + "xdg/" + name));
  auto form = std::make_unique<TMainForm>();
  form->FormCreate();
  form->show();
  return form;
}

// The library's load, from the window's first paint until it is complete.
void LoadLibrary(benchmark::State& state, const hueglass::bench::TTempExeDir& dir) {
  for (auto _ : state) {
    auto form = StartIn(dir);
    TMainForm* f = form.get();
    state.SetIterationTime(LongestGap([f] { return !f->LibraryLoading(); }));
  }
}

// Choosing the 53 MB palette, until its colors show in the grid (the library's index is built
// on its own thread meanwhile).
void ChooseBig(benchmark::State& state, const hueglass::bench::TTempExeDir& dir) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = StartIn(dir);
    form->FinishLoading();
    const int big = form->cbbColorPalettes->findText(QStringLiteral("Generated 2100000"));
    if (big < 0) std::abort();
    QApplication::processEvents();
    state.ResumeTiming();
    TMainForm* f = form.get();
    QTimer::singleShot(0, f, [f, big] {
      f->cbbColorPalettes->setCurrentIndex(big);
      f->cbbColorPalettesChange();
    });
    state.SetIterationTime(LongestGap([f] {
      return f->Library().List().Palette(f->cbbColorPalettes->currentIndex()).Count() == kBigColors;
    }));
  }
}

// A reload of the palette folder, from the folder's change until the chooser is complete:
// the 64 MB long-line file has appeared in the folder since the load (hard-linked there, so
// no iteration writes 64 MB).
void ReloadWithLongLine(benchmark::State& state, const TFolders& folders) {
  namespace fs = std::filesystem;
  const fs::path from = folders.Reload.Path() + "long-line.gpl";
  const fs::path to = folders.Reload.PalettesDir() + "long-line.gpl";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(to);
    auto form = StartIn(folders.Reload);
    form->FinishLoading();
    fs::create_hard_link(from, to);
    QApplication::processEvents();
    state.ResumeTiming();
    TMainForm* f = form.get();
    bool begun = false;
    QTimer::singleShot(0, f, [f, &begun] {
      f->watchPaletteFoldersChange();
      begun = true;
    });
    // Complete once its headers are read; the long-line file is then a load problem.
    state.SetIterationTime(LongestGap([f, &begun] { return begun && !f->LibraryLoading(); }));
  }
  fs::remove(to);
}

// The details window's index of the library, built after the load, with the 53 MB palette
// in it: from the end of the load until the index is built.
void IndexBig(benchmark::State& state, const hueglass::bench::TTempExeDir& dir) {
  for (auto _ : state) {
    auto form = StartIn(dir);
    form->FinishLoading();
    TMainForm* f = form.get();
    state.SetIterationTime(LongestGap([f] { return f->LibraryIndex() != nullptr; }));
  }
}

// From the end of the load until the index is built, and then a hex typed whose nearest
// name is the file's long one: the keys and the paint that shows the color, in one turn of
// the loop.
void IndexAndType(benchmark::State& state, const hueglass::bench::TTempExeDir& dir) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = StartIn(dir);
    form->FinishLoading();
    TMainForm* f = form.get();
    const double indexGap = LongestGap([f] { return f->LibraryIndex() != nullptr; });
    QLineEdit* hex = f->edColorHex;
    hex->setFocus();
    QTest::keyClicks(hex, "#123456");
    f->repaint();
    state.ResumeTiming();
    QElapsedTimer typed;
    typed.start();
    hex->selectAll();
    QTest::keyClicks(hex, "#000000");
    f->repaint();
    const double typeSeconds = typed.nsecsElapsed() * 1e-9;
    state.SetIterationTime(std::max(indexGap, typeSeconds));
    state.counters["index_ms"] = indexGap * 1e3;
    state.counters["typed_ms"] = typeSeconds * 1e3;
  }
}

// The idle loop, for as long as the others take.
void Idle(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    state.SetIterationTime(LongestGap([&t] { return t.elapsed() >= 300; }));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  TFolders folders;
  hueglass::bench::TSummary summary;
  const auto each = [](benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
  };
  each(benchmark::RegisterBenchmark("LoadStall/Idle", [](benchmark::State& s) { Idle(s); }));
  each(benchmark::RegisterBenchmark("LoadStall/LibraryWithOneLine64MB",
                                    [&](benchmark::State& s) { LoadLibrary(s, folders.OneLine); }));
  each(benchmark::RegisterBenchmark("LoadStall/LibraryWithOtherFormats",
                                    [&](benchmark::State& s) { LoadLibrary(s, folders.Formats); }));
  each(benchmark::RegisterBenchmark("LoadStall/Choose53MB",
                                    [&](benchmark::State& s) { ChooseBig(s, folders.Big); }));
  each(benchmark::RegisterBenchmark("LoadStall/ReloadWithLongLine64MB",
                                    [&](benchmark::State& s) { ReloadWithLongLine(s, folders); }));
  each(benchmark::RegisterBenchmark("LoadStall/Index53MB",
                                    [&](benchmark::State& s) { IndexBig(s, folders.Big); }));
  each(benchmark::RegisterBenchmark(
      "LoadStall/IndexAndTypeSecondLine64MB",
      [&](benchmark::State& s) { IndexAndType(s, folders.SecondLine); }));
  each(benchmark::RegisterBenchmark(
      "LoadStall/IndexAndTypeLongNames64MB",
      [&](benchmark::State& s) { IndexAndType(s, folders.LongNames); }));
  summary.AddAbsolute("LoadStall/IndexAndTypeSecondLine64MB", 50e-3);
  summary.AddAbsolute("LoadStall/IndexAndTypeLongNames64MB", 50e-3);
  summary.AddAbsolute("LoadStall/LibraryWithOneLine64MB", 50e-3);
  summary.AddAbsolute("LoadStall/Index53MB", 50e-3);
  summary.AddAbsolute("LoadStall/LibraryWithOtherFormats", 50e-3);
  summary.AddAbsolute("LoadStall/Choose53MB", 50e-3);
  summary.AddAbsolute("LoadStall/ReloadWithLongLine64MB", 50e-3);
  summary.AddRatio("LoadStall/LibraryWithOneLine64MB", "LoadStall/Idle", 0);
  summary.AddRatio("LoadStall/Choose53MB", "LoadStall/Idle", 0);
  summary.AddRatio("LoadStall/ReloadWithLongLine64MB", "LoadStall/Idle", 0);
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
