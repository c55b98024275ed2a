#pragma once
// The console report of a benchmark program that also prints, in the same
// run, how many times faster a search is than its naive reference.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  // Some benchmark stopped with an error.
  bool failed = false;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed = true;
      else if (run.run_type == Run::RT_Iteration)
        timings_[run.run_name.str()] = run.GetAdjustedCPUTime() * NanosecondsPer(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // "label: N.Nx faster than the naive reference (a ns against b ns)", for
  // the two benchmarks by their full names ("BM_FindMoves/9/9"), when both ran.
  void PrintRatio(const std::string& label, const std::string& search, const std::string& naive) const {
    double fast = 0.0, slow = 0.0;
    if (!Both(search, naive, fast, slow) || fast <= 0.0) return;
    std::printf("%s: %.1fx faster than the naive reference (%.0f ns against %.0f ns of CPU)\n", label.c_str(),
                slow / fast, fast, slow);
  }

  // "label: N.NN times the floor's CPU (a ns against b ns)": how a search
  // compares with the simplest program that does its work, when both ran.
  void PrintAgainstFloor(const std::string& label, const std::string& search, const std::string& floor) const {
    double it = 0.0, base = 0.0;
    if (!Both(search, floor, it, base) || base <= 0.0) return;
    std::printf("%s: %.2f times the floor's CPU, at most 1 meets the goal (%.0f ns against %.0f ns)\n", label.c_str(),
                it / base, it, base);
  }

 private:
  // The CPU nanoseconds of both benchmarks; false unless both ran.
  bool Both(const std::string& a, const std::string& b, double& ta, double& tb) const {
    const auto ia = timings_.find(a);
    const auto ib = timings_.find(b);
    if (ia == timings_.end() || ib == timings_.end()) return false;
    ta = ia->second;
    tb = ib->second;
    return true;
  }

  static double NanosecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1.0;
    }
  }

  // Mean CPU nanoseconds per iteration of each benchmark run: on a shared
  // machine the wall time counts the other programs too.
  std::map<std::string, double> timings_;
};

// The benchmark program's main: runs what the command line asks for, then
// prints the ratios; 1 when a benchmark failed, 2 for an unknown argument.
inline int RunWithRatios(int argc, char** argv, const std::function<void(const RatioReporter&)>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  ratios(reporter);
  return reporter.failed ? 1 : 0;
}
