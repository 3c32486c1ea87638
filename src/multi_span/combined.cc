#include "multi_span/combined.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/load_cases.h"
#include "common/numbers.h"

namespace trellis::multi_span {

namespace {

// Stations k of span i: those from its left end to its right end, both included.
struct SpanStations {
  std::size_t begin = 0, end = 0;  // end exclusive
  double start = 0, length = 0;
};

std::vector<SpanStations> StationsOfSpans(const Beam& beam, const std::vector<double>& x) {
  const int n = beam.n();
  std::vector<SpanStations> out(static_cast<std::size_t>(n) + 1);
  double start = 0;
  for (int i = 1; i <= n; ++i) {
    SpanStations& s = out[static_cast<std::size_t>(i)];
    s.start = start;
    s.length = beam.spans[static_cast<std::size_t>(i)].length;
    const double end = start + s.length;
    // A little slack, so that a station on a support counts in both spans.
    const double slack = 1e-9 * std::max(1.0, end);
    s.begin = static_cast<std::size_t>(
        std::lower_bound(x.begin(), x.end(), start - slack) - x.begin());
    s.end = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), end + slack) - x.begin());
    start = end;
  }
  return out;
}

// A span is a cantilever when it is an end span whose far end is free.
bool IsCantilever(const Beam& beam, int i) {
  return (i == 1 && beam.left == EndSupport::kNone) ||
         (i == beam.n() && beam.right == EndSupport::kNone);
}

// A deflection limit's combinations with their factors and deflection bounds over the patterns.
struct LimitLoads {
  const Combination* combination;
  std::vector<double> factors;
  StationBounds bounds;
};

std::vector<LimitLoads> LimitLoadsOf(const CombinedRun& run,
                                     const std::vector<Combination>& combos) {
  std::vector<LimitLoads> out;
  for (const Combination& comb : combos) {
    LimitLoads l{&comb, FactorsOf(run, comb), {}};
    l.bounds = run.envelope->Bounds(l.factors, Effect::kDeflection);
    out.push_back(std::move(l));
  }
  return out;
}

DeflectionLimitCheck LimitCheck(const CombinedRun& run, const std::vector<LimitLoads>& combos,
                                const std::vector<SpanStations>& spans, int i, double limit_n,
                                double length_factor, double to_deflection_length) {
  const PatternEnvelope& env = *run.envelope;
  DeflectionLimitCheck out;
  const SpanStations& s = spans[static_cast<std::size_t>(i)];
  out.limit_n = limit_n;
  out.length = s.length * length_factor;
  out.allowed = out.length * to_deflection_length / limit_n;
  out.x = s.start;
  double best = -1;
  const Combination* best_comb = nullptr;
  std::vector<double> best_factors;
  bool best_largest = true;
  for (const LimitLoads& l : combos) {
    const StationBounds& b = l.bounds;
    for (std::size_t k = s.begin; k < s.end; ++k) {
      for (bool largest : {true, false}) {
        const double v = std::fabs(largest ? b.max[k] : b.min[k]);
        if (v <= best) continue;
        best = v;
        out.deflection = v;
        out.x = env.x()[k];
        best_comb = l.combination;
        best_factors = l.factors;
        best_largest = largest;
      }
    }
  }
  // Named once, for the station that governs.
  if (best_comb) {
    out.governing = env.DescribeAt(best_comb->name, best_factors, Effect::kDeflection, out.x,
                                   best_largest);
  }
  if (best < 0) out.deflection = 0;
  out.ratio = out.allowed > 0 ? out.deflection / out.allowed : 0;
  return out;
}

}  // namespace

std::vector<double> FactorsOf(const CombinedRun& run, const Combination& combination) {
  std::vector<double> f;
  f.reserve(run.input.cases.size());
  for (LoadCase c : run.input.cases) f.push_back(combination.factors[c]);
  return f;
}

