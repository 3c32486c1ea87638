#include "single_span/diagrams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "common/envelope_print.h"
#include "common/numbers.h"
#include "common/polyline.h"

namespace trellis::single_span {
namespace {

const std::vector<double>& Values(const AnalysisResult& result, DiagramKind kind) {
  switch (kind) {
    case DiagramKind::kShear:
      return result.shear;
    case DiagramKind::kMoment:
      return result.moment;
    case DiagramKind::kDeflection:
      return result.deflection;
  }
  return result.shear;
}

const ValueRange& ExtremesOf(const AnalysisResult& result, DiagramKind kind) {
  switch (kind) {
    case DiagramKind::kShear:
      return result.extremes.shear;
    case DiagramKind::kMoment:
      return result.extremes.moment;
    case DiagramKind::kDeflection:
      return result.extremes.deflection;
  }
  return result.extremes.shear;
}

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Head strokes of an arrow whose tip is at (x, y), pointing along +dy (dy = +1 down, -1 up) for
// a vertical arrow, with strokes `len` long at 30 degrees to the shaft.
void ArrowHead(Canvas& c, double x, double y, double dy, double len, Color color) {
  double hx = len * 0.5, hy = len * std::sqrt(3.0) / 2;
  c.Line(x, y, x - hx, y - dy * hy, color);
  c.Line(x, y, x + hx, y - dy * hy, color);
}

}  // namespace

double DiagramMaximum(const AnalysisResult& result, DiagramKind kind) {
  switch (kind) {
    case DiagramKind::kShear:
      return result.max_shear;
    case DiagramKind::kMoment:
      return result.max_moment;
    case DiagramKind::kDeflection:
      return result.max_deflection;
  }
  return 0;
}

DiagramScale NextDiagramScale(const AnalysisResult& result, DiagramKind kind,
                              const DiagramScale& previous) {
  DiagramScale scale = previous;
  const auto& values = Values(result, kind);
  if (values.size() >= 2) scale.width = static_cast<double>(values.size() - 1);
  double span = 2 * std::fabs(DiagramMaximum(result, kind));
  double height = span + 0.2 * span;
  if (height > 0 && std::isfinite(height)) scale.height = height;
  return scale;
}

std::string ExtremeLabel(DiagramKind kind, double value, double x, double length,
                         UnitSystem units) {
  std::string text =
      kind == DiagramKind::kDeflection ? FormatNumber(value, "0.0000") : Fixed2(value);
  if (length > 0 && std::isfinite(length))
    text += " at x = " + FormatNumber(x, "0.000") + (units == UnitSystem::kSi ? " m" : " ft");
  return text;
}

std::pair<double, double> PlaceLabel(const std::vector<double>& curve, double x, double y,
                                     double mid, std::pair<double, double> size, double width,
                                     double height, const std::vector<LabelBox>& taken) {
  // Plain names, not a structured binding: clang 14 (the fuzz build) cannot capture those.
  const double tw = size.first, th = size.second;
  const double gap_x = tw > 0 ? 0.02 * width : 0, gap_y = 0.2 * th;
  const bool above = y <= mid;
  // The drawn curve's highest and lowest point under a label spanning [from, to].
  auto reach = [&](double from, double to) {
    double low = y, high = y;
    if (!curve.empty()) {
      const double last = static_cast<double>(curve.size() - 1);
      const auto k0 = static_cast<size_t>(std::clamp(std::floor(from), 0.0, last));
      const auto k1 = static_cast<size_t>(std::clamp(std::ceil(to), 0.0, last));
      for (size_t k = k0; k <= k1; ++k)
        if (std::isfinite(curve[k])) low = std::min(low, curve[k]), high = std::max(high, curve[k]);
    }
    return std::pair{low, high};
  };
  auto clear = [&](double left, double top) {
    if (left < 0 || top < 0 || left + tw > width || top + th > height) return false;
    if (top < mid && mid < top + th) return false;  // across the zero line
    for (const LabelBox& b : taken)
      if (left < b.left + b.width && b.left < left + tw && top < b.top + b.height &&
          b.top < top + th)
        return false;
    return true;
  };
  // Right of the point, then left of it; away from the zero line (outside the curve), then
  // towards it; always clear of the curve under the label, of the zero line and of the labels
  // already placed.
  for (double left : {x + gap_x, x - gap_x - tw}) {
    const auto [low, high] = reach(left, left + tw);
    const double over = low - gap_y - th, under = high + gap_y;
    // Failing those, on the far side of the zero line, where nothing of this curve may be.
    const double over_zero = std::min(low, mid) - gap_y - th;
    const double under_zero = std::max(high, mid) + gap_y;
    for (double top : above ? std::array{over, under, under_zero, over_zero}
                            : std::array{under, over, over_zero, under_zero})
      if (clear(left, top)) return {left, top};
  }
  // No clear place: beside the point, inside the picture.
  double left = x + gap_x;
  if (left + tw > width) left = x - gap_x - tw;
  left = std::max(0.0, std::min(left, width - tw));
  const double top = std::max(0.0, std::min(above ? y + gap_y : y - gap_y - th, height - th));
  return {left, top};
}

DiagramScale DrawResultDiagram(Canvas& canvas, const AnalysisResult& result, DiagramKind kind,
                               const DiagramScale& previous, double length, UnitSystem units) {
  DiagramScale scale = NextDiagramScale(result, kind, previous);
  canvas.Clear();
  canvas.SetScale(scale.width, scale.height);
  canvas.SetLineStyle(LineStyle::kSolid);
  canvas.SetLineWidth(1);
  const auto& v = Values(result, kind);
  if (v.size() < 2) return scale;
  double mid = scale.height / 2;
  size_t n = v.size() - 1;
  // Positive shear and moment are drawn above the zero line, positive (downward) deflection below.
  double sign = kind == DiagramKind::kDeflection ? 1 : -1;
  const std::vector<size_t> at = PolylineIndices(v);
  // A light fill between the curve and the zero line, under the lines.
  std::vector<std::pair<double, double>> area{{0.0, mid}};
  for (size_t k : at)
    if (std::isfinite(v[k])) area.emplace_back(static_cast<double>(k), mid + sign * v[k]);
  area.emplace_back(static_cast<double>(n), mid);
  canvas.FillPolygon(area, kDiagramFill);
  canvas.Line(0, mid, static_cast<double>(n), mid, kBlue);
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    const size_t k1 = at[i], k2 = at[i + 1];
    double y1 = mid + sign * v[k1], y2 = mid + sign * v[k2];
    if (!std::isfinite(y1) || !std::isfinite(y2)) continue;
    canvas.Line(static_cast<double>(k1), y1, static_cast<double>(k2), y2, kBlack);
  }
  // The largest positive and the largest negative value of the beam, each marked where it truly
  // occurs (which may lie between two stations). A value a millionth of the largest is rounding,
  // not an extreme worth naming.
  const ValueRange& range = ExtremesOf(result, kind);
  const double reach = std::max(std::fabs(range.max.value), std::fabs(range.min.value));
  const double span = result.x.empty() ? 0 : result.x.back();
  std::vector<double> drawn(v.size());
  for (size_t k = 0; k <= n; ++k) drawn[k] = mid + sign * v[k];
  std::vector<LabelBox> taken;
  // The positive one, then the negative one.
  for (const auto& [e, positive] : {std::pair{range.max, true}, std::pair{range.min, false}}) {
    if (!std::isfinite(e.value) || std::fabs(e.value) <= 1e-6 * reach) continue;
    if ((e.value > 0) != positive) continue;
    const double at = span > 0 ? e.x / span * static_cast<double>(n) : 0;
    const double x = std::clamp(at, 0.0, static_cast<double>(n)), y = mid + sign * e.value;
    const std::string text = ExtremeLabel(kind, e.value, e.x, length, units);
    const auto size = canvas.TextSize(text);
    canvas.Circle(x, y, 0.006 * static_cast<double>(n), kExtremeMark);
    const auto [left, top] =
        PlaceLabel(drawn, x, y, mid, size, static_cast<double>(n), scale.height, taken);
    taken.push_back({left, top, size.first, size.second});
    canvas.Text(left, top, text, kExtremeMark);
  }
  return scale;
}

