#include "multi_span/diagrams.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/envelope_print.h"
#include "common/numbers.h"
#include "common/polyline.h"

namespace trellis::multi_span {

namespace {

// Interior supports of the analysed beam, from the far left end.
std::vector<double> InteriorSupports(const Beam& beam) {
  std::vector<double> x;
  double s = 0;
  for (int i = 1; i < beam.n(); ++i) {
    s += beam.spans[i].length;
    x.push_back(s);
  }
  return x;
}

// The shear value list as the diagram joins it: each breakpoint's value just left, then just
// right (the first breakpoint's left value is 0).
struct ShearPoint {
  double x, v;
};
std::vector<ShearPoint> ShearPoints(const AnalysisResults& run) {
  std::vector<ShearPoint> p;
  p.reserve(run.breakpoints.size() * 2);
  for (const ShearBreakpoint& b : run.breakpoints) {
    p.push_back({b.x, b.left});
    p.push_back({b.x, b.right});
  }
  return p;
}

double UsableScale(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1.0; }

void Frame(Canvas& c, const std::vector<double>& supports, const DiagramFrame& f) {
  c.SetScale(f.width, f.height);
  for (double x : supports) c.Line(x, f.height, x, 0, kBlack);
  c.SetLineWidth(2);
  c.Line(0, f.base(), f.width, f.base(), kBlack);
  c.SetLineWidth(1);
}

// A far end in a sketch of height h: a full-height line for Fixed, a circle for Pinned, nothing
// for a free end.
void SketchFarEnd(Canvas& c, double x, double h, double radius, EndSupport code) {
  switch (code) {
    case EndSupport::kFixed:
      c.SetLineWidth(3);
      c.Line(x, 0, x, h, kBlack);
      c.SetLineWidth(1);
      break;
    case EndSupport::kPinned:
      c.Circle(x, h / 2, radius, kBlack);
      break;
    case EndSupport::kNone:
      break;
  }
}

std::string Hash2(double v) { return FormatNumber(v, "#.##"); }

// The first value of largest magnitude, with its sign.
template <typename It>
double SignedLargest(It first, It last) {
  double best = 0;
  for (It it = first; it != last; ++it) {
    if (std::fabs(*it) > std::fabs(best)) best = *it;
  }
  return best;
}

// The larger magnitude of a range's two extremes.
double Reach(const ValueRange& range) {
  return std::max(std::fabs(range.max.value), std::fabs(range.min.value));
}

// An extreme worth naming: a millionth of the larger one is rounding (the deflection at a
// support), not an extreme.
bool Worth(const ExtremeValue& e, double reach) {
  return std::isfinite(e.value) && std::isfinite(e.x) && std::fabs(e.value) > 1e-6 * reach;
}

// The marks of a range's extremes on a picture whose curve is drawn at (x, to_y(value)): a ring
// at each non-zero extreme and its label placed inside the picture.
template <typename ToX, typename ToY>
void MarkExtremes(Canvas& c, const ValueRange& range, Quantity quantity, UnitSystem units,
                  double mid, ToX to_x, ToY to_y) {
  const double w = c.ScaleWidth(), h = c.ScaleHeight();
  std::vector<LabelBox> taken;
  const double reach = Reach(range);
  for (const ExtremeValue* e : {&range.max, &range.min}) {
    if (!Worth(*e, reach)) continue;
    if (e == &range.min && range.min.value == range.max.value && range.min.x == range.max.x)
      continue;
    const double x = to_x(e->x), y = to_y(e->value);
    c.Circle(x, y, 0.006 * w, kExtremeMark);
    const std::string text = ExtremeLabel(quantity, *e, units);
    const auto size = c.TextSize(text);
    const auto [left, top] = PlaceExtremeLabel(x, y, mid, size, w, h, taken);
    taken.push_back({left, top, size.first, size.second});
    c.Text(left, top, text, kExtremeMark);
  }
}

// The printed sheet's lines under a maximum at `y`: the largest positive and negative value with
// their positions ("Pos.: 7.03 ft-lbs at x = 3.75 ft"), each also ringed on the drawing at `at(e)`.
template <typename At>
void PrintExtremes(Printer& p, const ValueRange& range, Quantity quantity, UnitSystem units,
                   double label_x, double y, At at) {
  const double reach = Reach(range);
  for (const auto& [e, sign] : {std::pair{&range.max, "Pos.: "}, std::pair{&range.min, "Neg.: "}}) {
    y += 240;
    if (!Worth(*e, reach)) continue;
    p.TextAt(label_x, y, sign + ExtremeLabel(quantity, *e, units));
    const auto [x, yy] = at(*e);
    if (std::isfinite(x) && std::isfinite(yy)) p.Circle(x, yy, 40);
  }
}

}  // namespace

std::string LengthUnitText(UnitSystem units) { return units == UnitSystem::kSi ? "m" : "ft"; }

std::string UnitText(Quantity quantity, UnitSystem units) {
  const bool si = units == UnitSystem::kSi;
  switch (quantity) {
    case Quantity::kShear:
      return si ? "N" : "lbs";
    case Quantity::kMoment:
      return si ? "N-m" : "ft-lbs";
    case Quantity::kDeflection:
      return si ? "cm" : "in";
  }
  return "";
}

std::string ExtremeLabel(Quantity quantity, const ExtremeValue& extreme, UnitSystem units) {
  const char* format = quantity == Quantity::kDeflection ? "0.0000" : "0.00";
  return FormatNumber(extreme.value, format) + " " + UnitText(quantity, units) +
         " at x = " + FormatNumber(extreme.x, "0.00") + " " + LengthUnitText(units);
}

std::pair<double, double> PlaceExtremeLabel(double x, double y, double mid,
                                            std::pair<double, double> size, double width,
                                            double height, const std::vector<LabelBox>& taken) {
  const double tw = size.first, th = size.second;
  const double gap_x = 0.01 * width, gap_y = 0.15 * th;
  const bool above = y <= mid;
  const auto clear = [&](double left, double top) {
    if (left < 0 || top < 0 || left + tw > width || top + th > height) return false;
    if (top < mid && mid < top + th) return false;
    for (const LabelBox& b : taken) {
      if (left < b.left + b.width && b.left < left + tw && top < b.top + b.height &&
          b.top < top + th)
        return false;
    }
    return true;
  };
  // Away from the zero line: over a point above it, under a point below it; failing that,
  // level with the point, then on the line's side of it, then against the line, always on the
  // point's own side of the line.
  const double outside = above ? y - gap_y - th : y + gap_y;
  const double level = above ? std::min(y, mid - gap_y - th) : std::max(y, mid + gap_y);
  const double beside = above ? y + gap_y : y - gap_y - th;  // towards the line, from the point
  const double inside = above ? mid - gap_y - th : mid + gap_y;
  for (double left : {x + gap_x, x - gap_x - tw}) {
    for (double top : {outside, level, beside, inside}) {
      if (clear(left, top)) return {left, top};
    }
  }
  // Nowhere clear: beside the point, pushed inside the picture.
  const double left = std::clamp(x + gap_x + tw > width ? x - gap_x - tw : x + gap_x, 0.0,
                                 std::max(0.0, width - tw));
  const double top = std::clamp(outside, 0.0, std::max(0.0, height - th));
  return {left, top};
}

void DrawBeamSystemSketch(Canvas& c, const Model& model, int current_span) {
  const double w_total = c.ScaleWidth(), h = c.ScaleHeight();
  const double m = h / 2;
  const int n = std::max<int>(model.span_count, 1);
  const double w = w_total / n;
  const double r = m / 4;
  for (int i = 1; i <= n; ++i) {
    c.SetLineWidth(2);
    c.Line((i - 1) * w, m, i * w, m, i == current_span ? kRed : kBlack);
    c.SetLineWidth(1);
    // Interior supports; the far ends follow their codes below.
    if (i < n) c.Circle(i * w, m, r, kBlack);
  }
  SketchFarEnd(c, 0, h, r, model.left_end_support);
  SketchFarEnd(c, w_total, h, r, model.right_end_support);
}

void DrawCurrentSpanSketch(Canvas& c, const Model& model, int span) {
  span = std::clamp<int>(span, 1, std::max<int>(model.span_count, 1));
  const Span& s = model.span(span);
  const double l = s.length > 0 && std::isfinite(s.length) ? s.length : 1.0;
  const double h = kSpanSketchHeight;
  c.SetScale(l, h);
  const double m = h / 2;
  c.Line(0, m, l, m, kBlack);
  const auto end = [&](double x, bool far, EndSupport code) {
    // A support between spans is a circle; a far end follows its code.
    SketchFarEnd(c, x, h, 0.01 * l, far ? code : EndSupport::kPinned);
  };
  end(0, span == 1, model.left_end_support);
  end(l, span == model.span_count, model.right_end_support);
  const std::string uniform = UniformLoadsText(s);
  const bool any_downward =
      s.uniform_load > 0 || std::any_of(s.more_uniform.begin(), s.more_uniform.end(),
                                        [](const Span::CaseUniform& u) { return u.w > 0; });
  if (any_downward) {
    c.Line(0, m / 2, l, m / 2, kBlue);
    for (int k = 1; k <= 10; ++k) c.Line(k * l / 10, m / 2, k * l / 10, m, kBlue);
  }
  if (!uniform.empty()) {
    // The loads with their cases over the line, from the left end.
    const double th = c.TextSize(uniform).second;
    c.Text(0.02 * l, std::max(0.0, m / 2 - th - 0.02 * h), uniform, kBlue);
  }
  const int count = std::clamp<int>(s.point_load_count, 0, kMaxPointLoads);
  for (int j = 1; j <= count; ++j) {
    if (s.load_p[j] == 0) continue;
    const double x = s.load_x[j];
    c.Line(x, 0, x, m, kRed);
    c.SetLineWidth(2);
    c.Line(x, m - 20, x, m - 40, kRed);
    c.SetLineWidth(3);
    c.Line(x, m - 60, x, m - 80, kRed);
    c.SetLineWidth(1);
    // Each point load's case beside its shaft, below the uniform loads' line.
    const std::string name(LoadCaseName(s.load_case[static_cast<std::size_t>(j)]));
    const double tw = c.TextSize(name).first;
    const double left = x + 0.005 * l + tw <= l ? x + 0.005 * l : x - 0.005 * l - tw;
    c.Text(left, m / 2 + 0.03 * h, name, kRed);
  }
}

std::string UniformLoadsText(const Span& s) {
  if (s.uniform_load == 0 && s.more_uniform.empty()) return {};
  const auto one = [](float w, LoadCase c) {
    std::string text = PlainNumber(w, true);
    text.erase(0, text.find_first_not_of(' '));
    return text + " " + std::string(LoadCaseName(c));
  };
  std::string text = one(s.uniform_load, s.uniform_case);
  for (const Span::CaseUniform& u : s.more_uniform) text += " + " + one(u.w, u.load_case);
  return text;
}

DiagramFrame ShearFrame(const AnalysisResults& run) {
  const std::vector<ShearPoint> p = ShearPoints(run);
  double largest = 0;
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    largest = std::max(largest, std::fabs(p[k].v) + std::fabs(p[k + 1].v));
  }
  return {UsableScale(run.total_length), UsableScale(2 * largest)};
}