Beam FactoredBeam(const EnvelopeJob& job, const std::vector<double>& factors,
                  const std::vector<std::vector<int>>* loaded_spans) {
  Beam b = job.beam;
  for (int i = 1; i <= b.n(); ++i) {
    BeamSpan& s = b.spans[static_cast<std::size_t>(i)];
    for (std::size_t c = 0; c < job.cases.size(); ++c) {
      const double f = c < factors.size() ? factors[c] : 0.0;
      if (f == 0) continue;
      if (loaded_spans && job.cases[c].patterned) {
        const std::vector<int>& on = (*loaded_spans)[c];
        if (std::find(on.begin(), on.end(), i) == on.end()) continue;
      }
      s.uniform_load += f * job.cases[c].uniform[static_cast<std::size_t>(i)];
      for (PointLoad p : job.cases[c].points[static_cast<std::size_t>(i)]) {
        p.p *= f;
        s.loads.push_back(p);
      }
    }
    std::stable_sort(s.loads.begin(), s.loads.end(),
                     [](const PointLoad& p, const PointLoad& q) { return p.x < q.x; });
  }
  return b;
}

CombinedRun RunCombined(const Model& model) {
  CombinedRun run;
  run.input = EnvelopeInputOf(model);
  run.envelope = std::make_shared<const PatternEnvelope>(run.input.job);
  const PatternEnvelope& env = *run.envelope;
  const Beam& beam = run.input.job.beam;
  const int n = beam.n();
  const std::vector<SpanStations> spans = StationsOfSpans(beam, env.x());

  // Each combination's largest moment and shear per span over its patterns: the stations inside
  // the span and its two ends, exactly.
  const std::size_t combos = env.combinations().size();
  run.demand.assign(combos, std::vector<SpanDemand>(static_cast<std::size_t>(n) + 1));
  // The envelope's span extremes: the winner's combination, position and side, named at the end.
  struct Candidate {
    double value = 0;
    double x = 0;
    int combination = -1;
  };
  // Per span: moment max/min, shear max/min, deflection max/min.
  std::vector<std::array<Candidate, 6>> best(static_cast<std::size_t>(n) + 1);
  const auto offer = [](Candidate& c, double value, double x, int combination, bool largest) {
    if (c.combination < 0 || (largest ? value > c.value : value < c.value)) {
      c = {value, x, combination};
    }
  };
  for (std::size_t ci = 0; ci < combos; ++ci) {
    const std::vector<double>& factors = run.input.job.combinations[ci].factors;
    const StationBounds m = env.Bounds(factors, Effect::kMoment);
    const StationBounds v = env.Bounds(factors, Effect::kShear);
    const SpanEndBounds ends = env.EndBounds(factors);
    const StationBounds f = env.Bounds(factors, Effect::kDeflection);
    for (int i = 1; i <= n; ++i) {
      const SpanStations& s = spans[static_cast<std::size_t>(i)];
      SpanDemand& d = run.demand[ci][static_cast<std::size_t>(i)];
      double m_at = s.start, v_at = s.start;
      bool m_largest = true, v_largest = true;
      double sag = 0, sag_at = s.start, hog = 0, hog_at = s.start;
      const auto signed_offer = [&](double hi, double lo, double x) {
        if (hi > sag) {
          sag = hi;
          sag_at = x;
        }
        if (lo < hog) {
          hog = lo;
          hog_at = x;
        }
      };
      const auto consider = [](double value, double x, bool largest, double& best, double& at,
                               bool& best_largest) {
        if (std::fabs(value) > best) {
          best = std::fabs(value);
          at = x;
          best_largest = largest;
        }
      };
      const double end = s.start + s.length;
      const int c = static_cast<int>(ci);
      std::array<Candidate, 6>& b = best[static_cast<std::size_t>(i)];
      // Strictly inside the span: a station on a support holds the next span's shear.
      for (std::size_t k = s.begin; k < s.end; ++k) {
        const double xk = env.x()[k];
        offer(b[0], m.max[k], xk, c, true);
        offer(b[1], m.min[k], xk, c, false);
        signed_offer(m.max[k], m.min[k], xk);
        if (xk > s.start && xk < end) {
          offer(b[2], v.max[k], xk, c, true);
          offer(b[3], v.min[k], xk, c, false);
        }
        offer(b[4], f.max[k], xk, c, true);
        offer(b[5], f.min[k], xk, c, false);
        consider(m.max[k], xk, true, d.moment, m_at, m_largest);
        consider(m.min[k], xk, false, d.moment, m_at, m_largest);
        if (xk > s.start && xk < end) {
          consider(v.max[k], xk, true, d.shear, v_at, v_largest);
          consider(v.min[k], xk, false, d.shear, v_at, v_largest);
        }
      }
      const auto at = static_cast<std::size_t>(i);
      // The ends: just right of the left one, just left of the right one.
      const double just_left = end - 1e-9 * std::max(1.0, s.length);
      for (int e = 0; e < 2; ++e) {
        const double xe = e == 0 ? s.start : just_left;
        consider(ends.max.moment[at][e], e == 0 ? s.start : end, true, d.moment, m_at, m_largest);
        consider(ends.min.moment[at][e], e == 0 ? s.start : end, false, d.moment, m_at,
                 m_largest);
        consider(ends.max.shear[at][e], xe, true, d.shear, v_at, v_largest);
        consider(ends.min.shear[at][e], xe, false, d.shear, v_at, v_largest);
        signed_offer(ends.max.moment[at][e], ends.min.moment[at][e], e == 0 ? s.start : end);
        offer(b[0], ends.max.moment[at][e], e == 0 ? s.start : end, c, true);
        offer(b[1], ends.min.moment[at][e], e == 0 ? s.start : end, c, false);
        offer(b[2], ends.max.shear[at][e], xe, c, true);
        offer(b[3], ends.min.shear[at][e], xe, c, false);
      }
      d.moment_by = env.Describe(env.PatternAt(c, Effect::kMoment, m_at, m_largest));
      d.shear_pattern = env.PatternAt(c, Effect::kShear, v_at, v_largest);
      d.shear_by = env.Describe(d.shear_pattern);
      d.sagging = env.PatternAt(c, Effect::kMoment, sag_at, true);
      d.hogging = env.PatternAt(c, Effect::kMoment, hog_at, false);
    }
  }

  run.span_envelope.resize(static_cast<std::size_t>(n) + 1);
  const double tiny_left = 1e-9;
  for (int i = 1; i <= n; ++i) {
    SpanEnvelopeExtremes& e = run.span_envelope[static_cast<std::size_t>(i)];
    GovernedExtreme* out[6] = {&e.moment_max, &e.moment_min, &e.shear_max,
                               &e.shear_min,  &e.deflection_max, &e.deflection_min};
    const Effect effects[3] = {Effect::kMoment, Effect::kShear, Effect::kDeflection};
    const double end = spans[static_cast<std::size_t>(i)].start +
                       spans[static_cast<std::size_t>(i)].length;
    for (int q = 0; q < 6; ++q) {
      const Candidate& c = best[static_cast<std::size_t>(i)][static_cast<std::size_t>(q)];
      if (c.combination < 0) continue;
      out[q]->value = c.value;
      // A shear just left of the right end is reported at the end itself.
      out[q]->x = c.x > end - tiny_left * std::max(1.0, end) ? end : c.x;
      out[q]->by = env.Describe(env.PatternAt(c.combination, effects[q / 2], c.x, q % 2 == 0));
    }
  }

  // Each combination's exact extremes (its analysis needs no stations: one step).
  const SettledEndMoments settled(beam);
  for (const CaseCombination& comb : run.input.job.combinations) {
    Beam loaded = FactoredBeam(run.input.job, comb.factors);
    const Analysis a = settled.solvable()
                           ? Analysis(std::move(loaded), 1, run.input.job.units, settled)
                           : Analysis(std::move(loaded), 1, run.input.job.units);
    run.combination_extremes.push_back(ComputeExtremes(a));
  }

  // The deflection limits of every span.
  const CasesPresent present = LoadedCases(model);
  const std::vector<Combination> live_combos = LiveDeflectionCombinations(present);
  const std::vector<Combination> total_combos = TotalDeflectionCombinations(present);
  const std::vector<LimitLoads> live = LimitLoadsOf(run, live_combos);
  const std::vector<LimitLoads> total = LimitLoadsOf(run, total_combos);
  const double to_deflection_length = model.unit_system == UnitSystem::kSi ? 100.0 : 12.0;
  run.deflection_limits.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    const double factor = IsCantilever(beam, i) ? 2.0 : 1.0;
    SpanDeflectionLimits& l = run.deflection_limits[static_cast<std::size_t>(i)];
    l.live = LimitCheck(run, live, spans, i, model.deflection_limits.live, factor,
                        to_deflection_length);
    l.total = LimitCheck(run, total, spans, i, model.deflection_limits.total, factor,
                         to_deflection_length);
  }
  return run;
}

