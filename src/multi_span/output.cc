#include "multi_span/output.h"

#include <algorithm>
#include <cmath>

#include "common/bisection.h"
#include "common/numbers.h"

namespace trellis::multi_span {

void ResetUnbracedLengths(Model& model) {
  for (int i = 1; i <= model.span_count; ++i) model.span(i).unbraced_length = model.span(i).length;
}

Outcome SetUnbracedLength(Model& model, int i, std::string_view text) {
  if (i < 1 || i > model.span_count) return Outcome::Failed("SPAN NUMBER OUT OF RANGE");
  Span& s = model.span(i);
  const double v = ParseLenient(text);
  if (v > s.length || !std::isfinite(v)) {
    s.unbraced_length = s.length;
    return Outcome::Failed(
        "Unbraced length is greater than total length of span. Total length will be used for "
        "unbraced length!");
  }
  // The AISC 360-16 check reads an unbraced length of 0 as a span braced continuously (a deck
  // on the compression flange); the 9th-edition check has no such reading.
  if (IsAisc360(model.check) && ParseStrict(text) == 0.0) {
    s.unbraced_length = 0;
    return Outcome::Ok();
  }
  if (v <= 0) {
    s.unbraced_length = s.length;
    return Outcome::Failed(
        "Unbraced length is less than or equal to 0. Total length will be used for unbraced "
        "lenhth!");
  }
  s.unbraced_length = static_cast<float>(v);
  return Outcome::Ok();
}

std::string UnbracedLengthText(const Model& model, int i) {
  return Fixed2(model.span(i).unbraced_length);
}

int LargestSample(const std::array<double, kDeflectionPointCount + 1>& samples) {
  int best = 0;
  for (int k = 1; k <= kDeflectionPointCount; ++k) {
    if (std::fabs(samples[k]) > std::fabs(samples[best])) best = k;
  }
  return best;
}

DeflectedShape ComputeDeflectedShape(const Analysis& analysis,
                                     const std::function<void(int)>& progress) {
  DeflectedShape shape;
  const double total = analysis.results().total_length;
  shape.total_length = total;
  const int n = kDeflectionPointCount;
  for (int k = 0; k <= n; ++k) {
    shape.deflection[k] = analysis.DeflectionAt(k * (total / n));
    if (progress && k >= 1) progress(k);
  }
  shape.max_index = LargestSample(shape.deflection);
  shape.max_value = shape.deflection[shape.max_index];
  for (int k = 0; k <= n; ++k) shape.rotation[k] = std::atan(analysis.SlopeAt(k * (total / n)));
  return shape;
}

namespace {

// Keeps the largest and smallest values offered, the leftmost on ties.
struct RangeFinder {
  ValueRange range;
  bool any = false;
  void Offer(double value, double x) {
    if (!std::isfinite(value)) return;
    if (!any || value > range.max.value) range.max = {value, x};
    if (!any || value < range.min.value) range.min = {value, x};
    any = true;
  }
  void Merge(const ValueRange& r) {
    if (!any || r.max.value > range.max.value) range.max = r.max;
    if (!any || r.min.value < range.min.value) range.min = r.min;
    any = true;
  }
};

// Roots in (0, h) of a*s^3 + b*s^2 + c*s + d: the turning points of the cubic split (0, h) into
// monotone intervals, each bisected to rounding where it changes sign.
std::vector<double> CubicRoots(double a, double b, double c, double d, double h) {
  const auto f = [&](double s) { return ((a * s + b) * s + c) * s + d; };
  std::vector<double> cuts = {0};
  // Turning points: 3a s^2 + 2b s + c = 0.
  const double qa = 3 * a, qb = 2 * b, qc = c;
  if (qa != 0) {
    const double disc = qb * qb - 4 * qa * qc;
    if (disc >= 0) {
      const double r = std::sqrt(disc);
      const double q = -0.5 * (qb + (qb >= 0 ? r : -r));
      for (double s : {q / qa, q != 0 ? qc / q : 0.0}) {
        if (s > 0 && s < h) cuts.push_back(s);
      }
    }
  } else if (qb != 0) {
    const double s = -qc / qb;
    if (s > 0 && s < h) cuts.push_back(s);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.push_back(h);
  std::vector<double> roots;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double lo = cuts[k], hi = cuts[k + 1];
    const double flo = f(lo), fhi = f(hi);
    if (flo == 0 || fhi == 0 || (flo < 0) == (fhi < 0)) continue;
    roots.push_back(BisectSignChange(f, lo, hi, flo));
  }
  return roots;
}

}  // namespace

JobExtremes ComputeExtremes(const Analysis& analysis) {
  const AnalysisResults& r = analysis.results();
  const Beam& beam = analysis.beam();
  const int n = beam.n();
  JobExtremes out;
  out.spans.assign(static_cast<std::size_t>(n) + 1, DiagramExtremes{});
  RangeFinder beam_shear, beam_moment, beam_deflection;
  std::size_t bp = 0;  // breakpoint at the left end of span i
  for (int i = 1; i <= n; ++i) {
    const Analysis::SpanCurve& cv = analysis.curves()[static_cast<std::size_t>(i)];
    RangeFinder shear, moment, deflection;
    // Shear: linear between breakpoints, so its extremes are breakpoint values, both sides of
    // each inside the span, the inner side of the span's ends.
    const std::size_t last = bp + beam.spans[i].loads.size() + 1;
    shear.Offer(r.breakpoints[bp].right, cv.start);
    for (std::size_t p = bp + 1; p < last; ++p) {
      shear.Offer(r.breakpoints[p].left, r.breakpoints[p].x);
      shear.Offer(r.breakpoints[p].right, r.breakpoints[p].x);
    }
    shear.Offer(r.breakpoints[last].left, cv.start + cv.length);
    bp = last;
    for (std::size_t p = 0; p < cv.pieces.size(); ++p) {
      const Analysis::CurvePiece& pc = cv.pieces[p];
      const double t1 = p + 1 < cv.pieces.size() ? cv.pieces[p + 1].t0 : cv.length;
      const double h = t1 - pc.t0;
      const auto m_at = [&](double s) { return pc.m0 + s * (pc.v0 - cv.q * s / 2); };
      moment.Offer(m_at(0), cv.start + pc.t0);
      moment.Offer(m_at(h), cv.start + t1);
      if (cv.q != 0) {
        const double s = pc.v0 / cv.q;  // zero shear
        if (s > 0 && s < h) moment.Offer(m_at(s), cv.start + pc.t0 + s);
      }
      deflection.Offer(analysis.DeflectionAt(cv.start + pc.t0), cv.start + pc.t0);
      deflection.Offer(analysis.DeflectionAt(cv.start + t1), cv.start + t1);
      // Slope in job units: -k*(g0 + m0 s + v0 s^2/2 - q s^3/6) + b.
      const double k = cv.k;
      for (double s : CubicRoots(k * cv.q / 6, -k * pc.v0 / 2, -k * pc.m0, -k * pc.g0 + cv.b, h)) {
        // Through DeflectionAt, so that a root on a support gives its exact 0, not rounding.
        const double x = cv.start + pc.t0 + s;
        deflection.Offer(analysis.DeflectionAt(x), x);
      }
    }
    DiagramExtremes& e = out.spans[static_cast<std::size_t>(i)];
    e = {shear.range, moment.range, deflection.range};
    beam_shear.Merge(e.shear);
    beam_moment.Merge(e.moment);
    beam_deflection.Merge(e.deflection);
  }
  out.beam = {beam_shear.range, beam_moment.range, beam_deflection.range};
  const ValueRange& d = out.beam.deflection;
  const ExtremeValue& big = std::fabs(d.min.value) > std::fabs(d.max.value) ? d.min : d.max;
  out.largest = {big.value, big.x, analysis.SpanAt(big.x)};
  // The span whose own extreme it is (a support's value belongs to the span on its left).
  for (int i = 1; i <= n; ++i) {
    const ValueRange& s = out.spans[static_cast<std::size_t>(i)].deflection;
    if ((s.max.value == big.value && s.max.x == big.x) ||
        (s.min.value == big.value && s.min.x == big.x)) {
      out.largest.span = i;
      break;
    }
  }
  return out;
}

double ShearAt(const std::vector<ShearBreakpoint>& bp, double x) {
  if (bp.size() < 2 || x < bp.front().x || x > bp.back().x) return 0;
  // The last segment holding x, skipping segments of no length (a load on a free tip).
  auto it = std::upper_bound(bp.begin(), bp.end(), x,
                             [](double v, const ShearBreakpoint& b) { return v < b.x; });
  std::size_t p = static_cast<std::size_t>(it - bp.begin());
  p = p == 0 ? 0 : p - 1;
  if (p + 1 >= bp.size()) p = bp.size() - 2;
  while (p > 0 && bp[p + 1].x == bp[p].x) --p;
  const double x1 = bp[p].x, x2 = bp[p + 1].x;
  if (x2 == x1) return bp[p].right;
  return bp[p].right + (bp[p + 1].left - bp[p].right) * (x - x1) / (x2 - x1);
}

SpanMaxima ComputeSpanMaxima(const Analysis& analysis) {
  const AnalysisResults& r = analysis.results();
  const Beam& beam = analysis.beam();
  const int n = beam.n();
  SpanMaxima out;
  out.shear.assign(static_cast<std::size_t>(n) + 1, 0);
  out.moment.assign(static_cast<std::size_t>(n) + 1, 0);
  // Sample numbers stay where a double still counts whole numbers exactly.
  static constexpr double kLargestSample = 9007199254740992.0;  // 2^53
  const auto sample = [](double v) { return std::clamp(v, -kLargestSample, kLargestSample); };
  const auto last_sample = static_cast<long long>(std::floor(sample(r.total_length * 100)));
  const int steps = r.integration_steps;
  double cumulative = 0;
  long long b_prev = 0;
  int e_prev = 0;
  for (int i = 1; i <= n; ++i) {
    cumulative += beam.spans[i].length;
    // Shear: the samples at and next to the supports are left out.
    const long long b = std::llround(sample(cumulative * 100));
    const long long first = b_prev + 2;
    const long long last = std::min(b - 1, last_sample);
    double vmax = 0;
    if (first <= last) {
      // Between two breakpoints the shear is linear, so among the samples there the largest
      // magnitude is at the first or the last one: the samples next to each breakpoint and at
      // the range ends hold the maximum of every 0.01 sample. A very long beam would otherwise
      // take billions of samples.
      std::vector<long long> candidates = {first, last};
      for (const ShearBreakpoint& p : r.breakpoints) {
        const double at = p.x * 100;
        if (!(at >= static_cast<double>(first) - 3 && at <= static_cast<double>(last) + 3)) {
          continue;
        }
        const auto centre = static_cast<long long>(std::floor(at));
        for (long long k = centre - 2; k <= centre + 3; ++k) {
          if (k >= first && k <= last) candidates.push_back(k);
        }
      }
      for (long long k : candidates) {
        vmax = std::max(vmax, std::fabs(ShearAt(r.breakpoints, static_cast<double>(k) / 100)));
      }
    }
    out.shear[i] = vmax;
    b_prev = b;
    // Moment over the span's stations, both ends included.
    const int e = static_cast<int>(
        std::clamp<double>(std::round(cumulative / r.total_length * steps), 0, steps));
    double mmax = 0;
    for (int k = e_prev; k <= e; ++k) {
      mmax = std::max(mmax, std::fabs(r.moment_stations[static_cast<std::size_t>(k)]));
    }
    out.moment[i] = mmax;
    e_prev = e;
  }
  return out;
}

StressOutput PerformCodeCheck(const Model& model, const SpanMaxima& maxima, StressRules& rules) {
  rules.Reset();
  StressOutput out;
  out.lamp = Lamp::kWhite;
  const int n = model.span_count;
  out.spans.assign(static_cast<std::size_t>(n) + 1, SpanStresses{});
  for (int i = 1; i <= n; ++i) {
    const Span& s = model.span(i);
    Outcome checked = rules.ActualShearStress(maxima.shear[i] / 1000, s.shear_area, i);
    if (checked.ok())
      checked = rules.ActualBendingStress(maxima.moment[i] * 12 / 1000, s.section_modulus, i);
    if (checked.ok()) {
      checked = rules.AllowableShearStress(s.member_type, s.depth, s.flange_thickness,
                                           s.web_thickness, s.yield, i);
    }
    if (checked.ok()) {
      checked = rules.AllowableBendingStress(s.member_type, s.axis, s.compactness, s.flange_width,
                                             static_cast<double>(s.unbraced_length) * 12, s.yield,
                                             s.flange_thickness, s.rt, s.depth, i);
    }
    if (!checked.ok()) {
      out.outcome = std::move(checked);
      out.spans.resize(static_cast<std::size_t>(i));
      return out;
    }
    out.spans[i] = rules.Stored(i);
  }
  AppendCheckLines(model, out);
  return out;
}

void AppendCheckLines(const Model& model, StressOutput& out,
                      const std::vector<std::array<std::string, 2>>* governing) {
  const int n = model.span_count;
  out.lamp = Lamp::kGreen;
  for (int i = 1; i <= n; ++i) {
    const SpanStresses& r = out.spans[i];
    const auto by = [&](int which) {
      if (governing && static_cast<std::size_t>(i) < governing->size() &&
          !(*governing)[static_cast<std::size_t>(i)][static_cast<std::size_t>(which)].empty()) {
        out.lines.push_back("Governed by " +
                            (*governing)[static_cast<std::size_t>(i)][static_cast<std::size_t>(which)]);
      }
    };
    out.lines.push_back("");
    out.lines.push_back("SPAN NO. " + PlainNumber(i) + "   " + model.span(i).shape_name);
    out.lines.push_back("");
    out.lines.push_back("Actual shear stress = " + Fixed2(r.actual_shear));
    out.lines.push_back("Allowable shear stress = " + Fixed2(r.allowable_shear) + " PER " +
                        r.shear_rule);
    by(0);
    if (!r.shear_caution.empty()) out.lines.push_back(r.shear_caution);
    out.lines.push_back("");
    out.lines.push_back("Actual bending stress = " + Fixed2(r.actual_bending));
    out.lines.push_back("Allowable bending stress = " + Fixed2(r.allowable_bending) + " PER " +
                        r.bending_rule);
    by(1);
    if (!r.bending_caution.empty()) out.lines.push_back(r.bending_caution);
    out.lines.push_back("");
    if (std::fabs(r.actual_shear) <= r.allowable_shear) {
      out.lines.push_back("Member passes due to shear!");
    } else {
      out.lines.push_back("Member fails due to shear!");
      out.lamp = Lamp::kRed;
    }
    if (std::fabs(r.actual_bending) <= r.allowable_bending) {
      out.lines.push_back("Member passes due to Bending!");
    } else {
      out.lines.push_back("Member fails due to Bending!");
      out.lamp = Lamp::kRed;
    }
  }
}

StressOutput ShowSiStresses(const Model& model, const SpanMaxima& maxima, StressRules& rules) {
  rules.Reset();
  StressOutput out;
  const int n = model.span_count;
  out.spans.assign(static_cast<std::size_t>(n) + 1, SpanStresses{});
  for (int i = 1; i <= n; ++i) {
    const Span& s = model.span(i);
    Outcome checked = rules.ActualShearStress(
        maxima.shear[i] / 1000, static_cast<double>(s.shear_area) / (100.0 * 100.0), i);
    if (checked.ok()) {
      checked = rules.ActualBendingStress(
          maxima.moment[i] / 1000, static_cast<double>(s.section_modulus) / (100.0 * 100.0 * 100.0),
          i);
    }
    if (!checked.ok()) {
      out.outcome = std::move(checked);
      out.spans.resize(static_cast<std::size_t>(i));
      return out;
    }
    out.spans[i] = rules.Stored(i);
  }
  out.lines.push_back("ACTUAL STRESSES");
  out.lines.push_back("");
  for (int i = 1; i <= n; ++i) {
    out.lines.push_back("Span (" + PlainNumber(i) + ") ");
    out.lines.push_back("Shear Stress(kpa) = " + Fixed2(out.spans[i].actual_shear));
    out.lines.push_back("Bending Stress(kpa) = " + Fixed2(out.spans[i].actual_bending));
    out.lines.push_back("");
  }
  return out;
}

JobRun AnalyseJob(Model& model) {
  AnalysisRun a = RunAnalysis(model);
  if (!a.outcome.ok()) return {std::move(a.outcome), std::nullopt};
  JobResults out;
  out.analysis = std::make_shared<const Analysis>(std::move(*a.analysis));
  out.messages = out.analysis->results().messages;
  ResetUnbracedLengths(model);
  out.maxima = ComputeSpanMaxima(*out.analysis);
  JobExtremes extremes = ComputeExtremes(*out.analysis);
  out.extremes = extremes.beam;
  out.span_extremes = std::move(extremes.spans);
  out.largest_deflection = extremes.largest;
  return {Outcome::Ok(), std::move(out)};
}

StressOutput CheckStresses(const Model& model, const SpanMaxima& maxima, StressRules& rules) {
  return model.unit_system == UnitSystem::kSi ? ShowSiStresses(model, maxima, rules)
                                              : PerformCodeCheck(model, maxima, rules);
}

CodeCheckRules::CodeCheckRules(code_check::CodeCheck& check, Prompter* prompter)
    : check_(check), log_(prompter) {}

void CodeCheckRules::Reset() { check_.ResetCodeCheck(); }

Outcome CodeCheckRules::Checked() const {
  if (check_.code_check_error() == 0) return Outcome::Ok();
  return Outcome::Failed(log_.last());
}

Outcome CodeCheckRules::ActualShearStress(double v, double av, int index) {
  check_.ActualShearStress(log_, v, av, index);
  return Checked();
}

Outcome CodeCheckRules::ActualBendingStress(double m, double s, int index) {
  check_.ActualBendingStress(log_, m, s, index);
  return Checked();
}

Outcome CodeCheckRules::AllowableShearStress(const std::string& member_type, double d, double tf,
                                             double tw, double fy, int index) {
  check_.AllowableShearStress(log_, ParseMemberType(member_type), d, tf, tw, fy, index);
  return Checked();
}

Outcome CodeCheckRules::AllowableBendingStress(const std::string& member_type, int axis,
                                               int compactness, double bf, double unbraced_length,
                                               double fy, double tf, double rt, double d,
                                               int index) {
  check_.AllowableBendingStress(log_, ParseMemberType(member_type), static_cast<std::int16_t>(axis),
                                static_cast<std::int16_t>(compactness), bf, unbraced_length, fy, tf,
                                rt, d, index);
  return Checked();
}

SpanStresses CodeCheckRules::Stored(int index) const {
  SpanStresses s;
  if (index < code_check::kFirstIndex || index > code_check::kLastIndex) return s;
  const code_check::CodeCheckResults& r = check_.results();
  const auto i = static_cast<std::size_t>(index);
  s.actual_shear = r.actual_shear[i];
  s.allowable_shear = r.allowable_shear[i];
  s.actual_bending = r.actual_bending[i];
  s.allowable_bending = r.allowable_bending[i];
  s.shear_rule = r.shear_rule[i];
  s.bending_rule = r.bending_rule[i];
  s.shear_caution = r.cautions[code_check::kShearCautionRow][i];
  s.bending_caution = r.cautions[code_check::kBendingCautionRow][i];
  return s;
}

}  // namespace trellis::multi_span