void DrawShearDiagram(Canvas& c, const Analysis& analysis, const ValueRange* extremes) {
  const AnalysisResults& run = analysis.results();
  const DiagramFrame f = ShearFrame(run);
  const std::vector<ShearPoint> p = ShearPoints(run);
  if (extremes) {
    c.SetScale(f.width, f.height);
    std::vector<std::pair<double, double>> area;
    area.reserve(p.size() + 2);
    area.emplace_back(p.empty() ? 0.0 : p.front().x, f.base());
    for (const ShearPoint& q : p) {
      if (std::isfinite(q.v)) area.emplace_back(q.x, f.base() - q.v);
    }
    area.emplace_back(p.empty() ? f.width : p.back().x, f.base());
    c.FillPolygon(area, kDiagramFill);
  }
  Frame(c, InteriorSupports(analysis.beam()), f);
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    c.Line(p[k].x, f.base() - p[k].v, p[k + 1].x, f.base() - p[k + 1].v, kRed);
  }
  if (extremes) {
    MarkExtremes(
        c, *extremes, Quantity::kShear, analysis.units(), f.base(), [](double x) { return x; },
        [&](double v) { return f.base() - v; });
  }
}

DiagramFrame MomentFrame(const AnalysisResults& run) {
  // The picture's height comes from a coarse integration of every shear segment (101 equal
  // sub-steps), made before the stations are known.
  double m = run.end_moment.size() > 1 ? run.end_moment[1][0] : 0.0;
  double largest = std::fabs(m);
  for (std::size_t k = 0; k + 1 < run.breakpoints.size(); ++k) {
    const ShearBreakpoint& a = run.breakpoints[k];
    const ShearBreakpoint& b = run.breakpoints[k + 1];
    const double len = b.x - a.x;
    if (len != 0) {
      for (int t = 1; t <= 101; ++t) {
        const double d = len * t / 101;
        largest =
            std::max(largest, std::fabs(m + a.right * d - (a.right - b.left) / len * d * d / 2));
      }
    }
    m += 0.5 * (a.right + b.left) * len;
  }
  return {UsableScale(run.total_length), UsableScale(4 * largest)};
}

