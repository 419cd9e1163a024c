// Collects the medians of a benchmark run and prints the figures the goals are about: ratios
// against a baseline measured in the same run, absolute times, and time per megabyte.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace hueglass::bench {

class TSummary : public benchmark::ConsoleReporter {
 public:
  // subject / baseline, the goal being at most `goal` (0: shown without a goal).
  void AddRatio(std::string subject, std::string baseline, double goal);
  // Absolute time per iteration, the goal being at most `goalSeconds`.
  void AddAbsolute(std::string name, double goalSeconds);
  // Time per megabyte of input, to show growth with size.
  void AddPerMegabyte(std::string name, double bytes);
  // The heap counters a benchmark sets (HeapCounters below), the goal being at most
  // `goalBeyondNames` bytes a color besides the bytes of its names (0: no goal).
  void AddHeap(std::string name, double goalBeyondNames);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct TRatio {
    std::string Subject, Baseline;
    double Goal;
  };
  struct TAbsolute {
    std::string Name;
    double GoalSeconds;
  };
  struct TPerMegabyte {
    std::string Name;
    double Bytes;
  };
  struct THeap {
    std::string Name;
    double GoalBeyondNames;
  };

  // CPU seconds per iteration (the work is single-threaded and CPU-bound, and CPU time
  // suffers least from a busy machine): the median aggregate where there are repetitions, else the
  // median of the single runs seen.
  bool Seconds(const std::string& name, double& seconds) const;

  std::vector<TRatio> FRatios;
  std::vector<TAbsolute> FAbsolutes;
  std::vector<TPerMegabyte> FPerMegabyte;
  std::vector<THeap> FHeaps;
  std::map<std::string, benchmark::UserCounters> FCounters;
  std::map<std::string, double> FMedians;
  std::map<std::string, std::vector<double>> FSingles;
};

// Sets the counters AddHeap reports: heap bytes and allocations a color, and the bytes a
// color beyond its names (`nameBytes` in all).
void HeapCounters(benchmark::State& state, double colors, double bytes, double allocations,
                  double nameBytes);

}  // namespace hueglass::bench
