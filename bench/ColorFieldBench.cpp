// GenerateColors for the colors window's two fields, in absolute time per call.
#include "Benchmarks.h"
#include "richcolorbox/ColorField.h"

namespace hueglass::bench {

namespace {

// One frame, in seconds. Each benchmark's bound in the summary is a tenth of it, 1.6 ms.
constexpr double kFrame = 16e-3;

// The two fields differ in shape: a 64 x 64 matrix of 4 x 4 cells, and one column of 256 rows each
// 32 x 1.
void Generate(benchmark::State& state, int cols, int rows, int cellWidth, int cellHeight,
              TColorMode mode) {
  TColorField field;
  field.ColCount = cols;
  field.RowCount = rows;
  field.DefaultColWidth = cellWidth;
  field.DefaultRowHeight = cellHeight;
  TColor c = 0;
  for (auto _ : state) {
    field.GenerateColors(c, TColorBase::cbR, mode);
    // Each iteration starts from a new base color kept within 24 bits. For example, 0xFFFFFF +
    // 0x010203 = 0x1010202 is masked to 0x010202.
    c = (c + 0x010203) & 0xFFFFFF;
    // Touches the generated colors so the work of the call is kept.
    benchmark::DoNotOptimize(field.Palette->Colors().data());
  }
}

}  // namespace

void RegisterColorFieldBenchmarks(TSummary& summary) {
  benchmark::RegisterBenchmark("GenerateColors/Matrix64x64", [](benchmark::State& s) {
    Generate(s, 64, 64, 4, 4, TColorMode::cmMatrix);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("GenerateColors/Band256", [](benchmark::State& s) {
    Generate(s, 1, 256, 32, 1, TColorMode::cmBand);
  })->Unit(benchmark::kMicrosecond);
  // "Far under one frame": a tenth of it.
  summary.AddAbsolute("GenerateColors/Matrix64x64", kFrame / 10);
  summary.AddAbsolute("GenerateColors/Band256", kFrame / 10);
}

}  // namespace hueglass::bench