namespace {

struct EnvelopeCurves {
  const std::vector<double>* max;
  const std::vector<double>* min;
  const ValueRange* range;
  const std::string* max_by;
  const std::string* min_by;
};

EnvelopeCurves CurvesOf(const SpanEnvelope& e, DiagramKind kind) {
  switch (kind) {
    case DiagramKind::kShear:
      return {&e.shear_max, &e.shear_min, &e.extremes.shear, &e.shear_max_by, &e.shear_min_by};
    case DiagramKind::kMoment:
      return {&e.moment_max, &e.moment_min, &e.extremes.moment, &e.moment_extreme_max_by,
              &e.moment_extreme_min_by};
    case DiagramKind::kDeflection:
      break;
  }
  return {&e.deflection_max, &e.deflection_min, &e.extremes.deflection, &e.deflection_max_by,
          &e.deflection_min_by};
}

// Boxes around a drawn curve, a few dozen along its length, so that a label placed clear of them
// stays off that curve.
std::vector<LabelBox> BoxesAround(const std::vector<double>& drawn) {
  std::vector<LabelBox> boxes;
  if (drawn.size() < 2) return boxes;
  const std::size_t n = drawn.size() - 1, step = std::max<std::size_t>(1, n / 48);
  for (std::size_t k0 = 0; k0 < n; k0 += step) {
    const std::size_t k1 = std::min(n, k0 + step);
    double low = drawn[k0], high = drawn[k0];
    for (std::size_t k = k0; k <= k1; ++k)
      if (std::isfinite(drawn[k])) low = std::min(low, drawn[k]), high = std::max(high, drawn[k]);
    if (std::isfinite(low) && std::isfinite(high))
      boxes.push_back({static_cast<double>(k0), low, static_cast<double>(k1 - k0), high - low});
  }
  return boxes;
}

double LargestMagnitude(const std::vector<double>& values) {
  double m = 0;
  for (double v : values)
    if (std::isfinite(v)) m = std::max(m, std::fabs(v));
  return m;
}

}  // namespace

DiagramScale NextEnvelopeScale(const SpanEnvelope& envelope, DiagramKind kind,
                               const DiagramScale& previous) {
  DiagramScale scale = previous;
  const EnvelopeCurves c = CurvesOf(envelope, kind);
  if (c.max->size() >= 2) scale.width = static_cast<double>(c.max->size() - 1);
  const double span = 2 * std::max(LargestMagnitude(*c.max), LargestMagnitude(*c.min));
  const double height = span + 0.2 * span;
  if (height > 0 && std::isfinite(height)) scale.height = height;
  return scale;
}