void DrawMomentDiagram(Canvas& c, const Analysis& analysis, const ValueRange* extremes) {
  const AnalysisResults& run = analysis.results();
  const DiagramFrame f = MomentFrame(run);
  const int steps = run.integration_steps;
  const auto station_x = [&](std::size_t k) {
    return steps > 0 ? run.total_length * static_cast<double>(k) / steps : 0.0;
  };
  if (extremes && !run.moment_stations.empty()) {
    c.SetScale(f.width, f.height);
    std::vector<std::pair<double, double>> area{{0.0, f.base()}};
    for (std::size_t k : PolylineIndices(run.moment_stations)) {
      const double m = run.moment_stations[k];
      if (std::isfinite(m)) area.emplace_back(station_x(k), f.base() - m);
    }
    area.emplace_back(station_x(run.moment_stations.size() - 1), f.base());
    c.FillPolygon(area, kDiagramFill);
  }
  Frame(c, InteriorSupports(analysis.beam()), f);
  for (std::size_t k = 0; k < run.moment_stations.size(); ++k) {
    c.Point(station_x(k), f.base() - run.moment_stations[k], kBlue);
  }
  if (extremes) {
    MarkExtremes(
        c, *extremes, Quantity::kMoment, analysis.units(), f.base(), [](double x) { return x; },
        [&](double m) { return f.base() - m; });
  }
}