StressOutput CheckCombinations(const Model& model, const CombinedRun& run, StressRules& rules) {
  StressOutput out;
  const bool si = model.unit_system == UnitSystem::kSi;
  // The SI list shows stresses only, of whichever set; the US check compares them with
  // allowable stresses.
  if (!si && model.combinations.set == CombinationSet::kAsceStrength) {
    out.outcome = Outcome::Failed(kStrengthSetRefusal);
    return out;
  }
  const int n = model.span_count;
  std::vector<std::array<std::string, 2>> governing(static_cast<std::size_t>(n) + 1);
  std::vector<std::array<double, 2>> worst(static_cast<std::size_t>(n) + 1, {-1.0, -1.0});
  out.spans.assign(static_cast<std::size_t>(n) + 1, SpanStresses{});
  for (std::size_t ci = 0; ci < run.demand.size(); ++ci) {
    SpanMaxima maxima;
    maxima.shear.assign(static_cast<std::size_t>(n) + 1, 0);
    maxima.moment.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
      maxima.shear[static_cast<std::size_t>(i)] = run.demand[ci][static_cast<std::size_t>(i)].shear;
      maxima.moment[static_cast<std::size_t>(i)] = run.demand[ci][static_cast<std::size_t>(i)].moment;
    }
    StressOutput one = CheckStresses(model, maxima, rules);
    if (!one.outcome.ok()) return one;
    for (int i = 1; i <= n; ++i) {
      const auto at = static_cast<std::size_t>(i);
      const SpanStresses& r = one.spans[at];
      const auto ratio = [si](double actual, double allowable) {
        if (si) return std::fabs(actual);
        return allowable > 0 ? std::fabs(actual) / allowable : std::fabs(actual);
      };
      const double shear = ratio(r.actual_shear, r.allowable_shear);
      const double bending = ratio(r.actual_bending, r.allowable_bending);
      SpanStresses& keep = out.spans[at];
      if (shear > worst[at][0]) {
        worst[at][0] = shear;
        keep.actual_shear = r.actual_shear;
        keep.allowable_shear = r.allowable_shear;
        keep.shear_rule = r.shear_rule;
        keep.shear_caution = r.shear_caution;
        governing[at][0] = run.demand[ci][at].shear_by;
      }
      if (bending > worst[at][1]) {
        worst[at][1] = bending;
        keep.actual_bending = r.actual_bending;
        keep.allowable_bending = r.allowable_bending;
        keep.bending_rule = r.bending_rule;
        keep.bending_caution = r.bending_caution;
        governing[at][1] = run.demand[ci][at].moment_by;
      }
    }
  }
  if (run.demand.empty()) {
    out.outcome = Outcome::Failed("No combination of the job's set has loads to check.");
    out.spans.clear();
    return out;
  }
  if (!si) {
    AppendCheckLines(model, out, &governing);
    return out;
  }
  out.lines.push_back("ACTUAL STRESSES");
  out.lines.push_back("");
  for (int i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    out.lines.push_back("Span (" + PlainNumber(i) + ") ");
    out.lines.push_back("Shear Stress(kpa) = " + Fixed2(out.spans[at].actual_shear));
    out.lines.push_back("Governed by " + governing[at][0]);
    out.lines.push_back("Bending Stress(kpa) = " + Fixed2(out.spans[at].actual_bending));
    out.lines.push_back("Governed by " + governing[at][1]);
    out.lines.push_back("");
  }
  return out;
}