DiagramScale DrawEnvelopeDiagram(Canvas& canvas, const SpanEnvelope& envelope, DiagramKind kind,
                                 const DiagramScale& previous, double length, UnitSystem units) {
  DiagramScale scale = NextEnvelopeScale(envelope, kind, previous);
  canvas.Clear();
  canvas.SetScale(scale.width, scale.height);
  canvas.SetLineStyle(LineStyle::kSolid);
  canvas.SetLineWidth(1);
  const EnvelopeCurves c = CurvesOf(envelope, kind);
  const std::vector<double>& hi = *c.max;
  const std::vector<double>& lo = *c.min;
  if (hi.size() < 2 || lo.size() != hi.size()) return scale;
  const double mid = scale.height / 2;
  const size_t n = hi.size() - 1;
  const double sign = kind == DiagramKind::kDeflection ? 1 : -1;
  const std::vector<size_t> at_hi = PolylineIndices(hi);
  const std::vector<size_t> at_lo = PolylineIndices(lo);
  // The fill between the two curves: along the largest values, back along the smallest.
  std::vector<std::pair<double, double>> band;
  for (size_t k : at_hi)
    if (std::isfinite(hi[k])) band.emplace_back(static_cast<double>(k), mid + sign * hi[k]);
  for (auto it = at_lo.rbegin(); it != at_lo.rend(); ++it)
    if (std::isfinite(lo[*it])) band.emplace_back(static_cast<double>(*it), mid + sign * lo[*it]);
  canvas.FillPolygon(band, kDiagramFill);
  canvas.Line(0, mid, static_cast<double>(n), mid, kBlue);
  auto curve = [&](const std::vector<double>& v, const std::vector<size_t>& at, Color color) {
    for (size_t i = 0; i + 1 < at.size(); ++i) {
      const double y1 = mid + sign * v[at[i]], y2 = mid + sign * v[at[i + 1]];
      if (!std::isfinite(y1) || !std::isfinite(y2)) continue;
      canvas.Line(static_cast<double>(at[i]), y1, static_cast<double>(at[i + 1]), y2, color);
    }
  };
  curve(lo, at_lo, kEnvelopeMinColor);
  curve(hi, at_hi, kEnvelopeMaxColor);

  // The largest positive value on the upper curve and the largest negative one on the lower,
  // each where it truly occurs, named by the combination that reaches it.
  const ValueRange& range = *c.range;
  const double reach = std::max(std::fabs(range.max.value), std::fabs(range.min.value));
  const double span = envelope.x.empty() ? 0 : envelope.x.back();
  std::vector<double> drawn_hi(hi.size()), drawn_lo(lo.size());
  for (size_t k = 0; k <= n; ++k) {
    drawn_hi[k] = mid + sign * hi[k];
    drawn_lo[k] = mid + sign * lo[k];
  }
  std::vector<LabelBox> placed;
  struct Mark {
    ExtremeValue e;
    bool positive;
    const std::string* by;
    const std::vector<double>* drawn;
  };
  for (const Mark& m :
       {Mark{range.max, true, c.max_by, &drawn_hi}, Mark{range.min, false, c.min_by, &drawn_lo}}) {
    if (!std::isfinite(m.e.value) || std::fabs(m.e.value) <= 1e-6 * reach) continue;
    if ((m.e.value > 0) != m.positive) continue;
    const double at = span > 0 ? m.e.x / span * static_cast<double>(n) : 0;
    const double x = std::clamp(at, 0.0, static_cast<double>(n)), y = mid + sign * m.e.value;
    // The value and its position, and under it the combination that reaches it.
    const std::string text = ExtremeLabel(kind, m.e.value, m.e.x, length, units);
    const std::string by = m.by->empty() ? std::string() : "(" + *m.by + ")";
    const auto first = canvas.TextSize(text);
    const auto second = by.empty() ? std::pair{0.0, 0.0} : canvas.TextSize(by);
    const std::pair size{std::max(first.first, second.first), first.second + second.second};
    canvas.Circle(x, y, 0.006 * static_cast<double>(n), kExtremeMark);
    // Clear of its own curve (PlaceLabel's rule), of the other curve where it can be, and of
    // the label placed before it.
    std::vector<LabelBox> avoid = BoxesAround(m.positive ? drawn_lo : drawn_hi);
    avoid.insert(avoid.end(), placed.begin(), placed.end());
    auto [left, top] =
        PlaceLabel(*m.drawn, x, y, mid, size, static_cast<double>(n), scale.height, avoid);
    const bool clear_of_other = std::none_of(avoid.begin(), avoid.end(), [&](const LabelBox& b) {
      return left < b.left + b.width && b.left < left + size.first && top < b.top + b.height &&
             b.top < top + size.second;
    });
    if (!clear_of_other)
      std::tie(left, top) =
          PlaceLabel(*m.drawn, x, y, mid, size, static_cast<double>(n), scale.height, placed);
    placed.push_back({left, top, size.first, size.second});
    canvas.Text(left, top, text, kExtremeMark);
    if (!by.empty()) canvas.Text(left, top + first.second, by, kExtremeMark);
  }
  return scale;
}

