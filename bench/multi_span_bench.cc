// Speed of the continuous-beam engine on the largest job the tool takes: 50 spans with 50 point
// loads each and the default 8000 integration stations, analysed and its 50-point deflected
// shape formed.
#include <benchmark/benchmark.h>

#include <string>

#include "common/load_cases.h"
#include "multi_span/analysis.h"
#include "multi_span/combined.h"
#include "multi_span/envelope.h"
#include "multi_span/model.h"
#include "multi_span/output.h"

namespace {

using namespace trellis::multi_span;

Model LargestJob(EndSupport left, EndSupport right) {
  Model m = NewModel(trellis::UnitSystem::kUs, kMaxSpanCount);
  m.left_end_support = left;
  m.right_end_support = right;
  for (int i = 1; i <= kMaxSpanCount; ++i) {
    Span& s = m.span(i);
    s.length = static_cast<float>(8 + (i * 7) % 11);
    s.uniform_load = static_cast<float>(100 + 10 * (i % 5));
    s.inertia = static_cast<float>(200 + 37 * (i % 7));
    for (int j = 1; j <= kMaxPointLoads; ++j) {
      s.load_p[j] = static_cast<float>(500 + 20 * ((i + j) % 9));
      s.load_x[j] = s.length * static_cast<float>(j) / (kMaxPointLoads + 1);
    }
    s.point_load_count = kMaxPointLoads;
  }
  return m;
}

void BM_AnalysisAndDeflectedShape(benchmark::State& state) {
  const Model m =
      LargestJob(static_cast<EndSupport>(state.range(0)), static_cast<EndSupport>(state.range(1)));
  for (auto _ : state) {
    const AnalysisRun run = RunAnalysis(m);
    const std::optional<Analysis>& a = run.analysis;
    const double total = a->results().total_length;
    double sum = 0;
    for (int k = 0; k <= 50; ++k) sum += a->DeflectionAt(total * k / 50);
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel("50 spans x 50 loads, 8000 stations, 51 deflections");
}
BENCHMARK(BM_AnalysisAndDeflectedShape)
    ->Args({2, 2})  // pinned - pinned
    ->Args({1, 1})  // fixed - fixed
    ->Args({0, 0})  // two overhangs
    ->Unit(benchmark::kMillisecond);

void BM_AnalysisOnly(benchmark::State& state) {
  const Model m =
      LargestJob(static_cast<EndSupport>(state.range(0)), static_cast<EndSupport>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunAnalysis(m));
  }
}
BENCHMARK(BM_AnalysisOnly)->Args({2, 2})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

// The true extremes of shear, moment and deflection, beam and spans, after the Run.
void BM_Extremes(benchmark::State& state) {
  const Model m =
      LargestJob(static_cast<EndSupport>(state.range(0)), static_cast<EndSupport>(state.range(1)));
  const AnalysisRun run = RunAnalysis(m);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeExtremes(*run.analysis));
  state.SetLabel("50 spans x 50 loads");
}
BENCHMARK(BM_Extremes)->Args({2, 2})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

// What the output window computes on its first activation, after the Run: the 50-point shape
// with its rotations.
void BM_WindowDeflectedShape(benchmark::State& state) {
  const Model m = LargestJob(EndSupport::kPinned, EndSupport::kPinned);
  const AnalysisRun run = RunAnalysis(m);
  const std::optional<Analysis>& a = run.analysis;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeDeflectedShape(*a));
  state.SetLabel("50 spans x 50 loads, 8000 stations");
}
BENCHMARK(BM_WindowDeflectedShape)->Unit(benchmark::kMillisecond);