namespace {

bool Usable(const StationCurves& c) {
  if (!c.x || !c.upper || c.x->empty() || c.upper->size() != c.x->size()) return false;
  return !c.lower || c.lower->size() == c.x->size();
}

double BeamLength(const Beam& beam) {
  double total = 0;
  for (int i = 1; i <= beam.n(); ++i) total += beam.spans[i].length;
  return total;
}

}  // namespace

ValueRange StationRange(const StationCurves& c) {
  ValueRange r;
  if (!Usable(c)) return r;
  const std::vector<double>& low = c.lower ? *c.lower : *c.upper;
  bool first = true;
  for (std::size_t k = 0; k < c.x->size(); ++k) {
    const double hi = (*c.upper)[k], lo = low[k], x = (*c.x)[k];
    if (!std::isfinite(hi) || !std::isfinite(lo)) continue;
    if (first || hi > r.max.value) r.max = {hi, x};
    if (first || lo < r.min.value) r.min = {lo, x};
    first = false;
  }
  return r;
}

DiagramFrame StationFrame(const StationCurves& c, double total_length) {
  const ValueRange r = StationRange(c);
  const double largest = std::max(std::fabs(r.max.value), std::fabs(r.min.value));
  return {UsableScale(total_length), UsableScale(2.4 * largest)};
}

void DrawStationDiagram(Canvas& c, const Beam& beam, const StationCurves& curves,
                        Quantity quantity, UnitSystem units, Color colour) {
  if (!Usable(curves)) return;
  const DiagramFrame f = StationFrame(curves, BeamLength(beam));
  c.SetScale(f.width, f.height);
  const std::vector<double>& x = *curves.x;
  const auto y = [&](double v) { return f.base() - v; };
  const std::vector<std::size_t> upper = PolylineIndices(*curves.upper);
  std::vector<std::pair<double, double>> area;
  if (!curves.lower) area.emplace_back(x.front(), f.base());
  for (std::size_t k : upper) {
    if (std::isfinite((*curves.upper)[k])) area.emplace_back(x[k], y((*curves.upper)[k]));
  }
  std::vector<std::size_t> lower;
  if (curves.lower) {
    lower = PolylineIndices(*curves.lower);
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) {
      if (std::isfinite((*curves.lower)[*it])) area.emplace_back(x[*it], y((*curves.lower)[*it]));
    }
  } else {
    area.emplace_back(x.back(), f.base());
  }
  c.FillPolygon(area, curves.lower ? kEnvelopeFill : kDiagramFill);
  Frame(c, InteriorSupports(beam), f);
  const auto polyline = [&](const std::vector<double>& v, const std::vector<std::size_t>& at,
                            Color pen) {
    for (std::size_t i = 0; i + 1 < at.size(); ++i) {
      const double a = v[at[i]], b = v[at[i + 1]];
      if (std::isfinite(a) && std::isfinite(b)) c.Line(x[at[i]], y(a), x[at[i + 1]], y(b), pen);
    }
  };
  c.SetLineWidth(2);
  polyline(*curves.upper, upper, colour);
  if (curves.lower) polyline(*curves.lower, lower, kEnvelopeLower);
  c.SetLineWidth(1);
  MarkExtremes(
      c, StationRange(curves), quantity, units, f.base(), [](double v) { return v; }, y);
}