CursorTexts FormatEnvelopeCursor(const SpanEnvelope& envelope, double length, int k) {
  CursorTexts t;
  if (envelope.shear_max.empty()) return t;
  const int n = static_cast<int>(envelope.shear_max.size()) - 1;
  k = std::clamp(k, 0, n);
  const size_t i = static_cast<size_t>(k);
  t.x = FormatNumber(n > 0 ? k * length / n : 0, "0.000");
  auto pair = [i](const std::vector<double>& hi, const std::vector<double>& lo,
                  const char* pattern) {
    if (i >= hi.size() || i >= lo.size()) return std::string();
    return FormatNumber(hi[i], pattern) + " / " + FormatNumber(lo[i], pattern);
  };
  t.shear = pair(envelope.shear_max, envelope.shear_min, "0.00");
  t.moment = pair(envelope.moment_max, envelope.moment_min, "0.00");
  t.deflection = pair(envelope.deflection_max, envelope.deflection_min, "0.0000");
  return t;
}

std::vector<std::string> CombinedResultLines(const CombinedRun& run, UnitSystem units) {
  const bool si = units == UnitSystem::kSi;
  const std::string force = si ? " N" : " lbs", moment = si ? " N-m" : " ft-lbs",
                    deflection = si ? " cm" : " in", length = si ? " m" : " ft";
  auto at = [&](const ExtremeValue& v, const std::string& value, const std::string& unit,
                const std::string& by) {
    std::string s = value + unit + " at x = " + FormatNumber(v.x, "0.000") + length;
    if (!by.empty()) s += " (" + by + ")";
    return s;
  };
  std::vector<std::string> lines;
  lines.push_back(std::string(CombinationSetTitle(run.set)));
  const std::size_t count = run.combinations.size();
  if (run.set != CombinationSet::kNone)
    lines.push_back(std::to_string(count) + (count == 1 ? " combination" : " combinations") +
                    " of the job's cases");
  for (const std::string& note : run.notes) lines.push_back(note);
  if (count > 0) {
    const SpanEnvelope& env = run.envelope;
    const DiagramExtremes& e = env.extremes;
    const bool named = run.set != CombinationSet::kNone;
    auto by = [named](const std::string& name) { return named ? name : std::string(); };
    lines.push_back("Largest Moment = " + at(e.moment.max, Fixed2(e.moment.max.value), moment,
                                             by(env.moment_extreme_max_by)));
    lines.push_back("Smallest Moment = " + at(e.moment.min, Fixed2(e.moment.min.value), moment,
                                              by(env.moment_extreme_min_by)));
    lines.push_back("Largest Shear = " +
                    at(e.shear.max, Fixed2(e.shear.max.value), force, by(env.shear_max_by)));
    lines.push_back("Smallest Shear = " +
                    at(e.shear.min, Fixed2(e.shear.min.value), force, by(env.shear_min_by)));
    lines.push_back("Largest Deflection = " + at(e.deflection.max,
                                                 FormatNumber(e.deflection.max.value, "0.0000"),
                                                 deflection, by(env.deflection_max_by)));
    lines.push_back("Smallest Deflection = " + at(e.deflection.min,
                                                  FormatNumber(e.deflection.min.value, "0.0000"),
                                                  deflection, by(env.deflection_min_by)));
    auto reaction = [&](const char* name, double hi, const std::string& hi_by, double lo,
                        const std::string& lo_by) {
      std::string s = std::string(name) + " largest = " + Fixed2(hi) + force;
      if (named) s += " (" + hi_by + ")";
      s += ", smallest = " + Fixed2(lo) + force;
      if (named) s += " (" + lo_by + ")";
      return s;
    };
    lines.push_back(reaction("R1", env.r1_max, env.r1_max_by, env.r1_min, env.r1_min_by));
    lines.push_back(reaction("R2", env.r2_max, env.r2_max_by, env.r2_min, env.r2_min_by));
  }
  auto limit = [&](const char* what, const DeflectionCheck& c) {
    char n[32];
    std::snprintf(n, sizeof n, "%.15g", c.limit_n);
    std::string s = std::string(what) + " L/" + n + " = " + FormatNumber(c.allowed, "0.0000") +
                    deflection + ": ";
    if (c.governing.empty()) return s + "no load of these cases";
    return s + FormatNumber(c.deflection, "0.0000") + deflection + " (" + c.governing +
           "), ratio " + FormatNumber(c.ratio, "0.000") + (c.passes() ? ", passes" : ", FAILS");
  };
  lines.push_back(limit("Live load", run.live));
  lines.push_back(limit("Total load", run.total));
  return lines;
}

ResultTexts FormatResults(const AnalysisResult& result) {
  ResultTexts t;
  t.r1 = Fixed2(result.r1);
  t.r2 = Fixed2(result.r2);
  t.max_moment = Fixed2(result.max_moment);
  t.max_shear = Fixed2(result.max_shear);
  t.max_deflection = FormatNumber(result.max_deflection, "0.0000");
  if (result.axial_force) t.axial = Fixed2(*result.axial_force);
  return t;
}

CursorTexts FormatCursor(const AnalysisResult& result, double length, int k) {
  CursorTexts t;
  if (result.shear.empty()) return t;
  int n = static_cast<int>(result.shear.size()) - 1;
  k = std::clamp(k, 0, n);
  size_t i = static_cast<size_t>(k);
  double x = n > 0 ? k * length / n : 0;
  t.x = FormatNumber(x, "0.000");
  t.shear = Fixed2(result.shear[i]);
  t.moment = i < result.moment.size() ? Fixed2(result.moment[i]) : "";
  t.deflection = i < result.deflection.size() ? FormatNumber(result.deflection[i], "0.0000") : "";
  t.rotation = i < result.rotation.size() ? FormatNumber(result.rotation[i], "0.000000") : "";
  return t;
}