std::vector<DiagramChoice> DiagramChoices(const CombinedRun& run) {
  std::vector<DiagramChoice> out;
  out.push_back({DiagramChoice::Kind::kEnvelope, 0, "Envelope"});
  for (std::size_t c = 0; c < run.input.cases.size(); ++c) {
    out.push_back({DiagramChoice::Kind::kCase, static_cast<int>(c),
                   "Case " + std::string(LoadCaseName(run.input.cases[c]))});
  }
  for (std::size_t k = 0; k < run.input.job.combinations.size(); ++k) {
    out.push_back({DiagramChoice::Kind::kCombination, static_cast<int>(k),
                   run.input.job.combinations[k].name});
  }
  return out;
}

StationDiagrams DiagramsOf(const CombinedRun& run, const DiagramChoice& choice) {
  StationDiagrams d;
  if (!run.envelope) return d;
  const PatternEnvelope& env = *run.envelope;
  // A choice of another run (a case or combination this one does not have) shows nothing.
  const std::size_t count = choice.kind == DiagramChoice::Kind::kCase
                                ? run.input.cases.size()
                                : run.input.job.combinations.size();
  if (choice.kind != DiagramChoice::Kind::kEnvelope &&
      (choice.index < 0 || static_cast<std::size_t>(choice.index) >= count)) {
    return d;
  }
  d.title = choice.label;
  d.x = env.x();
  std::vector<double>* max[3] = {&d.shear_max, &d.moment_max, &d.deflection_max};
  std::vector<double>* min[3] = {&d.shear_min, &d.moment_min, &d.deflection_min};
  std::vector<std::string>* max_by[3] = {&d.shear_max_by, &d.moment_max_by, &d.deflection_max_by};
  std::vector<std::string>* min_by[3] = {&d.shear_min_by, &d.moment_min_by, &d.deflection_min_by};
  const Effect effects[3] = {Effect::kShear, Effect::kMoment, Effect::kDeflection};
  const std::size_t stations = d.x.size();
  const auto names = [&](const std::vector<int>& by) {
    std::vector<std::string> out(stations);
    for (std::size_t k = 0; k < stations && k < by.size(); ++k) {
      if (by[k] >= 0) out[k] = env.combinations()[static_cast<std::size_t>(by[k])].name;
    }
    return out;
  };
  for (int q = 0; q < 3; ++q) {
    switch (choice.kind) {
      case DiagramChoice::Kind::kEnvelope:
        d.envelope = true;
        *max[q] = env.Values(effects[q], true);
        *min[q] = env.Values(effects[q], false);
        *max_by[q] = names(env.GoverningBy(effects[q], true));
        *min_by[q] = names(env.GoverningBy(effects[q], false));
        continue;
      case DiagramChoice::Kind::kCase:
        *max[q] = env.CaseValues(choice.index, effects[q]);
        break;
      case DiagramChoice::Kind::kCombination:
        *max[q] = env.FactoredValues(
            run.input.job.combinations.at(static_cast<std::size_t>(choice.index)).factors,
            effects[q]);
        break;
    }
    *min[q] = *max[q];
    max_by[q]->assign(stations, choice.label);
    *min_by[q] = *max_by[q];
  }
  return d;
}

std::string GoverningAt(const CombinedRun& run, Effect effect, bool largest, int k) {
  if (!run.envelope || k < 0 || k >= static_cast<int>(run.envelope->x().size())) return "";
  return run.envelope->Describe(run.envelope->Pattern(effect, k, largest));
}

}  // namespace trellis::multi_span
