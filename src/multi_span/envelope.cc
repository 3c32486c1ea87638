#include "multi_span/envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "multi_span/model.h"

namespace trellis::multi_span {

namespace {

enum Quantity { kShear = 0, kMoment = 1, kDeflection = 2 };

// The beam of `geometry` carrying the loads of `c`: every span, or only span `only` (> 0).
Beam LoadedBeam(const Beam& geometry, const CaseLoads& c, int only) {
  Beam b = geometry;
  for (int i = 1; i <= b.n(); ++i) {
    BeamSpan& s = b.spans[static_cast<std::size_t>(i)];
    const bool on = only == 0 || only == i;
    const auto at = static_cast<std::size_t>(i);
    s.uniform_load = on && at < c.uniform.size() ? c.uniform[at] : 0;
    s.loads = on && at < c.points.size() ? c.points[at] : std::vector<PointLoad>{};
    std::stable_sort(s.loads.begin(), s.loads.end(),
                     [](const PointLoad& p, const PointLoad& q) { return p.x < q.x; });
  }
  return b;
}

bool CarriesLoad(const CaseLoads& c, int span) {
  const auto at = static_cast<std::size_t>(span);
  if (at < c.uniform.size() && c.uniform[at] != 0) return true;
  if (at < c.points.size()) {
    for (const PointLoad& p : c.points[at]) {
      if (p.p != 0) return true;
    }
  }
  return false;
}

// Where the stations fall: each span's range of stations (a support belongs to the span on its
// left, station 0 to span 1), the stations on a support (0 deflection) and those on an interior
// support, whose shear is the next span's, just right of it. The same for every loading.
struct StationLayout {
  std::vector<std::size_t> begin, end;  // per span 1..N, end exclusive
  std::vector<std::size_t> on_support;
  std::vector<std::pair<std::size_t, int>> shear_from;  // station, span whose shear it takes
};

StationLayout LayoutOf(const Analysis& a, const std::vector<double>& x) {
  const std::vector<Analysis::SpanCurve>& curves = a.curves();
  const Beam& beam = a.beam();
  const int n = beam.n();
  const double total = a.results().total_length;
  StationLayout l;
  l.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  l.end.assign(static_cast<std::size_t>(n) + 1, 0);
  int span = 1;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double xk = std::clamp(x[k], 0.0, total);
    while (span < n && xk > curves[static_cast<std::size_t>(span)].start +
                               curves[static_cast<std::size_t>(span)].length) {
      l.end[static_cast<std::size_t>(span)] = k;
      ++span;
      l.begin[static_cast<std::size_t>(span)] = k;
    }
    const Analysis::SpanCurve& c = curves[static_cast<std::size_t>(span)];
    const double t = std::clamp(xk - c.start, 0.0, c.length);
    const bool on_left = t == 0 && (span > 1 || beam.left != EndSupport::kNone);
    const bool on_right = t == c.length && (span < n || beam.right != EndSupport::kNone);
    if (on_left || on_right) l.on_support.push_back(k);
    if (t == c.length && span < n) l.shear_from.push_back({k, span + 1});
  }
  l.end[static_cast<std::size_t>(span)] = x.size();
  for (int i = span + 1; i <= n; ++i) {
    l.begin[static_cast<std::size_t>(i)] = l.end[static_cast<std::size_t>(i)] = x.size();
  }
  return l;
}

// Shear, moment and deflection of `a` at the stations, span by span from each span's closed-form
// curve, as Analysis::MomentAt, ShearAt and DeflectionAt give them: the shear just right of x
// (just left of the far right end), 0 deflection on a support.
void Sweep(const Analysis& a, const StationLayout& l, const std::vector<double>& x,
           double* __restrict shear, double* __restrict moment, double* __restrict deflection) {
  const std::vector<Analysis::SpanCurve>& curves = a.curves();
  const int n = a.beam().n();
  const double* __restrict xs = x.data();
  for (int i = 1; i <= n; ++i) {
    const Analysis::SpanCurve& c = curves[static_cast<std::size_t>(i)];
    const std::size_t pieces = c.pieces.size();
    const double q = c.q, kk = c.k, ca = c.a, cb = c.b, start = c.start, length = c.length;
    const std::size_t begin = l.begin[static_cast<std::size_t>(i)];
    const std::size_t end = l.end[static_cast<std::size_t>(i)];
    if (pieces == 1 && q == 0 && c.pieces[0].t0 == 0) {
      // An unloaded span: the moment is linear, the shear constant, the deflection a cubic.
      const Analysis::CurvePiece p = c.pieces[0];
      const double m2 = p.m0 / 2, v6 = p.v0 / 6;
      for (std::size_t k = begin; k < end; ++k) {
        const double t = std::min(std::max(xs[k] - start, 0.0), length);
        moment[k] = p.m0 + t * p.v0;
        shear[k] = p.v0;
        deflection[k] = -kk * (p.f0 + t * (p.g0 + t * (m2 + t * v6))) + ca + cb * t;
      }
      continue;
    }
    std::size_t piece = 0;
    for (std::size_t k = begin; k < end; ++k) {
      const double t = std::clamp(xs[k] - start, 0.0, length);
      while (piece + 1 < pieces && t >= c.pieces[piece + 1].t0) ++piece;
      const Analysis::CurvePiece& p = c.pieces[piece];
      const double h = t - p.t0;
      moment[k] = p.m0 + h * (p.v0 - q * h / 2);
      shear[k] = p.v0 - q * h;
      const double f = p.f0 + h * (p.g0 + h * (p.m0 / 2 + h * (p.v0 / 6 - q * h / 24)));
      deflection[k] = -kk * f + ca + cb * t;
    }
  }
  for (std::size_t k : l.on_support) deflection[k] = 0;
  for (const auto& [k, span] : l.shear_from) {
    shear[k] = curves[static_cast<std::size_t>(span)].pieces.front().v0;
  }
}

SpanEndValues EndValuesOf(const Analysis& a) {
  const int n = a.beam().n();
  SpanEndValues v;
  v.shear.assign(static_cast<std::size_t>(n) + 1, {0, 0});
  v.moment.assign(static_cast<std::size_t>(n) + 1, {0, 0});
  for (int i = 1; i <= n; ++i) {
    const Analysis::SpanCurve& c = a.curves()[static_cast<std::size_t>(i)];
    if (c.pieces.empty()) continue;
    const Analysis::CurvePiece& first = c.pieces.front();
    // The piece in force just left of the right end (one starting on the end itself is a load
    // standing on the support, which the span does not carry).
    std::size_t last = c.pieces.size() - 1;
    while (last > 0 && c.pieces[last].t0 >= c.length) --last;
    const Analysis::CurvePiece& p = c.pieces[last];
    const double h = c.length - p.t0;
    const auto at = static_cast<std::size_t>(i);
    v.shear[at] = {first.v0, p.v0 - c.q * h};
    v.moment[at] = {first.m0, p.m0 + h * (p.v0 - c.q * h / 2)};
  }
  return v;
}

void AddEnds(SpanEndValues& to, const SpanEndValues& from, int sign) {
  for (std::size_t i = 0; i < to.shear.size() && i < from.shear.size(); ++i) {
    for (int e = 0; e < 2; ++e) {
      const double s = from.shear[i][e], m = from.moment[i][e];
      to.shear[i][e] += sign == 0 ? s : sign > 0 ? std::max(s, 0.0) : std::min(s, 0.0);
      to.moment[i][e] += sign == 0 ? m : sign > 0 ? std::max(m, 0.0) : std::min(m, 0.0);
    }
  }
}

SpanEndValues ZeroEnds(int n) {
  SpanEndValues v;
  v.shear.assign(static_cast<std::size_t>(n) + 1, {0, 0});
  v.moment.assign(static_cast<std::size_t>(n) + 1, {0, 0});
  return v;
}

}  // namespace