ResultCaptions ResultCaptionsFor(UnitSystem units) {
  if (units == UnitSystem::kSi)
    return {"R1(N)",         "R2(N)",         "Ax. Ld.(N)", "Max. Moment(N-m)",
            "Max. Shear(N)", "Max. Def.(cm)", "(m)"};
  return {"R1(lbs)",         "R2(lbs)",       "Ax. Ld.(lbs)", "Max. Moment(ft-lbs)",
          "Max. Shear(lbs)", "Max. Def.(in)", "(ft)"};
}

void DrawBeamSystem(Canvas& canvas, double length, SupportKind left, SupportKind right,
                    const std::vector<AppliedLoad>& loads) {
  canvas.Clear();
  canvas.SetLineStyle(LineStyle::kSolid);
  canvas.SetLineWidth(1);
  if (!(length > 0) || !std::isfinite(length)) {
    canvas.Text(canvas.ScaleWidth() * 0.02, canvas.ScaleHeight() * 0.35,
                "YOU NEED A VALUE FOR LENGTH !", kRed);
    return;
  }
  const double L = length, H = L / 8, mid = H / 2;
  canvas.SetScale(L, H);
  canvas.SetLineWidth(2);
  canvas.Line(0, mid, L, mid, kBlue);

  auto support = [&](SupportKind kind, bool at_left) {
    switch (kind) {
      case SupportKind::kFixed: {
        double x = at_left ? 0 : L - 0.05;
        canvas.SetLineWidth(3);
        canvas.Line(x, mid - H / 4, x, mid + H / 4, kGreen);
        break;
      }
      case SupportKind::kPinned: {
        // The apex sits just inside the end so that the whole triangle stays in the picture.
        double x = at_left ? H / 8 : L - H / 8;
        canvas.SetLineWidth(2);
        canvas.Line(x, mid, x - H / 8, mid + H / 4, kGreen);
        canvas.Line(x - H / 8, mid + H / 4, x + H / 8, mid + H / 4, kGreen);
        canvas.Line(x + H / 8, mid + H / 4, x, mid, kGreen);
        break;
      }
      case SupportKind::kFree:
        break;
    }
  };
  support(left, true);
  support(right, false);

  canvas.SetLineWidth(1);
  double axial = 0;
  for (const AppliedLoad& load : loads) {
    canvas.SetLineStyle(LineStyle::kSolid);
    const double a = load.a, b = load.b;
    switch (load.kind) {
      case LoadKind::kPoint: {
        // Positive loads act downward: the shaft stands above the axis and points down onto it.
        double side = load.p > 0 ? -1 : 1;
        canvas.Line(a, mid + side * 0.4 * H, a, mid, kRed);
        ArrowHead(canvas, a, mid, -side, 0.1 * H, kRed);
        break;
      }
      case LoadKind::kLevelUniform: {
        double side = load.w > 0 ? -1 : 1;
        canvas.Line(a, mid, a + b, mid + side * 0.3 * H, kRed, true);
        break;
      }
      case LoadKind::kSlopedLeftZero:
      case LoadKind::kSlopedRightZero: {
        double side = load.w > 0 ? -1 : 1;
        double high = load.kind == LoadKind::kSlopedLeftZero ? a + b : a;
        double top = mid + side * 0.3 * H;
        // The beam axis is the triangle's base.
        canvas.Line(high, mid, high, top, kRed);
        canvas.Line(high, top, high == a ? a + b : a, mid, kRed);
        break;
      }
      case LoadKind::kPointMoment: {
        double r = 0.25 * H, top = mid - r, len = 0.1 * H;
        canvas.Circle(a, mid, r, kRed);
        // Positive moments turn clockwise: at the top of the circle the arrow points right.
        double dir = load.m > 0 ? 1 : -1;
        canvas.Line(a, top, a - dir * len * std::sqrt(3.0) / 2, top - len / 2, kRed);
        canvas.Line(a, top, a - dir * len * std::sqrt(3.0) / 2, top + len / 2, kRed);
        break;
      }
      case LoadKind::kLeftSupportDisp:
      case LoadKind::kRightSupportDisp: {
        // A displaced support moves opposite to the deflection of positive loads, i.e. up.
        bool at_left = load.kind == LoadKind::kLeftSupportDisp;
        double x = at_left ? 0 : L - 0.05, other = at_left ? L : 0;
        double moved = mid + (load.d > 0 ? -1 : 1) * 0.25 * H;
        canvas.SetLineStyle(LineStyle::kDashed);
        canvas.Line(x, mid, x, moved, kRed);
        canvas.Line(x, moved, other, mid, kRed);
        canvas.SetLineStyle(LineStyle::kSolid);
        break;
      }
      case LoadKind::kAxial:
        axial += load.axial;
        break;
    }
  }
  if (axial != 0 && std::isfinite(axial)) {
    // Along the axis, a little above it so that the beam line does not hide the shafts.
    const double y = mid - 0.12 * H, shaft = L / 12, head = 0.06 * H;
    const bool tension = axial > 0;
    for (double end : {0.0, L}) {
      const double outward = end == 0 ? -1 : 1;
      const double inner = end - outward * shaft - outward * L / 100;
      const double outer = end - outward * L / 100;
      canvas.Line(inner, y, outer, y, kRed);
      const double tip = tension ? outer : inner, dir = tension ? outward : -outward;
      canvas.Line(tip, y, tip - dir * head * 1.7, y - head, kRed);
      canvas.Line(tip, y, tip - dir * head * 1.7, y + head, kRed);
    }
  }
}