// The largest job split into cases: D (the uniform loads and every fifth point load), L, Lr and S
// patterned (the other point loads, with a uniform live load), W (an upward uniform load) both
// ways; the ASCE 7-16 strength-design combinations of these cases (R carries no load, so its
// combinations are left out), the envelope at the 8000 stations included.
EnvelopeJob LargestPatternedJob() {
  const Model m = LargestJob(EndSupport::kPinned, EndSupport::kPinned);
  const Beam beam = BeamFromModel(m);
  EnvelopeJob job;
  job.beam = beam;
  job.steps = m.integration_steps;
  const char* names[] = {"D", "L", "Lr", "S", "W"};
  const int n = beam.n();
  for (int c = 0; c < 5; ++c) {
    CaseLoads cl;
    cl.name = names[c];
    cl.patterned = c >= 1 && c <= 3;
    cl.uniform.assign(static_cast<std::size_t>(n) + 1, 0);
    cl.points.resize(static_cast<std::size_t>(n) + 1);
    job.cases.push_back(cl);
  }
  for (int i = 1; i <= n; ++i) {
    const BeamSpan& s = beam.spans[static_cast<std::size_t>(i)];
    job.beam.spans[static_cast<std::size_t>(i)].uniform_load = 0;
    job.beam.spans[static_cast<std::size_t>(i)].loads.clear();
    job.cases[0].uniform[static_cast<std::size_t>(i)] = s.uniform_load;
    job.cases[1].uniform[static_cast<std::size_t>(i)] = 2 * s.uniform_load;
    job.cases[4].uniform[static_cast<std::size_t>(i)] = -0.5 * s.uniform_load;
    for (std::size_t j = 0; j < s.loads.size(); ++j) {
      job.cases[j % 5 == 4 ? 0 : j % 5].points[static_cast<std::size_t>(i)].push_back(s.loads[j]);
    }
  }
  // The strength-design set over the cases with loads.
  trellis::CasesPresent present;
  const trellis::LoadCase cases[] = {trellis::LoadCase::kD, trellis::LoadCase::kL,
                                     trellis::LoadCase::kLr, trellis::LoadCase::kS,
                                     trellis::LoadCase::kW};
  for (trellis::LoadCase c : cases) present.Add(c);
  const trellis::CombinationsToRun set = trellis::CombinationsFor(
      {trellis::CombinationSet::kAsceStrength, {}}, present);
  for (const trellis::Combination& comb : set.combinations) {
    CaseCombination cc{comb.name, {}};
    for (trellis::LoadCase c : cases) cc.factors.push_back(comb.factors[c]);
    job.combinations.push_back(cc);
  }
  return job;
}

void BM_PatternEnvelope(benchmark::State& state) {
  const EnvelopeJob job = LargestPatternedJob();
  for (auto _ : state) benchmark::DoNotOptimize(PatternEnvelope(job));
  state.SetLabel("50 spans x 50 loads, 3 patterned cases, " +
                 std::to_string(job.combinations.size()) + " LRFD combinations, 8000 stations");
}
BENCHMARK(BM_PatternEnvelope)->Unit(benchmark::kMillisecond);

// What a Run of the document forms besides the loads as entered: the envelope of the largest job
// with cases L, Lr and S patterned under the strength set, each combination's demand per span
// and exact extremes, the envelope's span extremes and the deflection limits.
void BM_CombinedRun(benchmark::State& state) {
  Model m = LargestJob(EndSupport::kPinned, EndSupport::kPinned);
  const trellis::LoadCase live[] = {trellis::LoadCase::kL, trellis::LoadCase::kLr,
                                    trellis::LoadCase::kS};
  for (int i = 1; i <= kMaxSpanCount; ++i) {
    Span& s = m.span(i);
    s.more_uniform = {{2 * s.uniform_load, trellis::LoadCase::kL}};
    for (int j = 1; j <= kMaxPointLoads; ++j) {
      s.load_case[j] = j % 4 == 0 ? trellis::LoadCase::kD : live[j % 3];
    }
  }
  m.combinations.set = trellis::CombinationSet::kAsceStrength;
  for (trellis::LoadCase c : live) m.patterned[trellis::CaseIndex(c)] = true;
  for (auto _ : state) benchmark::DoNotOptimize(RunCombined(m));
  state.SetLabel("50 spans x 50 loads, L, Lr and S patterned, the LRFD set, 8000 stations");
}
BENCHMARK(BM_CombinedRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
