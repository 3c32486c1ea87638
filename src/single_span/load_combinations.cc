#include "single_span/load_combinations.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "single_span/extremes.h"

namespace trellis::single_span {
namespace {

using Factors = CaseFactors;

bool IsDisplacementLoad(const AppliedLoad& l) {
  return l.kind == LoadKind::kLeftSupportDisp || l.kind == LoadKind::kRightSupportDisp;
}

std::size_t Index(LoadCase c) { return CaseIndex(c); }

using StationVector = StationCurves;

StationVector VectorOf(const AnalysisResult& r) {
  return {r.shear, r.moment, r.deflection, r.r1, r.r2};
}

// `v` is a StationVector or an AnalysisResult: both have the stations and reactions.
template <class Curves>
void AddScaled(StationVector& into, const Curves& v, double f) {
  if (f == 0) return;
  if (into.shear.empty()) {
    into.shear.assign(v.shear.size(), 0.0);
    into.moment.assign(v.moment.size(), 0.0);
    into.deflection.assign(v.deflection.size(), 0.0);
  }
  for (std::size_t k = 0; k < v.shear.size(); ++k) {
    into.shear[k] += f * v.shear[k];
    into.moment[k] += f * v.moment[k];
    into.deflection[k] += f * v.deflection[k];
  }
  into.r1 += f * v.r1;
  into.r2 += f * v.r2;
}

bool IsCantilever(BeamType t) { return t == BeamType::kFixedFree || t == BeamType::kFreeFixed; }

// The largest |deflection| of the loads of `cases` (displacements left out), exactly.
struct Deflection {
  double value = 0, x = 0;
};
Deflection LargestDeflection(const AnalysisInput& input, const Factors& factors) {
  AnalysisInput in = input;
  in.loads.clear();
  for (const AppliedLoad& l : FactoredLoads(input.loads, factors))
    if (!IsDisplacementLoad(l)) in.loads.push_back(l);
  if (in.loads.empty()) return {};
  const DiagramExtremes e = FindExtremes(SolveExactly(in));
  const ExtremeValue& larger =
      std::fabs(e.deflection.max.value) >= std::fabs(e.deflection.min.value) ? e.deflection.max
                                                                             : e.deflection.min;
  return {std::fabs(larger.value), larger.x};
}

// The deflection check of L/n over the variants, each a set of cases with factor 1: the largest
// deflection among them governs.
DeflectionCheck CheckDeflection(const AnalysisInput& input, double n,
                                const std::vector<Combination>& variants) {
  DeflectionCheck c;
  c.limit_n = n;
  const double per_unit = input.unit_system == UnitSystem::kSi ? 100.0 : 12.0;
  const double span = input.length * (IsCantilever(input.beam_type) ? 2.0 : 1.0);
  c.allowed = span * per_unit / n;
  for (const Combination& v : variants) {
    const Deflection d = LargestDeflection(input, v.factors);
    if (c.governing.empty() || d.value > c.deflection) {
      c.deflection = d.value;
      c.x = d.x;
      c.governing = v.name;
    }
  }
  c.ratio = c.allowed > 0 ? c.deflection / c.allowed : 0;
  return c;
}

void TakeExtreme(double value, double x, const std::string& by, bool larger, ExtremeValue& best,
                 std::string& best_by, bool& first) {
  if (first || (larger ? value > best.value : value < best.value)) {
    best.value = value;
    best.x = x;
    best_by = by;
  }
  first = false;
}

}  // namespace

std::vector<AppliedLoad> FactoredLoads(const std::vector<AppliedLoad>& loads,
                                       const Factors& factors) {
  std::vector<AppliedLoad> out;
  for (const AppliedLoad& l : loads) {
    if (IsDisplacementLoad(l)) {
      out.push_back(l);
      continue;
    }
    const double f = factors[l.load_case];
    if (f == 0) continue;
    AppliedLoad s = l;
    s.p *= f;
    s.w *= f;
    s.m *= f;
    s.axial *= f;
    out.push_back(s);
  }
  return out;
}

StationCurves CurvesOf(const CombinedRun& run, const CaseFactors& factors) {
  StationVector v;
  AddScaled(v, run.displacements, 1.0);
  for (const CaseResult& c : run.cases) AddScaled(v, c.result, factors[c.load_case]);
  if (v.shear.empty()) {  // every factor 0 and no displacement
    const std::size_t n = run.envelope.x.size();
    v.shear.assign(n, 0.0);
    v.moment.assign(n, 0.0);
    v.deflection.assign(n, 0.0);
  }
  return v;
}

CombinedRun RunCombinations(const AnalysisInput& input, const AnalysisResult& as_entered,
                            const CombinationChoice& choice, const DeflectionLimits& limits) {
  CombinedRun out;
  out.set = choice.set;
  CasesPresent present;
  for (const AppliedLoad& l : input.loads)
    if (!IsDisplacementLoad(l)) present.Add(l.load_case);
  const auto& has = present.present;

  // Each case once, on its own loads; the support displacements once, on their own.
  StationVector displacements;
  std::array<std::optional<StationVector>, kLoadCaseCount> case_vectors;
  std::array<std::optional<double>, kLoadCaseCount> case_axial;
  for (std::size_t i = 0; i < kLoadCaseCount; ++i) {
    if (!has[i]) continue;
    AnalysisInput in = input;
    in.loads.clear();
    for (const AppliedLoad& l : input.loads)
      if (!IsDisplacementLoad(l) && Index(l.load_case) == i) in.loads.push_back(l);
    // A job of one case and no displacement is that case: its run is the one already made.
    CaseResult c{static_cast<LoadCase>(i),
                 in.loads.size() == input.loads.size() ? as_entered : RunAnalysis(in)};
    if (!c.result.outcome.ok()) {
      out.notes.push_back("Case " + std::string(LoadCaseName(c.load_case)) + ": " +
                          c.result.outcome.message());
      return out;
    }
    case_vectors[static_cast<std::size_t>(i)] = VectorOf(c.result);
    case_axial[static_cast<std::size_t>(i)] = c.result.axial_force;
    out.cases.push_back(std::move(c));
  }
  {
    AnalysisInput in = input;
    in.loads.clear();
    for (const AppliedLoad& l : input.loads)
      if (IsDisplacementLoad(l)) in.loads.push_back(l);
    if (!in.loads.empty()) {
      const AnalysisResult r = RunAnalysis(in);
      if (r.outcome.ok()) displacements = VectorOf(r);
    }
  }
  out.displacements = displacements;

  CombinationsToRun to_run = CombinationsFor(choice, present);
  out.notes = std::move(to_run.notes);
  const std::vector<Combination>& run = to_run.combinations;
  SpanEnvelope& env = out.envelope;
  env.x = as_entered.x;
  const std::size_t stations = env.x.size();
  Envelope shear(stations), moment(stations), deflection(stations), reactions(2);
  std::array<bool, 6> first_extreme;
  first_extreme.fill(true);
  for (const Combination& c : run) {
    StationVector v;
    if (choice.set == CombinationSet::kNone) {
      v = VectorOf(as_entered);
    } else {
      AddScaled(v, displacements, 1.0);
      for (std::size_t i = 0; i < kLoadCaseCount; ++i)
        if (case_vectors[i]) AddScaled(v, *case_vectors[i], c.factors.factor[i]);
      if (v.shear.empty()) {  // every factor 0 and no displacement
        v.shear.assign(env.x.size(), 0.0);
        v.moment.assign(env.x.size(), 0.0);
        v.deflection.assign(env.x.size(), 0.0);
      }
    }
    CombinationResult cr;
    cr.combination = c;
    cr.r1 = v.r1;
    cr.r2 = v.r2;
    if (choice.set == CombinationSet::kNone) {
      cr.extremes = as_entered.extremes;
      cr.axial_force = as_entered.axial_force;
    } else {
      AnalysisInput in = input;
      in.loads = FactoredLoads(input.loads, c.factors);
      cr.extremes = FindExtremes(SolveExactly(in));
      for (std::size_t i = 0; i < kLoadCaseCount; ++i)
        if (case_axial[i])
          cr.axial_force = cr.axial_force.value_or(0.0) + c.factors.factor[i] * *case_axial[i];
    }

    shear.Add(v.shear, c.name);
    moment.Add(v.moment, c.name);
    deflection.Add(v.deflection, c.name);
    reactions.Add({v.r1, v.r2}, c.name);
    // The envelope's extremes are the extremes of the combinations' exact extremes.
    const DiagramExtremes& e = cr.extremes;
    TakeExtreme(e.shear.max.value, e.shear.max.x, c.name, true, env.extremes.shear.max,
                env.shear_max_by, first_extreme[0]);
    TakeExtreme(e.shear.min.value, e.shear.min.x, c.name, false, env.extremes.shear.min,
                env.shear_min_by, first_extreme[1]);
    TakeExtreme(e.moment.max.value, e.moment.max.x, c.name, true, env.extremes.moment.max,
                env.moment_extreme_max_by, first_extreme[2]);
    TakeExtreme(e.moment.min.value, e.moment.min.x, c.name, false, env.extremes.moment.min,
                env.moment_extreme_min_by, first_extreme[3]);
    TakeExtreme(e.deflection.max.value, e.deflection.max.x, c.name, true,
                env.extremes.deflection.max, env.deflection_max_by, first_extreme[4]);
    TakeExtreme(e.deflection.min.value, e.deflection.min.x, c.name, false,
                env.extremes.deflection.min, env.deflection_min_by, first_extreme[5]);
    out.combinations.push_back(std::move(cr));
  }
  if (!reactions.empty()) {
    env.shear_max = shear.maxima();
    env.shear_min = shear.minima();
    env.moment_max = moment.maxima();
    env.moment_min = moment.minima();
    env.moment_max_by = moment.maxima_by();
    env.moment_min_by = moment.minima_by();
    env.deflection_max = deflection.maxima();
    env.deflection_min = deflection.minima();
    env.r1_max = reactions.max(0);
    env.r1_min = reactions.min(0);
    env.r2_max = reactions.max(1);
    env.r2_min = reactions.min(1);
    env.r1_max_by = reactions.max_by(0);
    env.r1_min_by = reactions.min_by(0);
    env.r2_max_by = reactions.max_by(1);
    env.r2_min_by = reactions.min_by(1);
  }

  // Deflection limits: the live-load cases alone and the total load (W excluded).
  const std::vector<Combination> live = LiveDeflectionCombinations(present);
  const std::vector<Combination> total = TotalDeflectionCombinations(present);
  out.live = CheckDeflection(input, limits.live, live);
  out.total = CheckDeflection(input, limits.total, total);
  return out;
}

bool HasSetEnvelope(const CombinedRun* run, std::size_t stations) {
  if (!run || !run->formed || run->set == CombinationSet::kNone || stations == 0) return false;
  const SpanEnvelope& e = run->envelope;
  for (const std::vector<double>* v : {&e.x, &e.shear_max, &e.shear_min, &e.moment_max,
                                       &e.moment_min, &e.deflection_max, &e.deflection_min})
    if (v->size() != stations) return false;
  return true;
}

}  // namespace trellis::single_span