PatternEnvelope::PatternEnvelope(EnvelopeJob job) : job_(std::move(job)) {
  const Beam& geometry = job_.beam;
  const int n = geometry.n();
  const int steps = std::max(job_.steps, 1);
  const std::size_t stations = static_cast<std::size_t>(steps) + 1;
  const double total = geometry.TotalLength();
  x_.resize(stations);
  for (std::size_t k = 0; k < stations; ++k) x_[k] = static_cast<double>(k) * total / steps;

  const SettledEndMoments settled(geometry);
  // A beam on a lone support (two overhangs) has no system to factor: its loadings take the
  // distribution, as its run does.
  const auto analyse = [&](Beam beam, int analysis_steps) {
    return settled.solvable()
               ? std::make_unique<Analysis>(std::move(beam), analysis_steps, job_.units, settled)
               : std::make_unique<Analysis>(std::move(beam), analysis_steps, job_.units);
  };
  const std::size_t case_count = job_.cases.size();
  const std::size_t supports = static_cast<std::size_t>(n) + 2;

  // Each case once with every span loaded; a patterned case then once per loaded span.
  per_case_.assign(case_count, CaseStations{});
  std::vector<CaseStations>& per_case = per_case_;
  std::vector<std::vector<double>> reaction_full(case_count), reaction_pos(case_count),
      reaction_neg(case_count);
  case_vectors_.resize(case_count);
  StationLayout layout;
  std::vector<double> scratch[3];
  for (std::vector<double>& v : scratch) v.assign(stations, 0);
  for (std::size_t c = 0; c < case_count; ++c) {
    const CaseLoads& loads = job_.cases[c];
    case_analysis_.push_back(analyse(LoadedBeam(geometry, loads, 0), steps));
    const Analysis& whole = *case_analysis_.back();
    CaseStations& cs = per_case[c];
    for (int q = 0; q < 3; ++q) cs.full[q].assign(stations, 0);
    if (c == 0) layout = LayoutOf(whole, x_);
    Sweep(whole, layout, x_, cs.full[kShear].data(), cs.full[kMoment].data(),
          cs.full[kDeflection].data());
    reaction_full[c] = whole.results().reactions;
    reaction_full[c].resize(supports, 0);
    cs.end_full = EndValuesOf(whole);
    if (!loads.patterned) {
      cs.end_positive = cs.end_full;
      cs.end_negative = cs.end_full;
      for (int q = 0; q < 3; ++q) {
        cs.positive[q] = cs.full[q];
        cs.negative[q] = cs.full[q];
      }
      reaction_pos[c] = reaction_full[c];
      reaction_neg[c] = reaction_full[c];
      continue;
    }
    for (int q = 0; q < 3; ++q) {
      cs.positive[q].assign(stations, 0);
      cs.negative[q].assign(stations, 0);
    }
    reaction_pos[c].assign(supports, 0);
    reaction_neg[c].assign(supports, 0);
    cs.end_positive = ZeroEnds(n);
    cs.end_negative = ZeroEnds(n);
    for (int i = 1; i <= n; ++i) {
      if (!CarriesLoad(loads, i)) continue;
      Vector v;
      v.case_index = static_cast<int>(c);
      v.span = i;
      // A share's own analysis forms no stations (one step): the sweep gives them.
      v.analysis = analyse(LoadedBeam(geometry, loads, i), 1);
      Sweep(*v.analysis, layout, x_, scratch[kShear].data(), scratch[kMoment].data(),
            scratch[kDeflection].data());
      for (int q = 0; q < 3; ++q) {
        double* __restrict pos = cs.positive[q].data();
        double* __restrict neg = cs.negative[q].data();
        const double* __restrict val = scratch[q].data();
        for (std::size_t k = 0; k < stations; ++k) {
          pos[k] += std::max(val[k], 0.0);
          neg[k] += std::min(val[k], 0.0);
        }
      }
      const SpanEndValues ends = EndValuesOf(*v.analysis);
      AddEnds(cs.end_positive, ends, 1);
      AddEnds(cs.end_negative, ends, -1);
      const std::vector<double>& rv = v.analysis->results().reactions;
      for (std::size_t s = 1; s < supports && s < rv.size(); ++s) {
        reaction_pos[c][s] += std::max(rv[s], 0.0);
        reaction_neg[c][s] += std::min(rv[s], 0.0);
      }
      case_vectors_[c].push_back(static_cast<int>(vectors_.size()));
      vectors_.push_back(std::move(v));
    }
  }

  // Each combination: its unpatterned results, then its share of the envelope.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double>* env_max[3] = {&shear_max_, &moment_max_, &deflection_max_};
  std::vector<double>* env_min[3] = {&shear_min_, &moment_min_, &deflection_min_};
  for (int q = 0; q < 3; ++q) {
    env_max[q]->assign(stations, -kInf);
    env_min[q]->assign(stations, kInf);
  }
  for (auto& by : by_) {
    by[0].assign(stations, -1);
    by[1].assign(stations, -1);
  }
  reactions_max_.assign(supports, -kInf);
  reactions_min_.assign(supports, kInf);
  reactions_max_by_.assign(supports, -1);
  reactions_min_by_.assign(supports, -1);
  reactions_max_[0] = reactions_min_[0] = 0;
  std::vector<double> hi(stations), lo(stations);
  for (std::size_t ci = 0; ci < job_.combinations.size(); ++ci) {
    const CaseCombination& comb = job_.combinations[ci];
    const auto factor = [&](std::size_t c) {
      return c < comb.factors.size() ? comb.factors[c] : 0.0;
    };
    CombinationResults cr;
    cr.name = comb.name;
    cr.factors = comb.factors;
    cr.end_moment.assign(static_cast<std::size_t>(n) + 1, EndPair{0, 0});
    cr.reactions.assign(supports, 0);
    for (std::size_t c = 0; c < case_count; ++c) {
      const double f = factor(c);
      if (f == 0) continue;
      const AnalysisResults& r = case_analysis_[c]->results();
      for (int i = 1; i <= n; ++i) {
        for (int e = 0; e < 2; ++e) cr.end_moment[i][e] += f * r.end_moment[i][e];
      }
      for (std::size_t s = 1; s < supports; ++s) cr.reactions[s] += f * reaction_full[c][s];
    }
    combinations_.push_back(std::move(cr));

    for (int q = 0; q < 3; ++q) {
      std::fill(hi.begin(), hi.end(), 0.0);
      std::fill(lo.begin(), lo.end(), 0.0);
      for (std::size_t c = 0; c < case_count; ++c) {
        const double f = factor(c);
        if (f == 0) continue;
        const double* up = (f > 0 ? per_case[c].positive[q] : per_case[c].negative[q]).data();
        const double* down = (f > 0 ? per_case[c].negative[q] : per_case[c].positive[q]).data();
        for (std::size_t k = 0; k < stations; ++k) {
          hi[k] += f * up[k];
          lo[k] += f * down[k];
        }
      }
      std::vector<double>& mx = *env_max[q];
      std::vector<double>& mn = *env_min[q];
      for (std::size_t k = 0; k < stations; ++k) {
        if (hi[k] > mx[k]) {
          mx[k] = hi[k];
          by_[q][0][k] = static_cast<int>(ci);
        }
        if (lo[k] < mn[k]) {
          mn[k] = lo[k];
          by_[q][1][k] = static_cast<int>(ci);
        }
      }
    }
    for (std::size_t s = 1; s < supports; ++s) {
      double up = 0, down = 0;
      for (std::size_t c = 0; c < case_count; ++c) {
        const double f = factor(c);
        if (f == 0) continue;
        up += f * (f > 0 ? reaction_pos[c][s] : reaction_neg[c][s]);
        down += f * (f > 0 ? reaction_neg[c][s] : reaction_pos[c][s]);
      }
      if (up > reactions_max_[s]) {
        reactions_max_[s] = up;
        reactions_max_by_[s] = static_cast<int>(ci);
      }
      if (down < reactions_min_[s]) {
        reactions_min_[s] = down;
        reactions_min_by_[s] = static_cast<int>(ci);
      }
    }
  }
  moment_max_by_ = by_[kMoment][0];
  moment_min_by_ = by_[kMoment][1];
  // Without a combination the envelope is empty: zero everywhere, governed by none.
  if (job_.combinations.empty()) {
    for (int q = 0; q < 3; ++q) {
      env_max[q]->assign(stations, 0);
      env_min[q]->assign(stations, 0);
    }
    reactions_max_.assign(supports, 0);
    reactions_min_.assign(supports, 0);
  }
}