CursorReadout ShearCursor(const AnalysisResults& run, double x) {
  CursorReadout r;
  r.location = Hash2(x);
  r.value = ShearAt(run.breakpoints, x);
  r.value_text = Hash2(r.value);
  return r;
}

CursorReadout MomentCursor(const AnalysisResults& run, double x) {
  CursorReadout r;
  r.location = Hash2(x);
  if (!run.moment_stations.empty() && run.total_length > 0) {
    const double at = std::floor(x / run.total_length * run.integration_steps);
    const double last = static_cast<double>(run.moment_stations.size() - 1);
    const auto k = static_cast<std::size_t>(std::isfinite(at) ? std::clamp(at, 0.0, last) : 0.0);
    r.value = run.moment_stations[k];
  }
  r.value_text = Hash2(r.value);
  return r;
}

void DrawDeflectedShape(Canvas& c, const DeflectedShape& shape, const ShapeMarks* marks) {
  const double w = c.ScaleWidth(), h = c.ScaleHeight();
  c.Line(0, h / 2, w, h / 2, kBlue);
  double largest = std::fabs(shape.max_value);
  if (marks) {
    for (double v : {marks->extremes.max.value, marks->extremes.min.value}) {
      if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    }
  }
  const double per_unit = largest > 0 && std::isfinite(largest) ? 0.5 * h / (largest * 1.1) : 0.0;
  c.SetLineWidth(2);
  // Sample 0 too: 0 at a supported end, the tip of a free one.
  for (int k = 0; k <= kDeflectionPointCount; ++k) {
    c.Point(k * w / kDeflectionPointCount, h / 2 + shape.deflection[k] * per_unit, kRed);
  }
  c.SetLineWidth(1);
  if (!marks) return;
  const double total = shape.total_length > 0 ? shape.total_length : 1.0;
  const auto to_x = [&](double x) { return x / total * w; };
  if (marks->beam) {
    // The supports on the axis: interior circles, the far ends by their codes.
    const double r = 0.008 * w;
    for (double x : InteriorSupports(*marks->beam)) c.Circle(to_x(x), h / 2, r, kBlack);
    const auto end = [&](double x, EndSupport code) {
      if (code == EndSupport::kFixed) {
        c.SetLineWidth(3);
        c.Line(x, 0.3 * h, x, 0.7 * h, kBlack);
        c.SetLineWidth(1);
      } else if (code == EndSupport::kPinned) {
        c.Circle(x, h / 2, r, kBlack);
      }
    };
    end(0, marks->beam->left);
    end(w, marks->beam->right);
  }
  MarkExtremes(c, marks->extremes, Quantity::kDeflection, marks->units, h / 2, to_x,
               [&](double v) { return h / 2 + v * per_unit; });
}

ShapeReadout ShapeAt(const DeflectedShape& shape, int k) {
  k = std::clamp(k, 0, kDeflectionPointCount);
  return {FormatNumber(shape.location(k), "0.00"),
          FormatNumber(shape.deflection[static_cast<std::size_t>(k)], "0.00000"),
          FormatNumber(shape.rotation[static_cast<std::size_t>(k)], "0.000000")};
}

std::string ShapeMaxText(const DeflectedShape& shape) {
  return FormatNumber(shape.max_value, "0.0000");
}

std::string TrueMaxText(const LargestDeflection& largest) {
  return FormatNumber(largest.value, "0.0000");
}

