// The work of one picking tick beyond reading the screen: averaging the largest square
// (31 x 31 pixels) in linear light, and converting the screen's numbers with its profile
// (the transform made once per profile, then looked up by the profile's bytes each tick).
// Must stay far under the tick: 1 ms at most for the average. Making a transform is
// measured too, to show what the cache saves.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <random>
#include <vector>

#include "color/AreaAverage.h"
#include "color/ScreenProfile.h"

using namespace hueglass;

namespace {

std::vector<std::uint32_t> Pixels(int side) {
  std::mt19937 random(7);
  std::vector<std::uint32_t> p(static_cast<std::size_t>(side * side));
  for (std::uint32_t& v : p) v = 0xFF000000u | (random() & 0xFFFFFFu);
  return p;
}

// Adobe RGB (1998): D65, its primaries, gamma 563/256; a matrix-shaper like most screens'.
std::vector<unsigned char> AdobeRGB() {
  const cmsCIExyY white = {0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256.0);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<unsigned char> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

void BM_Average(benchmark::State& state) {
  const std::vector<std::uint32_t> pixels = Pixels(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AverageInLinearLight(pixels));
  state.counters["pixels"] = static_cast<double>(pixels.size());
}
BENCHMARK(BM_Average)->Arg(5)->Arg(31)->Unit(benchmark::kMicrosecond);

// A tick with a profile: the bytes compared with the cached profile's, one color converted.
void BM_ConvertCached(benchmark::State& state) {
  const std::vector<unsigned char> adobe = AdobeRGB();
  TScreenColorConverter converter;
  int c = 0;
  for (auto _ : state) {
    const TRGB8 screen{c & 255, (c >> 8) & 255, 64};
    benchmark::DoNotOptimize(converter.Convert(screen, adobe));
    ++c;
  }
  state.counters["profiles_read"] = converter.ProfilesRead();
}
BENCHMARK(BM_ConvertCached)->Unit(benchmark::kMicrosecond);

// Reading a profile and making its transform: what each tick would cost without the cache.
void BM_MakeTransform(benchmark::State& state) {
  const std::vector<unsigned char> adobe = AdobeRGB();
  for (auto _ : state) benchmark::DoNotOptimize(TScreenProfile(adobe).IsSRGB());
}
BENCHMARK(BM_MakeTransform)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