const std::vector<double>& PatternEnvelope::Values(Effect effect, bool largest) const {
  switch (effect) {
    case Effect::kShear: return largest ? shear_max_ : shear_min_;
    case Effect::kMoment: return largest ? moment_max_ : moment_min_;
    case Effect::kDeflection: break;
  }
  return largest ? deflection_max_ : deflection_min_;
}

const std::vector<int>& PatternEnvelope::GoverningBy(Effect effect, bool largest) const {
  return by_[static_cast<int>(effect)][largest ? 0 : 1];
}

const std::vector<double>& PatternEnvelope::CaseValues(int c, Effect effect) const {
  return per_case_.at(static_cast<std::size_t>(c)).full[static_cast<int>(effect)];
}

std::vector<double> PatternEnvelope::FactoredValues(const std::vector<double>& factors,
                                                    Effect effect) const {
  std::vector<double> out(x_.size(), 0.0);
  const int q = static_cast<int>(effect);
  for (std::size_t c = 0; c < per_case_.size() && c < factors.size(); ++c) {
    const double f = factors[c];
    if (f == 0) continue;
    const std::vector<double>& v = per_case_[c].full[q];
    for (std::size_t k = 0; k < out.size(); ++k) out[k] += f * v[k];
  }
  return out;
}

StationBounds PatternEnvelope::Bounds(const std::vector<double>& factors, Effect effect) const {
  StationBounds b;
  b.max.assign(x_.size(), 0.0);
  b.min.assign(x_.size(), 0.0);
  const int q = static_cast<int>(effect);
  for (std::size_t c = 0; c < per_case_.size() && c < factors.size(); ++c) {
    const double f = factors[c];
    if (f == 0) continue;
    const std::vector<double>& up = f > 0 ? per_case_[c].positive[q] : per_case_[c].negative[q];
    const std::vector<double>& down = f > 0 ? per_case_[c].negative[q] : per_case_[c].positive[q];
    for (std::size_t k = 0; k < x_.size(); ++k) {
      b.max[k] += f * up[k];
      b.min[k] += f * down[k];
    }
  }
  return b;
}

