/*
 * The Add calls, made while benchmarks are registered, only record names and goals. As runs
 * finish, ReportRuns keeps in seconds, per name, either the median aggregate or every single run's
 * time, plus the counters seen, then hands the runs to the console reporter. Finalize looks each
 * recorded name up through Seconds or the stored counters and prints one line per entry, leaving
 * out names with no time or counters.
 */
#include "Summary.h"

#include <algorithm>
#include <cstdio>

namespace hueglass::bench {

namespace {

std::string FormatSeconds(double s) {
  char buf[32];
  if (s >= 1)
    std::snprintf(buf, sizeof buf, "%.3f s", s);
  else if (s >= 1e-3)
    std::snprintf(buf, sizeof buf, "%.3f ms", s * 1e3);
  else
    std::snprintf(buf, sizeof buf, "%.3f us", s * 1e6);
  return buf;
}

}  // namespace

void TSummary::AddRatio(std::string subject, std::string baseline, double goal) {
  FRatios.push_back({std::move(subject), std::move(baseline), goal});
}

void TSummary::AddAbsolute(std::string name, double goalSeconds) {
  FAbsolutes.push_back({std::move(name), goalSeconds});
}

void TSummary::AddPerMegabyte(std::string name, double bytes) {
  FPerMegabyte.push_back({std::move(name), bytes});
}

void TSummary::AddHeap(std::string name, double goalBeyondNames) {
  FHeaps.push_back({std::move(name), goalBeyondNames});
}

void HeapCounters(benchmark::State& state, double colors, double bytes, double allocations,
                  double nameBytes) {
  // With no colors no counter is set, which avoids a division by zero.
  if (colors <= 0) return;
  state.counters["bytes/color"] = bytes / colors;
  // For example, 10,000,000 bytes with 2,000,000 in names over 250,000 colors gives 40 bytes a
  // color and 32 beyond names.
  state.counters["beyond_names/color"] = (bytes - nameBytes) / colors;
  state.counters["allocs/color"] = allocations / colors;
}

void TSummary::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Failed runs, such as those that called SkipWithError, contribute no time.
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    // A benchmark that times itself (a stall, not work) is taken at its own time.
    const bool manual = run.run_name.time_type == "manual_time";
    // Times arrive in the run's own unit; dividing by its multiplier gives seconds, so 12.5 in
    // milliseconds becomes 0.0125.
    const double seconds = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (run.run_type == Run::RT_Aggregate) {
      // Only the median aggregate is kept; the other aggregates are ignored.
      if (run.aggregate_name != "median") continue;
      FMedians[name] = seconds;
    } else {
      FSingles[name].push_back(seconds);
    }
    // A later run of the same name replaces earlier counters.
    if (!run.counters.empty()) FCounters[name] = run.counters;
  }
  ConsoleReporter::ReportRuns(runs);
}

bool TSummary::Seconds(const std::string& name, double& seconds) const {
  if (const auto it = FMedians.find(name); it != FMedians.end()) {
    seconds = it->second;
    return true;
  }
  const auto it = FSingles.find(name);
  if (it == FSingles.end() || it->second.empty()) return false;
  // The times are copied so sorting leaves the stored order untouched; with an even count the two
  // middle values are averaged, so 1, 2, 3, 4 gives 2.5.
  std::vector<double> v = it->second;
  std::sort(v.begin(), v.end());
  seconds = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  return true;
}

void TSummary::Finalize() {
  // The base class finishes first, so the summary prints after all the per-run output.
  ConsoleReporter::Finalize();
  std::FILE* out = stdout;
  std::fprintf(out, "\nSummary (medians of this run, CPU time per iteration)\n");
  for (const TRatio& r : FRatios) {
    double s, b;
    // A pair with either side missing, for example because it failed, is left out silently.
    if (!Seconds(r.Subject, s) || !Seconds(r.Baseline, b)) continue;
    const double ratio = s / b;
    std::fprintf(out, "  ratio %-34s %10s / %-28s %10s = %5.2f", r.Subject.c_str(),
                 FormatSeconds(s).c_str(), r.Baseline.c_str(), FormatSeconds(b).c_str(), ratio);
    if (r.Goal > 0)
      std::fprintf(out, "  (goal <= %.2f: %s)", r.Goal, ratio <= r.Goal ? "met" : "MISSED");
    std::fprintf(out, "\n");
  }
  for (const TAbsolute& a : FAbsolutes) {
    double s;
    if (!Seconds(a.Name, s)) continue;
    std::fprintf(out, "  time  %-34s %10s per call  (goal <= %s: %s)\n", a.Name.c_str(),
                 FormatSeconds(s).c_str(), FormatSeconds(a.GoalSeconds).c_str(),
                 s <= a.GoalSeconds ? "met" : "MISSED");
  }
  for (const TPerMegabyte& p : FPerMegabyte) {
    double s;
    if (!Seconds(p.Name, s)) continue;
    // Megabytes here are 1e6 bytes: 0.05 s over 25,000,000 bytes prints 50.000 ms for 25.0 MB =
    // 2.000 ms per MB.
    std::fprintf(out, "  size  %-34s %10s for %6.1f MB = %s per MB\n", p.Name.c_str(),
                 FormatSeconds(s).c_str(), p.Bytes / 1e6,
                 FormatSeconds(s / (p.Bytes / 1e6)).c_str());
  }
  for (const THeap& h : FHeaps) {
    const auto it = FCounters.find(h.Name);
    if (it == FCounters.end()) continue;
    const auto value = [&](const char* key) {
      const auto c = it->second.find(key);
      // A counter the run did not set reads as 0.
      return c == it->second.end() ? 0.0 : c->second.value;
    };
    const double beyond = value("beyond_names/color");
    std::fprintf(out, "  heap  %-34s %6.1f bytes a color, %5.1f beyond its names", h.Name.c_str(),
                 value("bytes/color"), beyond);
    if (h.GoalBeyondNames > 0)
      std::fprintf(out, " (goal <= %.0f: %s)", h.GoalBeyondNames,
                   beyond <= h.GoalBeyondNames ? "met" : "MISSED");
    std::fprintf(out, "; %.2g allocations a color\n", value("allocs/color"));
  }
  std::fflush(out);
}

}  // namespace hueglass::bench