std::string TrueMaxPlace(const LargestDeflection& largest, UnitSystem units) {
  return "x = " + FormatNumber(largest.x, "0.00") + " " + LengthUnitText(units) + ", span " +
         std::to_string(largest.span);
}

namespace {

// An envelope's two curves, dashed, at (x0 + x * s, y0 - value * scale), and its extremes as
// text lines from `y`.
void PrintEnvelope(Printer& p, const StationDiagrams& env, const std::vector<double>& upper,
                   const std::vector<double>& lower, Quantity quantity, UnitSystem units,
                   double x0, double s, double y0, double scale, double label_x, double y) {
  if (env.x.empty() || upper.size() != env.x.size() || lower.size() != env.x.size()) return;
  PrintDashedEnvelope(
      p, upper, lower, env.x.size(), [&](std::size_t k) { return x0 + env.x[k] * s; },
      [&](double value) { return y0 - value * scale; }, 1000);
  const ValueRange r = StationRange({&env.x, &upper, &lower});
  PrintEnvelopeLegend(p, label_x, y, 240,
                      {"Max.: " + ExtremeLabel(quantity, r.max, units),
                       "Min.: " + ExtremeLabel(quantity, r.min, units)});
}

}  // namespace

bool EnvelopeIsEnteredLoads(const CombinedRun& run) {
  if (!run.envelope) return true;
  const PatternEnvelope& env = *run.envelope;
  if (env.combinations().size() != 1 || env.combinations()[0].name != kAsEnteredName) return false;
  return std::none_of(env.job().cases.begin(), env.job().cases.end(),
                      [](const CaseLoads& c) { return c.patterned; });
}

std::optional<StationDiagrams> PrintedEnvelope(const CombinedRun* run) {
  if (!run || EnvelopeIsEnteredLoads(*run)) return std::nullopt;
  const std::vector<DiagramChoice> choices = DiagramChoices(*run);
  if (choices.empty() || choices.front().kind != DiagramChoice::Kind::kEnvelope) return std::nullopt;
  return DiagramsOf(*run, choices.front());
}