SpanEndBounds PatternEnvelope::EndBounds(const std::vector<double>& factors) const {
  const int n = job_.beam.n();
  SpanEndBounds b{ZeroEnds(n), ZeroEnds(n)};
  for (std::size_t c = 0; c < per_case_.size() && c < factors.size(); ++c) {
    const double f = factors[c];
    if (f == 0) continue;
    const CaseStations& cs = per_case_[c];
    const SpanEndValues& up = f > 0 ? cs.end_positive : cs.end_negative;
    const SpanEndValues& down = f > 0 ? cs.end_negative : cs.end_positive;
    for (std::size_t i = 1; i < b.max.shear.size(); ++i) {
      for (int e = 0; e < 2; ++e) {
        b.max.shear[i][e] += f * up.shear[i][e];
        b.min.shear[i][e] += f * down.shear[i][e];
        b.max.moment[i][e] += f * up.moment[i][e];
        b.min.moment[i][e] += f * down.moment[i][e];
      }
    }
  }
  return b;
}

std::vector<int> PatternEnvelope::LoadedSpans(int combination, int case_index, bool largest,
                                              double at, int support, Effect effect) const {
  const CaseCombination& comb = job_.combinations[static_cast<std::size_t>(combination)];
  const auto c = static_cast<std::size_t>(case_index);
  const double f = c < comb.factors.size() ? comb.factors[c] : 0.0;
  return LoadedSpansFor(f, case_index, largest, at, support, effect);
}

