// Speed of the single-span engine: the linear-time superposition beside the direct
// station-by-station method it replaces. Target: 20 distributed loads, 20,000 stations and
// 2,000 splits per load in under 50 ms on one core.

#include <benchmark/benchmark.h>

#include "single_span/analysis.h"
#include "single_span/direct_superposition.h"

namespace {

using trellis::single_span::AnalysisInput;
using trellis::single_span::AppliedLoad;
using trellis::single_span::LoadKind;

AnalysisInput TwentyDistributedLoads(int stations, int splits) {
  AnalysisInput in;
  in.length = 30;
  in.e = 29e6;
  in.inertia = 500;
  in.beam_type = trellis::single_span::BeamType::kFixedPinned;
  in.station_count = stations;
  in.split_count = splits;
  for (int i = 0; i < 20; ++i) {
    AppliedLoad l;
    l.kind = static_cast<LoadKind>(2 + i % 3);
    l.a = 1.3 * i;
    l.b = 30 - l.a < 5 ? 30 - l.a : 5;
    l.w = 100 + 25 * i;
    in.loads.push_back(l);
  }
  return in;
}

void BM_Fast(benchmark::State& state) {
  const AnalysisInput in =
      TwentyDistributedLoads(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    auto r = trellis::single_span::RunAnalysis(in);
    if (!r.outcome.ok()) state.SkipWithError("run refused");
    benchmark::DoNotOptimize(r.deflection.data());
  }
}
BENCHMARK(BM_Fast)
    ->Args({20'000, 2'000})
    ->Args({500, 100})
    ->Args({1'000'000, 100})
    ->Unit(benchmark::kMillisecond);

void BM_Direct(benchmark::State& state) {
  const AnalysisInput in =
      TwentyDistributedLoads(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    auto r = trellis::single_span::testing::RunDirectSuperposition(in);
    benchmark::DoNotOptimize(r.deflection.data());
  }
}
BENCHMARK(BM_Direct)
    ->Args({20'000, 2'000})
    ->Args({500, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
