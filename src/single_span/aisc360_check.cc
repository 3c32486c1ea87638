#include "single_span/aisc360_check.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "aisc360/design_strength.h"
#include "common/numbers.h"
#include "single_span/code_check.h"
#include "single_span/extremes.h"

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

std::vector<std::string> EquationsOf(const aisc360::MemberCheck& m) {
  std::vector<std::string> out;
  auto steps = [&out](const std::vector<aisc360::CalculationStep>& s) {
    for (const aisc360::CalculationStep& st : s)
      if (!st.equation.empty() && std::find(out.begin(), out.end(), st.equation) == out.end())
        out.push_back(st.equation);
  };
  if (m.governing == "flexure") {
    out = m.flexure.equations;
  } else if (m.governing == "minor_flexure") {
    out = m.minor_flexure.equations;
  } else if (m.governing == "shear") {
    steps(m.shear.steps);
  } else if (m.governing == "minor_shear") {
    steps(m.minor_shear.steps);
  } else if (m.governing == "compression") {
    steps(m.compression.steps);
  } else if (m.governing == "tension") {
    steps(m.tension.steps);
  } else if (m.governing == "interaction" && !m.interaction.equation.empty()) {
    out.push_back(m.interaction.equation);
  }
  return out;
}

// The exact diagrams of a combination's factored loads, in inches, kip-in and kips, with the
// load breakpoints.
aisc360::SpanDiagram ExactDiagram(const AnalysisInput& input, const CaseFactors& factors,
                                  const UnitScale& u) {
  AnalysisInput in = input;
  in.loads = FactoredLoads(input.loads, factors);
  auto solution = std::make_shared<const ExactSolution>(SolveExactly(in));
  aisc360::SpanDiagram d;
  const double to_x = 1 / u.length_to_in;
  d.moment = [solution, to_x, k = u.moment_to_kin](double x) {
    return ValuesAt(*solution, x * to_x).moment * k;
  };
  d.shear = [solution, to_x, k = u.force_to_kip](double x) {
    return ValuesAt(*solution, x * to_x).shear * k;
  };
  for (const BeamPiece& piece : solution->pieces)
    d.breakpoints.push_back(piece.x0 * u.length_to_in);
  if (!solution->pieces.empty())
    d.breakpoints.push_back(solution->pieces.back().x1 * u.length_to_in);
  return d;
}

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
                                   const AnalysisInput& run_input, const CombinedRun& combined) {
  Aisc360SpanRun run;
  auto refuse = [&run](std::string text) {
    run.outcome = Outcome::Failed(std::move(text));
    return run;
  };
  if (Outcome suits = CheckMethodSuitsSet(in.check, in.set); !suits.ok())
    return refuse(suits.message());
  const aisc360::SectionLookup found = aisc360::LookUpSection(table, in.section_name);
  if (!found.outcome.ok()) return refuse(found.outcome.message());
  const aisc360::Section& section = *found.section;
  const double fy = in.units == UnitSystem::kSi ? in.fy / kKpaPerKsi : in.fy;
  if (combined.combinations.empty()) return refuse(kNoCombinationToCheck);

  const UnitScale u = ScaleFor(in.units);
  Aisc360SpanCheck& out = run.check;
  out.check = in.check;
  out.designation = section.designation;
  out.fy = fy;
  out.weak_axis = in.weak_axis;
  out.units = in.units;
  const DesignMethod method = MethodOf(in.check);
  if (method == DesignMethod::kLrfd && in.set == CombinationSet::kNone)
    out.notes.push_back(kTakenAsFactored);

  aisc360::BeamCheckInput beam;
  beam.method = method;
  beam.fy = fy;
  beam.axis = in.weak_axis ? aisc360::Axis::kMinor : aisc360::Axis::kMajor;
  beam.length = in.length * u.length_to_in;
  // The unbraced box: 0 continuously braced, negative the span unbraced between its ends.
  beam.lb = in.unbraced < 0 ? -1.0 : in.unbraced * u.length_to_in;
  beam.left_free = FreeLeft(in.beam_type);
  beam.right_free = FreeRight(in.beam_type);

  for (const CombinationResult& c : combined.combinations) {
    beam.diagram = ExactDiagram(run_input, c.combination.factors, u);
    beam.p = c.axial_force.value_or(0.0) * u.force_to_kip;
    Aisc360Combination checked;
    checked.name = c.combination.name;
    checked.beam = aisc360::CheckBeamSpan(section, beam);
    if (!checked.beam.outcome.ok()) return refuse(checked.beam.outcome.message());
    const bool major = beam.axis == aisc360::Axis::kMajor;
    for (const aisc360::BeamSegment& seg : checked.beam.segments) {
      const aisc360::MemberCheck& m = seg.check;
      const aisc360::FlexureResult& f = major ? m.flexure : m.minor_flexure;
      const aisc360::ShearResult& v = major ? m.shear : m.minor_shear;
      Aisc360Segment s;
      s.x0 = seg.x_start / u.length_to_in;
      s.x1 = seg.x_end / u.length_to_in;
      s.lb = seg.lb / u.length_to_in;
      s.cb = seg.cb;
      s.limit_state = f.limit_state;
      s.moment_required = seg.m_max * u.kin_to_shown;
      s.moment_available = m.Available(f) * u.kin_to_shown;
      s.shear_required = seg.v_max * u.kip_to_shown;
      s.shear_available = v.strength.Available(method) * u.kip_to_shown;
      s.axial_required = beam.p * u.kip_to_shown;
      s.axial_available = m.AxialAvailable() * u.kip_to_shown;
      s.ratio = m.ratio;
      s.governing = m.governing;
      s.equations = EquationsOf(m);
      checked.segments.push_back(std::move(s));
    }
    checked.governing_segment = static_cast<std::size_t>(checked.beam.governing);
    checked.ratio = checked.beam.ratio;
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
std::string RatioText(double v) {
  return std::isfinite(v) ? FormatNumber(v, "0.000") : "no capacity";
}

// The most segments of one combination the summary lists one by one.
constexpr std::size_t kListedSegments = 12;

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace

std::vector<std::string> Aisc360SummaryLines(const Aisc360SpanCheck& c) {
  const UnitScale u = ScaleFor(c.units);
  std::vector<std::string> lines;
  // An SI job reads its yield stress in MPa, with the ksi the check works in.
  const std::string fy = c.units == UnitSystem::kSi
                             ? Figure(c.fy * kKpaPerKsi / 1000) + " MPa (" + Figure(c.fy) + " ksi)"
                             : Figure(c.fy) + " ksi";
  lines.push_back(std::string(SteelCheckName(c.check)) + ": " + c.designation + ", Fy = " + fy +
                  ", " + (c.weak_axis ? "minor" : "major") + " axis");
  for (const std::string& note : c.notes) lines.push_back(note);
  const char* available = c.check == SteelCheck::kAisc360Lrfd ? "phi Mn" : "Mn/Omega";
  const char* shear_available = c.check == SteelCheck::kAisc360Lrfd ? "phi Vn" : "Vn/Omega";
  for (std::size_t i = 0; i < c.combinations.size(); ++i) {
    const Aisc360Combination& comb = c.combinations[i];
    lines.push_back("");
    lines.push_back(comb.name + (i == c.governing ? " (governs)" : ""));
    // A span of many short segments lists only the one that governs.
    const bool every = comb.segments.size() <= kListedSegments;
    if (!every) {
      lines.push_back(std::to_string(comb.segments.size()) +
                      " unbraced segments; the governing one:");
    }
    for (std::size_t k = 0; k < comb.segments.size(); ++k) {
      if (!every && k != comb.governing_segment) continue;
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
      lines.push_back("  ratio " + RatioText(s.ratio) + " (" + s.governing +
                      (s.equations.empty() ? "" : ", " + Joined(s.equations)) + ")" +
                      (s.ratio > 1 ? " - fails" : " - passes"));
    }
  }
  if (!c.combinations.empty()) {
    const Aisc360Combination& g = c.governing_combination();
    lines.push_back("");
    lines.push_back("GOVERNING: " + g.name + ", segment " +
                    std::to_string(g.governing_segment + 1) + ", ratio " + RatioText(c.ratio) +
                    (c.ratio > 1 ? " - the member fails" : " - the member passes"));
    for (const std::string& line : aisc360::SummaryLines(g.beam, c.units)) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Aisc360CalculationLines(const Aisc360SpanCheck& c) {
  if (c.combinations.empty()) return {};
  const Aisc360Combination& g = c.governing_combination();
  std::vector<std::string> lines = {"Governing load combination: " + g.name};
  for (const std::string& note : c.notes) lines.push_back(note);
  for (const std::string& line : aisc360::BeamCalculationLines(g.beam, c.units))
    lines.push_back(line);
  return lines;
}

}  // namespace trellis::single_span