std::vector<int> PatternEnvelope::LoadedSpansFor(double f, int case_index, bool largest,
                                                 double at, int support, Effect effect) const {
  std::vector<int> spans;
  const auto c = static_cast<std::size_t>(case_index);
  if (f == 0) return spans;
  for (int vi : case_vectors_[c]) {
    const Vector& v = vectors_[static_cast<std::size_t>(vi)];
    const AnalysisResults& r = v.analysis->results();
    double value = 0;
    if (support > 0) {
      value = r.reactions[static_cast<std::size_t>(support)];
    } else {
      switch (effect) {
        case Effect::kShear: value = v.analysis->ShearAt(at); break;
        case Effect::kMoment: value = v.analysis->MomentAt(at); break;
        case Effect::kDeflection: value = v.analysis->DeflectionAt(at); break;
      }
    }
    const double factored = f * value;
    if (largest ? factored > 0 : factored < 0) spans.push_back(v.span);
  }
  return spans;
}

GoverningPattern PatternEnvelope::MomentPattern(int k, bool largest) const {
  return Pattern(Effect::kMoment, k, largest);
}

GoverningPattern PatternEnvelope::Pattern(Effect effect, int k, bool largest) const {
  GoverningPattern g;
  const auto at = static_cast<std::size_t>(k);
  g.combination = GoverningBy(effect, largest).at(at);
  g.loaded_spans.resize(job_.cases.size());
  if (g.combination < 0) return g;
  for (std::size_t c = 0; c < job_.cases.size(); ++c) {
    if (job_.cases[c].patterned) {
      g.loaded_spans[c] = LoadedSpans(g.combination, static_cast<int>(c), largest,
                                      x_[at], 0, effect);
    }
  }
  return g;
}

