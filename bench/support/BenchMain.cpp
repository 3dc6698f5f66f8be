// The benchmark programs' main: Google Benchmark's own, except that a benchmark that failed (an
// empty world, a window that did not open), or a filter that matched none, makes the program
// exit with 1, so a run that measured nothing cannot pass for one that did.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

/// Passes everything on to the display reporter the command line chose, counting failed runs.
class FailureCounter : public benchmark::BenchmarkReporter {
 public:
  explicit FailureCounter(benchmark::BenchmarkReporter& display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_.ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) ++failures_;
    display_.ReportRuns(runs);
  }
  void Finalize() override { display_.Finalize(); }

  int failures() const { return failures_; }

 private:
  benchmark::BenchmarkReporter& display_;
  int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FailureCounter reporter(*benchmark::CreateDefaultDisplayReporter());
  const std::size_t matched = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (matched == 0) return 1;  // the library has said which filter matched nothing
  if (reporter.failures() > 0) {
    std::fprintf(stderr, "%d benchmark(s) failed: their numbers measure nothing\n", reporter.failures());
    return 1;
  }
  return 0;
}