void DrawLoadSketch(Canvas& canvas, LoadKind kind) {
  canvas.Clear();
  canvas.SetScale(10, 5);
  // The lowest dimension line's label must fit under it: on a short picture the scale grows
  // taller (the text keeps its pixel size, so it takes a smaller share of a taller scale).
  double lowest = 0;
  switch (kind) {
    case LoadKind::kPoint:
      lowest = 3.2 + 0.8;
      break;
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero:
      lowest = 3.2 + 1.5;
      break;
    case LoadKind::kPointMoment:
      lowest = 3.2 + 1.2;
      break;
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp:
    case LoadKind::kAxial:
      break;
  }
  const double share = canvas.TextSize("A").second / 5;
  if (lowest > 0 && share > 0 && share < 0.5)
    canvas.SetScale(10, std::max(5.0, (lowest + 0.25) / (1 - share)));
  canvas.SetLineStyle(LineStyle::kSolid);
  canvas.SetLineWidth(2);
  const double y = 3.2, x0 = 1, x1 = 9;
  canvas.Line(x0, y, x1, y, kBlue);
  canvas.SetLineWidth(1);
  // Small supports under both ends; a displaced support sits where it moved to.
  auto support = [&](double x, double at) {
    canvas.Line(x, at, x - 0.3, at + 0.5, kGreen);
    canvas.Line(x - 0.3, at + 0.5, x + 0.3, at + 0.5, kGreen);
    canvas.Line(x + 0.3, at + 0.5, x, at, kGreen);
  };
  const bool moved_left = kind == LoadKind::kLeftSupportDisp;
  const bool moved_right = kind == LoadKind::kRightSupportDisp;
  support(x0, moved_left ? y - 1.2 : y);
  support(x1, moved_right ? y - 1.2 : y);
  auto dimension = [&](double from, double to, double at, const std::string& label) {
    canvas.Line(from, at, to, at, kBlack);
    canvas.Line(from, at - 0.2, from, at + 0.2, kBlack);
    canvas.Line(to, at - 0.2, to, at + 0.2, kBlack);
    canvas.Text((from + to) / 2 - 0.2, at + 0.15, label);
  };
  const double a = 4, b_end = 7;
  switch (kind) {
    case LoadKind::kPoint:
      canvas.Line(a, y - 1.8, a, y, kRed);
      ArrowHead(canvas, a, y, 1, 0.5, kRed);
      canvas.Text(a + 0.2, y - 1.9, "P", kRed);
      dimension(x0, a, y + 0.8, "A");
      break;
    case LoadKind::kLevelUniform:
    case LoadKind::kSlopedLeftZero:
    case LoadKind::kSlopedRightZero: {
      double top = y - 1.4;
      if (kind == LoadKind::kLevelUniform) {
        canvas.Line(a, y, b_end, top, kRed, true);
      } else {
        double high = kind == LoadKind::kSlopedLeftZero ? b_end : a;
        canvas.Line(a, y, b_end, y, kRed);
        canvas.Line(high, y, high, top, kRed);
        canvas.Line(high, top, high == a ? b_end : a, y, kRed);
      }
      canvas.Text(kind == LoadKind::kSlopedRightZero ? a - 0.6 : b_end + 0.2, top - 0.2, "W", kRed);
      dimension(x0, a, y + 0.8, "A");
      dimension(a, b_end, y + 1.5, "B");
      break;
    }
    case LoadKind::kPointMoment:
      canvas.Circle(a, y, 0.8, kRed);
      canvas.Line(a, y - 0.8, a - 0.35, y - 1.0, kRed);
      canvas.Line(a, y - 0.8, a - 0.35, y - 0.6, kRed);
      canvas.Text(a + 0.9, y - 1.5, "M", kRed);
      dimension(x0, a, y + 1.2, "A");
      break;
    case LoadKind::kLeftSupportDisp:
    case LoadKind::kRightSupportDisp: {
      bool left = kind == LoadKind::kLeftSupportDisp;
      double x = left ? x0 : x1, other = left ? x1 : x0;
      canvas.SetLineStyle(LineStyle::kDashed);
      canvas.Line(x, y - 1.2, other, y, kRed);
      canvas.SetLineStyle(LineStyle::kSolid);
      canvas.Line(x, y, x, y - 1.2, kBlack);
      canvas.Text(left ? x + 0.6 : x - 2.6, y - 0.9, "Disp", kRed);
      break;
    }
    case LoadKind::kAxial:
      canvas.Line(x1, y, x1 + 0.8, y, kRed);
      canvas.Line(x1 + 0.8, y, x1 + 0.5, y - 0.25, kRed);
      canvas.Line(x1 + 0.8, y, x1 + 0.5, y + 0.25, kRed);
      canvas.Text(x1 - 0.4, y - 0.9, "P", kRed);
      break;
  }
}