GoverningPattern PatternEnvelope::PatternAt(int combination, Effect effect, double x,
                                            bool largest) const {
  GoverningPattern g;
  g.combination = combination;
  g.loaded_spans.resize(job_.cases.size());
  if (combination < 0 || combination >= static_cast<int>(job_.combinations.size())) {
    g.combination = -1;
    return g;
  }
  for (std::size_t c = 0; c < job_.cases.size(); ++c) {
    if (job_.cases[c].patterned) {
      g.loaded_spans[c] = LoadedSpans(combination, static_cast<int>(c), largest, x, 0, effect);
    }
  }
  return g;
}

GoverningPattern PatternEnvelope::ReactionPattern(int support, bool largest) const {
  GoverningPattern g;
  const auto at = static_cast<std::size_t>(support);
  g.combination = (largest ? reactions_max_by_ : reactions_min_by_).at(at);
  g.loaded_spans.resize(job_.cases.size());
  if (g.combination < 0) return g;
  for (std::size_t c = 0; c < job_.cases.size(); ++c) {
    if (job_.cases[c].patterned) {
      g.loaded_spans[c] = LoadedSpans(g.combination, static_cast<int>(c), largest, 0.0, support);
    }
  }
  return g;
}

std::string PatternEnvelope::Describe(const GoverningPattern& pattern) const {
  if (pattern.combination < 0) return "";
  const CaseCombination& comb = job_.combinations[static_cast<std::size_t>(pattern.combination)];
  return DescribeFactors(comb.name, comb.factors, pattern);
}