void PrintDiagramSheet(Printer& p, const Model& model, const JobResults& results, bool with_shape,
                       const StationDiagrams* envelope) {
  const AnalysisResults& run = results.run();
  const Beam& beam = results.analysis->beam();
  const UnitSystem units = model.unit_system;
  p.SetFont("Times New Roman", 10, false);
  p.SetCurrentY(500);
  for (const std::string& line : model.heading) {
    p.SetCurrentX(700);
    p.PrintLine(line);
  }
  p.PrintLine("");

  const double x0 = 1440;
  const double total = run.total_length > 0 ? run.total_length : 1.0;
  const double s = 5760 / total;
  const double x_end = x0 + total * s;
  const double label_x = x_end + 100;

  // Shear. Scaled by the magnitude of the largest value so that positive shear stays upward
  // whatever the sign of that value.
  p.TextAt(1000, p.CurrentY(), "SHEAR DIAGRAM");
  double y0 = 2880;
  p.Line(x0, y0, x_end, y0);
  const std::vector<ShearPoint> sp = ShearPoints(run);
  std::vector<double> shear_values;
  for (const ShearPoint& q : sp) shear_values.push_back(q.v);
  const double vmax = SignedLargest(shear_values.begin(), shear_values.end());
  const double vreach = std::max(
      std::fabs(vmax), envelope ? EnvelopeReach(envelope->shear_max, envelope->shear_min) : 0.0);
  const double vscale = vreach != 0 ? 720 / vreach : 0.0;
  for (std::size_t k = 0; k + 1 < sp.size(); ++k) {
    p.Line(x0 + sp[k].x * s, y0 - sp[k].v * vscale, x0 + sp[k + 1].x * s,
           y0 - sp[k + 1].v * vscale);
  }
  p.TextAt(label_x, 1440,
           "Max. Shear = " + FormatNumber(vmax, "0.00") + " " + UnitText(Quantity::kShear, units));
  PrintExtremes(p, results.extremes.shear, Quantity::kShear, units, label_x, 1440,
                [&](const ExtremeValue& e) {
                  return std::pair{x0 + e.x * s, 2880 - e.value * vscale};
                });
  if (envelope) {
    PrintEnvelope(p, *envelope, envelope->shear_max, envelope->shear_min, Quantity::kShear, units,
                  x0, s, y0, vscale, label_x, 2400);
  }

  // Moment: stations 1 .. steps - 1 joined.
  p.TextAt(1000, 4000, "MOMENT DIAGRAM");
  y0 = 5760;
  p.Line(x0, y0, x_end, y0);
  const int steps = run.integration_steps;
  const auto& ms = run.moment_stations;
  // The maximum moment the window's "Max Moment" box shows: the largest |M| over the end
  // moments and every station.
  const double mmax = run.max_moment;
  const double mreach =
      std::max(std::isfinite(mmax) ? std::fabs(mmax) : 0.0,
               envelope ? EnvelopeReach(envelope->moment_max, envelope->moment_min) : 0.0);
  const double mscale = mreach != 0 ? 720 / mreach : 0.0;
  const auto mx = [&](int k) { return x0 + k * (total / steps) * s; };
  const auto my = [&](int k) { return y0 - ms[static_cast<std::size_t>(k)] * mscale; };
  for (int k = 1; k + 1 <= steps - 1 && k + 1 < static_cast<int>(ms.size()); ++k) {
    p.Line(mx(k), my(k), mx(k + 1), my(k + 1));
  }
  p.TextAt(label_x, 4320,
           "Max. MOMENT = " + FormatNumber(mmax, "0.00") + " " + UnitText(Quantity::kMoment, units));
  PrintExtremes(p, results.extremes.moment, Quantity::kMoment, units, label_x, 4320,
                [&](const ExtremeValue& e) {
                  return std::pair{x0 + e.x * s, 5760 - e.value * mscale};
                });
  if (envelope) {
    PrintEnvelope(p, *envelope, envelope->moment_max, envelope->moment_min, Quantity::kMoment,
                  units, x0, s, y0, mscale, label_x, 5280);
  }

  if (with_shape) {
    const DeflectedShape& shape = results.shape;
    p.TextAt(1000, 6950, "DEFLECTED SHAPE");
    y0 = 1440 + 7200;
    p.Line(x0, y0, x_end, y0);
    const double dmax = std::fabs(shape.max_value);
    const double dscale = dmax > 0 ? 720 / dmax : 0.0;
    for (int k = 1; k <= kDeflectionPointCount; ++k) {
      p.Circle(x0 + k * (total / kDeflectionPointCount) * s,
               y0 + shape.deflection[static_cast<std::size_t>(k)] * dscale, 30);
    }
    // The beam's true largest deflection (the picture keeps its 50 samples), where it is.
    const LargestDeflection& largest = results.largest_deflection;
    p.TextAt(label_x, 7200,
             "Max. Def. = " + TrueMaxText(largest) + " " + UnitText(Quantity::kDeflection, units));
    p.TextAt(label_x, 7440, TrueMaxPlace(largest, units));
  }

  p.TextAt(1000, 9830, "BEAM SYSTEM");
  y0 = 11520;
  p.Line(x0, y0, x_end, y0);
  const auto far_end = [&](double x, EndSupport code) {
    switch (code) {
      case EndSupport::kFixed:
        p.Line(x, y0 - 180, x, y0 + 180);
        break;
      case EndSupport::kPinned:
        p.Circle(x, y0, 90);
        break;
      case EndSupport::kNone:
        break;
    }
  };
  far_end(x0, model.left_end_support);
  far_end(x_end, model.right_end_support);
  for (double x : InteriorSupports(beam)) p.Circle(x0 + x * s, y0, 90);
  double left = 0;
  for (int i = 1; i <= beam.n(); ++i) {
    const BeamSpan& span = beam.spans[i];
    const double a = x0 + left * s, b = x0 + (left + span.length) * s;
    if (span.uniform_load != 0) {
      p.Line(a, y0, a, y0 - 150);
      p.Line(a, y0 - 150, b, y0 - 150);
      p.Line(b, y0 - 150, b, y0);
    }
    for (const PointLoad& load : span.loads) {
      const double x = x0 + (left + load.x) * s;
      const double dir = load.p > 0 ? -1 : 1;  // the shaft above the beam for a downward load
      p.Line(x, y0 + dir * 300, x, y0);
      p.Line(x, y0, x - 75, y0 + dir * 75);
      p.Line(x, y0, x + 75, y0 + dir * 75);
    }
    left += span.length;
  }
}

}  // namespace trellis::multi_span