namespace {

constexpr double kIn = kTwipsPerInch;

// One result band of the printed page: zero line, station polyline and closing verticals.
// One printed band: `values` on a scale that puts `maximum` half an inch from the zero line.
// With an envelope the scale is the larger of |maximum| and the envelope's reach, its two curves
// dashed on it.
void PrintBand(Printer& printer, const std::vector<double>& values, double maximum, double zero_y,
               double sign, const std::vector<double>* upper = nullptr,
               const std::vector<double>* lower = nullptr) {
  printer.Line(1 * kIn, zero_y, 5 * kIn, zero_y);
  if (values.empty()) return;
  size_t n = values.size() - 1;
  double step = n > 0 ? 4 * kIn / static_cast<double>(n) : 1;
  if (upper && lower && std::isfinite(maximum))
    maximum = std::max(std::fabs(maximum), EnvelopeReach(*upper, *lower));
  double vscale = maximum != 0 && std::isfinite(maximum) ? 0.5 * kIn / std::fabs(maximum) : 1;
  auto x_at = [&](size_t k) { return 1 * kIn + static_cast<double>(k) * step; };
  auto y_at = [&](size_t k) { return zero_y + sign * values[k] * vscale; };
  const std::vector<size_t> at = PolylineIndices(values);
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    double xa = x_at(at[i]), ya = y_at(at[i]), xb = x_at(at[i + 1]), yb = y_at(at[i + 1]);
    if (Finite(xa, ya, xb, yb)) printer.Line(xa, ya, xb, yb);
  }
  if (std::isfinite(y_at(0))) printer.Line(x_at(0), zero_y, x_at(0), y_at(0));
  if (std::isfinite(y_at(n))) printer.Line(x_at(n), zero_y, x_at(n), y_at(n));
  if (upper && lower) {
    PrintDashedEnvelope(
        printer, *upper, *lower, values.size(), x_at,
        [&](double v) { return zero_y + sign * v * vscale; }, kFullDetailPoints);
  }
}

void PrintArrowHead(Printer& p, double x, double y, double dy, double len) {
  double hx = len * 0.5, hy = len * std::sqrt(3.0) / 2;
  p.Line(x, y, x - hx, y - dy * hy);
  p.Line(x, y, x + hx, y - dy * hy);
}

void PrintBeamBand(Printer& printer, const SingleSpanJob& job, double length) {
  const double y = 8 * kIn, x0 = 1 * kIn, x1 = 5 * kIn;
  printer.Line(x0, y, x1, y);
  auto support = [&](SupportKind kind, double x) {
    switch (kind) {
      case SupportKind::kPinned:
        printer.Circle(x, y + 0.07 * kIn, 0.07 * kIn);
        break;
      case SupportKind::kFixed:
        printer.Line(x, y - 0.15 * kIn, x, y + 0.15 * kIn);
        break;
      case SupportKind::kFree:
        break;
    }
  };
  support(job.left, x0);
  support(job.right, x1);
  const bool scalable = length > 0 && std::isfinite(length);
  const double sx = scalable ? 4 * kIn / length : 0;
  const double high = 0.75 * 0.25 * kIn;
  std::optional<double> axial;
  for (const AppliedLoad& load : job.loads) {
    if (load.kind == LoadKind::kAxial) {
      if (load.axial != 0) axial = load.axial;
      continue;
    }
    if (!scalable) continue;
    const double xa = x0 + load.a * sx, xb = x0 + (load.a + load.b) * sx;
    switch (load.kind) {
      case LoadKind::kPoint: {
        double side = load.p > 0 ? -1 : 1;
        printer.Line(xa, y + side * 0.25 * kIn, xa, y);
        PrintArrowHead(printer, xa, y, -side, 0.1 * kIn);
        break;
      }
      case LoadKind::kLevelUniform: {
        double top = y + (load.w > 0 ? -1 : 1) * high;
        printer.Line(xa, y, xa, top);
        printer.Line(xa, top, xb, top);
        printer.Line(xb, top, xb, y);
        break;
      }
      case LoadKind::kSlopedLeftZero:
      case LoadKind::kSlopedRightZero: {
        double top = y + (load.w > 0 ? -1 : 1) * high;
        bool right_high = load.kind == LoadKind::kSlopedLeftZero;
        double xh = right_high ? xb : xa, xl = right_high ? xa : xb;
        printer.Line(xh, y, xh, top);
        printer.Line(xh, top, xl, y);
        break;
      }
      case LoadKind::kPointMoment: {
        double r = 0.2 * kIn, top = y - r, len = 0.1 * kIn;
        double dir = load.m > 0 ? 1 : -1;
        printer.Circle(xa, y, r);
        printer.Line(xa, top, xa - dir * len * std::sqrt(3.0) / 2, top - len / 2);
        printer.Line(xa, top, xa - dir * len * std::sqrt(3.0) / 2, top + len / 2);
        break;
      }
      case LoadKind::kLeftSupportDisp:
      case LoadKind::kRightSupportDisp: {
        double x = load.kind == LoadKind::kLeftSupportDisp ? x0 : x1;
        double side = load.d > 0 ? -1 : 1;
        printer.Line(x, y + side * 0.2 * kIn, x, y + side * 0.4 * kIn, true);
        break;
      }
      case LoadKind::kAxial:
        break;
    }
  }
  if (axial) {
    printer.TextAt(x0 + 4 * kIn / 3, y + 0.25 * kIn,
                   *axial > 0 ? "Tension Axial Load" : "Compression Axial Load");
  }
}

// Beside a band, under its "Max." text: the largest and the smallest value of the beam, each with
// where it occurs on a line of its own, in a smaller type so that the column stays inside the
// page's printable width beside the band:
//   "Largest = 13000.00 lbs"
//   "  at x = 6.000 ft"        (deflections with four decimals).
constexpr int kExtremeFontSize = 9;
constexpr double kExtremeStep = 0.15 * kIn;

