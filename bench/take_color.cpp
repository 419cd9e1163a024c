// Taking a color (the end of a pick) with a 500-entry History shown, through the real main
// window, offscreen: the color to the front, the oldest out, the grid redrawn and History
// saved at once (lock, read, merge, temporary file, fsync, rename). Wall time of the
// window's thread per take; the goal is 5 ms.
#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <memory>
#include <string>

#include "Fixtures.h"
#include "Summary.h"
#include "library/History.h"
#include "platform/ExeDir.h"
#include "ui/main/MainForm.h"

namespace {

using hueglass::TMainForm;

// A History.gpl of `n` colors, latest first, each named with a time as picks are.
std::string HistoryText(int n) {
  std::string text = "GIMP Palette\nName: History\n#\n";
  for (int i = 0; i < n; ++i)
    text += std::to_string(i % 256) + " " + std::to_string((i / 256) % 256) + " 7 2026-03-01 " +
            "10:" + (i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + "\n";
  return text;
}

struct THistoryWindow {
  hueglass::bench::TTempExeDir Dir;
  std::unique_ptr<TMainForm> Form;

  THistoryWindow() {
    Dir.WriteFile("History.gpl", HistoryText(hueglass::HistoryLimit));
    Dir.WriteFile("palettes/none.gpl", "GIMP Palette\nName: None\n#\n");
    hueglass::ExeDir = Dir.Path();
    hueglass::ExeFileName = "hueglass";
    hueglass::ExeBaseName = "hueglass";
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
      qputenv(name, QByteArray::fromStdString(Dir.Path() + "xdg/" + name));
    Form = std::make_unique<TMainForm>();
    Form->FormCreate();
    Form->FinishLoading();
    Form->cbbColorPalettes->setCurrentIndex(1);  // History
    Form->cbbColorPalettesChange();
    Form->show();
    QApplication::processEvents();
    if (Form->Library().History().Palette()->Count() != hueglass::HistoryLimit) std::abort();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  auto window = std::make_unique<THistoryWindow>();
  hueglass::bench::TSummary summary;
  hueglass::TColor next = 0x100000;  // colors not in the history: each take drops the oldest
  benchmark::RegisterBenchmark("TakeColor/History500",
                               [&](benchmark::State& state) {
                                 for (auto _ : state) window->Form->TakeIntoHistory(next++);
                                 state.counters["entries"] =
                                     window->Form->Library().History().Palette()->Count();
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  summary.AddAbsolute("TakeColor/History500", 5e-3);
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  window.reset();
  return 0;
}
