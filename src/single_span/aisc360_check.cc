#include "single_span/aisc360_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "aisc360/design_strength.h"
#include "common/numbers.h"
#include "single_span/code_check.h"

namespace trellis::single_span {
namespace {

using aisc360::DesignMethod;

constexpr double kInchesPerMetre = 1 / 0.0254;
constexpr double kNewtonsPerKip = 4448.2216152605;
constexpr double kKpaPerKsi = 6894.757293168;

// The job's units and the check's (kips, inches).
struct UnitScale {
  double length_to_in;   // ft or m -> in
  double moment_to_kin;  // ft-lb or N-m -> kip-in
  double force_to_kip;   // lb or N -> kips
  double kin_to_shown;   // kip-in -> kip-ft or kN-m
  double kip_to_shown;   // kips -> kips or kN
  const char *length, *moment, *force;
};

UnitScale ScaleFor(UnitSystem units) {
  if (units == UnitSystem::kSi) {
    return {kInchesPerMetre,
            1 / (kNewtonsPerKip * 0.0254),
            1 / kNewtonsPerKip,
            kNewtonsPerKip * 0.0254 / 1000,
            kNewtonsPerKip / 1000,
            "m",
            "kN-m",
            "kN"};
  }
  return {12, 12.0 / 1000, 1 / 1000.0, 1 / 12.0, 1, "ft", "kip-ft", "kips"};
}

bool FreeLeft(BeamType t) { return t == BeamType::kFreePinned || t == BeamType::kFreeFixed; }
bool FreeRight(BeamType t) { return t == BeamType::kPinnedFree || t == BeamType::kFixedFree; }

DesignMethod MethodOf(SteelCheck check) {
  return check == SteelCheck::kAisc360Lrfd ? DesignMethod::kLrfd : DesignMethod::kAsd;
}

// The largest |value| of a station diagram over [x0, x1], the ends read linearly between stations.
double LargestIn(const std::vector<double>& x, const std::vector<double>& v, double x0, double x1) {
  auto at = [&](double xi) {
    if (x.empty()) return 0.0;
    if (xi <= x.front()) return v.front();
    if (xi >= x.back()) return v.back();
    const auto hi = std::upper_bound(x.begin(), x.end(), xi);
    const std::size_t k = static_cast<std::size_t>(hi - x.begin());
    const double t = (xi - x[k - 1]) / (x[k] - x[k - 1]);
    return v[k - 1] + t * (v[k] - v[k - 1]);
  };
  double largest = std::max(std::fabs(at(x0)), std::fabs(at(x1)));
  for (std::size_t k = 0; k < x.size(); ++k)
    if (x[k] >= x0 && x[k] <= x1) largest = std::max(largest, std::fabs(v[k]));
  return largest;
}

std::vector<std::string> EquationsOf(const aisc360::MemberCheck& m) {
  std::vector<std::string> out;
  auto steps = [&out](const std::vector<aisc360::CalculationStep>& s) {
    for (const aisc360::CalculationStep& st : s)
      if (!st.equation.empty()) out.push_back(st.equation);
  };
  if (m.governing == "flexure") {
    out = m.flexure.equations;
  } else if (m.governing == "minor_flexure") {
    out = m.minor_flexure.equations;
  } else if (m.governing == "shear") {
    steps(m.shear.steps);
  } else if (m.governing == "compression") {
    steps(m.compression.steps);
  } else if (m.governing == "tension") {
    steps(m.tension.steps);
  } else if (m.governing == "interaction" && !m.interaction.equation.empty()) {
    out.push_back(m.interaction.equation);
  }
  return out;
}

// The segments of the span between the braces, from the left end: [0, Lb], [Lb, 2 Lb], ... the
// last one up to L. `lb` 0: one segment, continuously braced.
std::vector<std::pair<double, double>> Segments(double length, double lb) {
  std::vector<std::pair<double, double>> out;
  if (!(lb > 0) || lb >= length) {
    out.emplace_back(0.0, length);
    return out;
  }
  // A last piece shorter than a millionth of the span is rounding, not a segment.
  const double tiny = length * 1e-9;
  for (double x0 = 0; x0 < length - tiny; x0 += lb) out.emplace_back(x0, std::min(x0 + lb, length));
  out.back().second = length;
  return out;
}

struct CombinationLoads {
  std::string name;
  // The stations the check reads: the run's own, or `curves` (set when the loop reaches it).
  const std::vector<double>* moment = nullptr;
  const std::vector<double>* shear = nullptr;
  StationCurves curves;  // holds the stations when they were formed for this check
  double axial = 0;      // lb or N, tension positive
};

}  // namespace

Outcome CheckMethodSuitsSet(SteelCheck check, CombinationSet set) {
  if (check == SteelCheck::kAisc360Asd && set == CombinationSet::kAsceStrength) {
    return Outcome::Failed(
        "The AISC 360-16 ASD check takes allowable-stress combinations: choose the ASCE 7-16 "
        "allowable stress design set (or a list of your own) for it, or the LRFD check for the "
        "strength design set.");
  }
  if (check == SteelCheck::kAisc360Lrfd && set == CombinationSet::kAsceAsd) {
    return Outcome::Failed(
        "The AISC 360-16 LRFD check takes strength design combinations: choose the ASCE 7-16 "
        "strength design set (or a list of your own) for it, or the ASD check for the allowable "
        "stress design set.");
  }
  return Outcome::Ok();
}

Aisc360SpanRun RunAisc360SpanCheck(const aisc360::SectionTable& table, const Aisc360SpanInput& in,
                                   const AnalysisResult& as_entered, const CombinedRun& combined) {
  Aisc360SpanRun run;
  auto refuse = [&run](std::string text) {
    run.outcome = Outcome::Failed(std::move(text));
    return run;
  };
  if (Outcome suits = CheckMethodSuitsSet(in.check, in.set); !suits.ok()) return refuse(suits.message());
  const aisc360::Section* section = in.section_name.empty() ? nullptr : table.Find(in.section_name);
  if (!section) {
    if (in.section_name.empty()) return refuse(kNeedsDesignation);
    return refuse("\"" + in.section_name + "\" is not in the AISC Shapes Database. " +
                  kNeedsDesignation);
  }
  const double fy = in.units == UnitSystem::kSi ? in.fy / kKpaPerKsi : in.fy;
  if (!(fy > 0) || !std::isfinite(fy))
    return refuse("The AISC 360-16 check needs the yield stress Fy (greater than 0).");
  if (!(in.length > 0)) return refuse(kNeedLeiMessage);

  const UnitScale u = ScaleFor(in.units);
  Aisc360SpanCheck& out = run.check;
  out.check = in.check;
  out.designation = section->designation;
  out.fy = fy;
  out.weak_axis = in.weak_axis;
  out.units = in.units;
  const DesignMethod method = MethodOf(in.check);
  if (method == DesignMethod::kLrfd && in.set == CombinationSet::kNone)
    out.notes.push_back(kTakenAsFactored);

  // The loads of each combination: the run itself for the loads as entered.
  std::vector<CombinationLoads> loads;
  for (const CombinationResult& c : combined.combinations) {
    CombinationLoads l;
    l.name = c.combination.name;
    if (in.set == CombinationSet::kNone) {
      l.moment = &as_entered.moment;
      l.shear = &as_entered.shear;
      l.axial = as_entered.axial_force.value_or(0.0);
    } else {
      l.curves = CurvesOf(combined, c.combination.factors);
      l.axial = c.axial_force.value_or(0.0);
    }
    loads.push_back(std::move(l));
  }
  if (loads.empty()) return refuse(kNoCombinationToCheck);

  // Stations and lengths in inches; the unbraced box: 0 continuously braced, negative the span.
  const double span = in.length * u.length_to_in;
  const double lb = in.unbraced < 0 ? span : in.unbraced * u.length_to_in;
  std::vector<double> x;
  x.reserve(as_entered.x.size());
  for (double xi : as_entered.x) x.push_back(xi * u.length_to_in);
  const auto segments = Segments(span, lb);
  const bool braced = !(lb > 0);

  for (CombinationLoads& l : loads) {
    if (!l.moment) {
      l.moment = &l.curves.moment;
      l.shear = &l.curves.shear;
    }
    std::vector<double> moment(l.moment->size()), shear(l.shear->size());
    for (std::size_t k = 0; k < moment.size(); ++k) moment[k] = (*l.moment)[k] * u.moment_to_kin;
    for (std::size_t k = 0; k < shear.size(); ++k) shear[k] = (*l.shear)[k] * u.force_to_kip;
    Aisc360Combination checked;
    checked.name = l.name;
    for (const auto& [x0, x1] : segments) {
      const double seg_lb = braced ? 0.0 : x1 - x0;
      const bool at_free_end = (x0 <= 0 && FreeLeft(in.beam_type)) ||
                               (x1 >= span && FreeRight(in.beam_type));
      aisc360::MemberCheckInput mi;
      mi.method = method;
      mi.fy = fy;
      mi.lb = seg_lb;
      mi.cb = braced || at_free_end ? 1.0 : aisc360::CbFromDiagram(x, moment, x0, x1);
      const double m = LargestIn(x, moment, x0, x1);
      (in.weak_axis ? mi.my : mi.mx) = m;
      mi.v = LargestIn(x, shear, x0, x1);
      mi.p = l.axial * u.force_to_kip;
      // Buckling in the plane of bending over the span, out of it over the segment.
      mi.lcx = span;
      mi.lcy = braced ? span : seg_lb;
      aisc360::MemberCheck member = aisc360::CheckMember(*section, mi);
      if (!member.outcome.ok()) return refuse(member.outcome.message());
      Aisc360Segment s;
      s.x0 = x0 / u.length_to_in;
      s.x1 = x1 / u.length_to_in;
      s.lb = seg_lb / u.length_to_in;
      s.cb = mi.cb;
      const aisc360::FlexureResult& f = in.weak_axis ? member.minor_flexure : member.flexure;
      s.limit_state = f.limit_state;
      s.moment_required = m * u.kin_to_shown;
      s.moment_available = member.Available(f) * u.kin_to_shown;
      s.shear_required = mi.v * u.kip_to_shown;
      s.shear_available = member.shear.strength.Available(method) * u.kip_to_shown;
      s.axial_required = mi.p * u.kip_to_shown;
      s.axial_available = member.AxialAvailable() * u.kip_to_shown;
      s.ratio = member.ratio;
      s.governing = member.governing;
      s.equations = EquationsOf(member);
      s.member = std::move(member);
      if (checked.segments.empty() || s.ratio > checked.ratio) {
        checked.ratio = s.ratio;
        checked.governing_segment = checked.segments.size();
      }
      checked.segments.push_back(std::move(s));
    }
    if (out.combinations.empty() || checked.ratio > out.ratio) {
      out.ratio = checked.ratio;
      out.governing = out.combinations.size();
    }
    out.combinations.push_back(std::move(checked));
  }
  return run;
}

namespace {

std::string Figure(double v) { return std::isfinite(v) ? aisc360::CalcNumber(v) : "no capacity"; }

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace

std::vector<std::string> Aisc360SummaryLines(const Aisc360SpanCheck& c) {
  const UnitScale u = ScaleFor(c.units);
  std::vector<std::string> lines;
  lines.push_back(std::string(SteelCheckName(c.check)) + ": " + c.designation + ", Fy = " +
                  Figure(c.fy) + " ksi, " + (c.weak_axis ? "minor" : "major") + " axis");
  for (const std::string& note : c.notes) lines.push_back(note);
  const char* available = c.check == SteelCheck::kAisc360Lrfd ? "phi Mn" : "Mn/Omega";
  const char* shear_available = c.check == SteelCheck::kAisc360Lrfd ? "phi Vn" : "Vn/Omega";
  for (std::size_t i = 0; i < c.combinations.size(); ++i) {
    const Aisc360Combination& comb = c.combinations[i];
    lines.push_back("");
    lines.push_back(comb.name + (i == c.governing ? " (governs)" : ""));
    for (std::size_t k = 0; k < comb.segments.size(); ++k) {
      const Aisc360Segment& s = comb.segments[k];
      lines.push_back("Segment " + std::to_string(k + 1) + ", x = " + Figure(s.x0) + " to " +
                      Figure(s.x1) + " " + u.length + ": Lb = " + Figure(s.lb) + " " + u.length +
                      ", Cb = " + FormatNumber(s.cb, "0.00") + ", " + s.limit_state);
      lines.push_back("  M required " + Figure(s.moment_required) + " " + u.moment + ", " +
                      available + " " + Figure(s.moment_available) + " " + u.moment +
                      "; V required " + Figure(s.shear_required) + " " + u.force + ", " +
                      shear_available + " " + Figure(s.shear_available) + " " + u.force);
      if (s.axial_required != 0) {
        lines.push_back("  P required " + Figure(s.axial_required) + " " + u.force +
                        ", available " + Figure(s.axial_available) + " " + u.force);
      }
      lines.push_back("  ratio " + FormatNumber(s.ratio, "0.000") + " (" + s.governing +
                      (s.equations.empty() ? "" : ", " + Joined(s.equations)) + ")" +
                      (s.ratio > 1 ? " - fails" : " - passes"));
    }
  }
  if (!c.combinations.empty()) {
    const Aisc360Combination& g = c.governing_combination();
    lines.push_back("");
    lines.push_back("GOVERNING: " + g.name + ", segment " + std::to_string(g.governing_segment + 1) +
                    ", ratio " + FormatNumber(c.ratio, "0.000") +
                    (c.ratio > 1 ? " - the member fails" : " - the member passes"));
  }
  return lines;
}

std::vector<std::string> Aisc360CalculationLines(const Aisc360SpanCheck& c) {
  if (c.combinations.empty()) return {};
  const Aisc360Combination& g = c.governing_combination();
  const Aisc360Segment& s = c.governing_segment();
  std::vector<std::string> lines = {
      "Calculation of the governing segment: " + g.name + ", segment " +
          std::to_string(g.governing_segment + 1) + " (" + c.designation + ")"};
  for (const std::string& line : aisc360::CalculationLines(s.member)) lines.push_back(line);
  return lines;
}

}  // namespace trellis::single_span