std::vector<std::string> PrintedExtreme(const char* which, DiagramKind kind, const ExtremeValue& e,
                                        const char* unit, bool si) {
  const std::string value =
      kind == DiagramKind::kDeflection ? FormatNumber(e.value, "0.0000") : Fixed2(e.value);
  return {which + value + unit, "  at x = " + FormatNumber(e.x, "0.000") + (si ? " m" : " ft")};
}

void PrintExtremeLines(Printer& printer, double y, DiagramKind kind, const ValueRange& range,
                       const char* unit, bool si) {
  std::vector<std::string> lines = PrintedExtreme("Largest = ", kind, range.max, unit, si);
  for (std::string& l : PrintedExtreme("Smallest = ", kind, range.min, unit, si))
    lines.push_back(std::move(l));
  printer.SetFont("Times New Roman", kExtremeFontSize, false);
  for (std::size_t i = 0; i < lines.size(); ++i)
    printer.TextAt(5.5 * kIn, y + 0.2 * kIn + static_cast<double>(i) * kExtremeStep, lines[i]);
  printer.SetFont("Times New Roman", 10, false);
}

// The envelope's extremes under a band's own, each with the combination that gives it.
void PrintEnvelopeLines(Printer& printer, double y, DiagramKind kind, const ValueRange& range,
                        const std::string& max_by, const std::string& min_by, const char* unit,
                        bool si) {
  std::vector<std::string> lines = PrintedExtreme("Largest = ", kind, range.max, unit, si);
  if (!max_by.empty()) lines.push_back("  (" + max_by + ")");
  for (std::string& l : PrintedExtreme("Smallest = ", kind, range.min, unit, si))
    lines.push_back(std::move(l));
  if (!min_by.empty()) lines.push_back("  (" + min_by + ")");
  printer.SetFont("Times New Roman", kExtremeFontSize, false);
  PrintEnvelopeLegend(printer, 5.5 * kIn, y + 0.2 * kIn + 4.5 * kExtremeStep, kExtremeStep, lines);
  printer.SetFont("Times New Roman", 10, false);
}

}  // namespace

void PrintDiagramPage(Printer& printer, const AnalysisResult& result, const SingleSpanJob& job,
                      double length, const CombinedRun* combined) {
  const bool si = job.unit_system == UnitSystem::kSi;
  const std::size_t n = result.shear.size();
  const bool with_envelope =
      HasSetEnvelope(combined, n) && result.moment.size() == n && result.deflection.size() == n;
  const SpanEnvelope* env = with_envelope ? &combined->envelope : nullptr;
  printer.SetFont("Times New Roman", 10, false);
  printer.SetCurrentY((2 - 1.7) * kIn);
  for (const auto& line : job.heading) {
    printer.SetCurrentX(1 * kIn);
    printer.PrintLine(line);
  }
  printer.TextAt(1 * kIn, 1 * kIn, "SHEAR DIAGRAM");
  PrintBand(printer, result.shear, result.max_shear, 2 * kIn, -1, env ? &env->shear_max : nullptr,
            env ? &env->shear_min : nullptr);
  printer.TextAt(5.5 * kIn, 2 * kIn,
                 "Max. Shear = " + Fixed2(result.max_shear) + (si ? " N" : " lbs"));
  PrintExtremeLines(printer, 2 * kIn, DiagramKind::kShear, result.extremes.shear,
                    si ? " N" : " lbs", si);
  if (env) {
    PrintEnvelopeLines(printer, 2 * kIn, DiagramKind::kShear, env->extremes.shear,
                       env->shear_max_by, env->shear_min_by, si ? " N" : " lbs", si);
  }
  printer.TextAt(1 * kIn, 3 * kIn, "MOMENT DIAGRAM");
  PrintBand(printer, result.moment, result.max_moment, 4 * kIn, -1,
            env ? &env->moment_max : nullptr, env ? &env->moment_min : nullptr);
  printer.TextAt(5.5 * kIn, 4 * kIn,
                 "Max. Moment = " + Fixed2(result.max_moment) + (si ? " N-m" : " ft-lbs"));
  PrintExtremeLines(printer, 4 * kIn, DiagramKind::kMoment, result.extremes.moment,
                    si ? " N-m" : " ft-lbs", si);
  if (env) {
    PrintEnvelopeLines(printer, 4 * kIn, DiagramKind::kMoment, env->extremes.moment,
                       env->moment_extreme_max_by, env->moment_extreme_min_by,
                       si ? " N-m" : " ft-lbs", si);
  }
  printer.TextAt(1 * kIn, 5 * kIn, "DEFLECTED SHAPE");
  PrintBand(printer, result.deflection, result.max_deflection, 6 * kIn, 1,
            env ? &env->deflection_max : nullptr, env ? &env->deflection_min : nullptr);
  printer.TextAt(
      5.5 * kIn, 6 * kIn,
      "Max. Def. = " + FormatNumber(result.max_deflection, "0.0000") + (si ? " cm" : " in"));
  PrintExtremeLines(printer, 6 * kIn, DiagramKind::kDeflection, result.extremes.deflection,
                    si ? " cm" : " in", si);
  if (env) {
    PrintEnvelopeLines(printer, 6 * kIn, DiagramKind::kDeflection, env->extremes.deflection,
                       env->deflection_max_by, env->deflection_min_by, si ? " cm" : " in", si);
  }
  printer.TextAt(1 * kIn, 7 * kIn, "BEAM SYSTEM");
  PrintBeamBand(printer, job, length);
}

}  // namespace trellis::single_span