std::string PatternEnvelope::DescribeAt(const std::string& name, const std::vector<double>& factors,
                                        Effect effect, double x, bool largest) const {
  GoverningPattern g;
  g.loaded_spans.resize(job_.cases.size());
  for (std::size_t c = 0; c < job_.cases.size(); ++c) {
    const double f = c < factors.size() ? factors[c] : 0.0;
    if (job_.cases[c].patterned) {
      g.loaded_spans[c] = LoadedSpansFor(f, static_cast<int>(c), largest, x, 0, effect);
    }
  }
  return DescribeFactors(name, factors, g);
}

std::string PatternEnvelope::DescribeFactors(const std::string& name,
                                             const std::vector<double>& factors,
                                             const GoverningPattern& pattern) const {
  std::string text = name;
  for (std::size_t c = 0; c < job_.cases.size(); ++c) {
    const double f = c < factors.size() ? factors[c] : 0.0;
    if (!job_.cases[c].patterned || f == 0 || case_vectors_[c].empty()) continue;
    const std::vector<int>& spans = pattern.loaded_spans[c];
    text += ", " + job_.cases[c].name;
    if (spans.empty()) {
      text += " on no span";
      continue;
    }
    text += spans.size() == 1 ? " on span " : " on spans ";
    for (std::size_t i = 0; i < spans.size(); ++i) {
      if (i > 0) text += ", ";
      text += std::to_string(spans[i]);
    }
  }
  return text;
}

JobEnvelopeInput EnvelopeInputOf(const Model& model) {
  JobEnvelopeInput in;
  in.job.beam = BeamFromModel(model);
  const int n = in.job.beam.n();
  for (int i = 1; i <= n; ++i) {
    in.job.beam.spans[static_cast<std::size_t>(i)].uniform_load = 0;
    in.job.beam.spans[static_cast<std::size_t>(i)].loads.clear();
  }
  in.job.steps = model.integration_steps;
  in.job.units = model.unit_system;
  const CasesPresent present = LoadedCases(model);
  std::vector<int> index_of(kLoadCaseCount, -1);
  for (LoadCase c : kAllLoadCases) {
    if (!present.Has(c)) continue;
    index_of[CaseIndex(c)] = static_cast<int>(in.cases.size());
    in.cases.push_back(c);
    CaseLoads loads;
    loads.name = std::string(LoadCaseName(c));
    loads.patterned = model.patterned[CaseIndex(c)];
    loads.uniform.assign(static_cast<std::size_t>(n) + 1, 0);
    loads.points.resize(static_cast<std::size_t>(n) + 1);
    in.job.cases.push_back(std::move(loads));
  }
  const auto add_uniform = [&](int span, LoadCase c, double w) {
    const int at = index_of[CaseIndex(c)];
    if (w != 0 && at >= 0) in.job.cases[static_cast<std::size_t>(at)].uniform[static_cast<std::size_t>(span)] += w;
  };
  for (int i = 1; i <= n; ++i) {
    const Span& s = model.span(i);
    add_uniform(i, s.uniform_case, s.uniform_load);
    for (const Span::CaseUniform& u : s.more_uniform) add_uniform(i, u.load_case, u.w);
    const int count = std::clamp<int>(s.point_load_count, 0, kMaxPointLoads);
    if (count > 0 && s.load_p[1] != 0) {
      for (int j = 1; j <= count; ++j) {
        const int at = index_of[CaseIndex(s.load_case[j])];
        if (s.load_p[j] != 0 && at >= 0) {
          in.job.cases[static_cast<std::size_t>(at)].points[static_cast<std::size_t>(i)].push_back(
              {s.load_p[j], s.load_x[j]});
        }
      }
    }
  }
  CombinationsToRun run = CombinationsFor(model.combinations, present);
  in.notes = std::move(run.notes);
  for (const Combination& comb : run.combinations) {
    CaseCombination cc;
    cc.name = comb.name;
    for (LoadCase c : in.cases) cc.factors.push_back(comb.factors[c]);
    in.job.combinations.push_back(std::move(cc));
  }
  in.combinations = std::move(run.combinations);
  return in;
}

}  // namespace trellis::multi_span
