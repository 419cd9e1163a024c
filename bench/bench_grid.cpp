// Painting one screenful of the palette grid for a palette of 65,536 colors, offscreen,
// through the real main window (absolute time per repaint; one frame is 16 ms).
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QScrollBar>
#include <cstdlib>
#include <memory>

#include "Fixtures.h"
#include "Summary.h"
#include "platform/ExeDir.h"
#include "ui/widgets/DrawGrid.h"
#include "ui/main/MainForm.h"

namespace {

using hueglass::TMainForm;

constexpr int kColors = 65536;

// The main window started the way the program starts it, from a folder whose palettes/
// holds big.gpl, with that palette selected.
struct TBigPaletteWindow {
  hueglass::bench::TTempExeDir Dir;
  std::unique_ptr<TMainForm> Form;

  TBigPaletteWindow() {
    Dir.WriteFile("palettes/big.gpl", hueglass::bench::PaletteText(kColors, 16));
    hueglass::ExeDir = Dir.Path();
    hueglass::ExeFileName = "hueglass";
    hueglass::ExeBaseName = "hueglass";
    // Only this folder's palettes: none of the machine's or the user's.
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
      qputenv(name, QByteArray::fromStdString(Dir.Path() + "xdg/" + name));
    Form = std::make_unique<TMainForm>();
    Form->FormCreate();
    Form->FinishLoading();
    const int big = Form->cbbColorPalettes->findText(QStringLiteral("Generated 65536"));
    if (big < 0) std::abort();
    Form->cbbColorPalettes->setCurrentIndex(big);
    Form->cbbColorPalettesChange();
    Form->show();
    QApplication::processEvents();
  }
};

void Repaint(benchmark::State& state, TBigPaletteWindow& w, bool middle) {
  hueglass::TDrawGrid* grid = w.Form->gridColors;
  grid->SetTopRow(middle ? grid->RowCount() / 2 : 0);
  for (auto _ : state) {
    QPixmap pixmap = grid->viewport()->grab();
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
  state.counters["rows"] = grid->RowCount();
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  auto window = std::make_unique<TBigPaletteWindow>();
  hueglass::bench::TSummary summary;
  benchmark::RegisterBenchmark("GridRepaint/Top",
                               [&](benchmark::State& s) { Repaint(s, *window, false); })
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("GridRepaint/Middle",
                               [&](benchmark::State& s) { Repaint(s, *window, true); })
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  // "Far under one frame": a tenth of it.
  summary.AddAbsolute("GridRepaint/Top", 16e-3 / 10);
  summary.AddAbsolute("GridRepaint/Middle", 16e-3 / 10);
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  window.reset();
  return 0;
}
