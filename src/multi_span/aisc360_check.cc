#include "multi_span/aisc360_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/numbers.h"

namespace trellis::multi_span {

namespace {

// The check works in kips and inches; SI jobs are converted on the way in.
constexpr double kNPerKip = 4448.2216152605;
constexpr double kMPerIn = 0.0254;
constexpr double kKpaPerKsi = 6894.757293168;

struct Units {
  bool si = false;
  double InchesOf(double length) const { return si ? length / kMPerIn : length * 12; }
  double LengthOf(double inches) const { return si ? inches * kMPerIn : inches / 12; }
  double KipInOf(double moment) const {
    return si ? moment / kNPerKip / kMPerIn : moment * 12 / 1000;
  }
  double KipsOf(double force) const { return si ? force / kNPerKip : force / 1000; }
  double KsiOf(double stress) const { return si ? stress / kKpaPerKsi : stress; }
};

// Which spans of each case are loaded: every span for an unpatterned case.
using Arrangement = std::vector<std::vector<int>>;

Arrangement ArrangementOf(const CombinedRun& run, const GoverningPattern& g, bool all) {
  const EnvelopeJob& job = run.input.job;
  Arrangement a(job.cases.size());
  for (std::size_t c = 0; c < job.cases.size(); ++c) {
    if (!job.cases[c].patterned) continue;
    if (!all && c < g.loaded_spans.size()) {
      a[c] = g.loaded_spans[c];
      continue;
    }
    for (int i = 1; i <= job.beam.n(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      const bool loaded = job.cases[c].uniform[at] != 0 || !job.cases[c].points[at].empty();
      if (loaded) a[c].push_back(i);
    }
  }
  return a;
}

Beam ArrangedBeam(const EnvelopeJob& job, const std::vector<double>& factors,
                  const Arrangement& on) {
  return FactoredBeam(job, factors, &on);
}

std::string SetRefusal(SteelCheck check, CombinationSet set) {
  if (check == SteelCheck::kAisc360Asd && set == CombinationSet::kAsceStrength) {
    return "The AISC 360-16 ASD check takes the ASCE 7-16 allowable stress design combinations "
           "(or a list of your own), not the strength design (LRFD) set. Choose another set, or "
           "the check AISC 360-16 LRFD.";
  }
  if (check == SteelCheck::kAisc360Lrfd && set == CombinationSet::kAsceAsd) {
    return "The AISC 360-16 LRFD check takes the ASCE 7-16 strength design combinations (or a "
           "list of your own), not the allowable stress design set. Choose another set, or the "
           "check AISC 360-16 ASD.";
  }
  return "";
}

}  // namespace

bool Aisc360Output::all_pass() const {
  if (!outcome.ok()) return false;
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].check.ratio > 1.0) return false;
  }
  return true;
}

Aisc360Output CheckAisc360(const Model& model, const CombinedRun& run,
                           const aisc360::SectionTable* table, const std::string& table_refusal) {
  Aisc360Output out;
  out.method = model.check;
  if (!IsAisc360(model.check)) {
    out.outcome = Outcome::Failed("The job's check is not AISC 360-16.");
    return out;
  }
  if (const std::string refused = SetRefusal(model.check, model.combinations.set);
      !refused.empty()) {
    out.outcome = Outcome::Failed(refused);
    return out;
  }
  if (!table) {
    out.outcome = Outcome::Failed(table_refusal);
    return out;
  }
  if (run.input.job.combinations.empty()) {
    out.outcome = Outcome::Failed("No combination of the job's set has loads to check.");
    return out;
  }
  const aisc360::DesignMethod method = model.check == SteelCheck::kAisc360Lrfd
                                           ? aisc360::DesignMethod::kLrfd
                                           : aisc360::DesignMethod::kAsd;
  if (model.check == SteelCheck::kAisc360Lrfd && model.combinations.set == CombinationSet::kNone) {
    out.notes.push_back(
        "No combinations chosen: the loads as entered were taken as already factored for LRFD.");
  }
  const Units units{model.unit_system == UnitSystem::kSi};
  const EnvelopeJob& job = run.input.job;
  const Beam& geometry = job.beam;
  const int n = geometry.n();
  const SettledEndMoments settled(geometry);
  out.spans.resize(static_cast<std::size_t>(n) + 1);
  double start = 0;
  for (int i = 1; i <= n; ++i) {
    const Span& span = model.span(i);
    const double length = geometry.spans[static_cast<std::size_t>(i)].length;
    const aisc360::SectionLookup look = aisc360::LookUpSection(*table, span.shape_name);
    if (!look.outcome.ok()) {
      out.outcome = Outcome::Failed("Span " + std::to_string(i) + ": " + look.outcome.message());
      out.spans.resize(static_cast<std::size_t>(i));
      return out;
    }
    aisc360::BeamCheckInput in;
    in.method = method;
    in.fy = units.KsiOf(span.yield);
    in.axis = span.axis == 1 ? aisc360::Axis::kMinor : aisc360::Axis::kMajor;
    in.length = units.InchesOf(length);
    in.lb = units.InchesOf(span.unbraced_length);
    in.left_free = i == 1 && geometry.left == EndSupport::kNone;
    in.right_free = i == n && geometry.right == EndSupport::kNone;

    SpanAisc360& best = out.spans[static_cast<std::size_t>(i)];
    bool have = false;
    for (std::size_t ci = 0; ci < job.combinations.size(); ++ci) {
      const SpanDemand& d = run.demand[ci][static_cast<std::size_t>(i)];
      const GoverningPattern* patterns[3] = {&d.sagging, &d.hogging, &d.shear_pattern};
      std::vector<Arrangement> tried;
      for (int p = 0; p <= 3; ++p) {
        const bool all = p == 3;
        GoverningPattern named = all ? GoverningPattern{} : *patterns[p];
        const Arrangement a = ArrangementOf(run, named, all);
        if (std::find(tried.begin(), tried.end(), a) != tried.end()) continue;
        tried.push_back(a);
        const auto analysis = std::make_shared<const Analysis>(
            settled.solvable()
                ? Analysis(ArrangedBeam(job, job.combinations[ci].factors, a), 1, job.units,
                           settled)
                : Analysis(ArrangedBeam(job, job.combinations[ci].factors, a), 1, job.units));
        const double x0 = start;
        const double last = length * (1 - 1e-12);
        in.diagram.moment = [analysis, x0, units](double x_in) {
          return units.KipInOf(analysis->MomentAt(x0 + units.LengthOf(x_in)));
        };
        in.diagram.shear = [analysis, x0, last, units](double x_in) {
          return units.KipsOf(analysis->ShearAt(x0 + std::min(units.LengthOf(x_in), last)));
        };
        in.diagram.breakpoints.clear();
        for (const PointLoad& pl : analysis->beam().spans[static_cast<std::size_t>(i)].loads) {
          in.diagram.breakpoints.push_back(units.InchesOf(pl.x));
        }
        aisc360::BeamCheck c = aisc360::CheckBeamSpan(*look.section, in);
        ++best.arrangements;
        if (!c.outcome.ok()) {
          out.outcome = Outcome::Failed("Span " + std::to_string(i) + " (" + span.shape_name +
                                        "): " + c.outcome.message());
          out.spans.resize(static_cast<std::size_t>(i));
          return out;
        }
        if (!have || c.ratio > best.check.ratio) {
          have = true;
          best.check = std::move(c);
          GoverningPattern g;
          g.combination = static_cast<int>(ci);
          g.loaded_spans = a;
          best.governing = run.envelope->Describe(g);
        }
      }
    }
    start += length;
  }
  for (const std::string& note : out.notes) out.lines.push_back(note);
  for (int i = 1; i <= n; ++i) {
    const SpanAisc360& s = out.spans[static_cast<std::size_t>(i)];
    out.lines.push_back("");
    out.lines.push_back("SPAN NO. " + PlainNumber(i) + "   " + model.span(i).shape_name);
    out.lines.push_back("Governed by " + s.governing);
    for (const std::string& line : aisc360::SummaryLines(s.check, model.unit_system)) {
      out.lines.push_back(line);
    }
    out.lines.push_back(s.check.ratio <= 1.0 ? "Member passes (AISC 360-16)!"
                                             : "Member fails (AISC 360-16)!");
    out.calculation.push_back("SPAN NO. " + PlainNumber(i) + "   " + model.span(i).shape_name +
                              ", governed by " + s.governing);
    for (const std::string& line : aisc360::BeamCalculationLines(s.check, model.unit_system)) {
      out.calculation.push_back(line);
    }
    out.calculation.push_back("");
  }
  return out;
}

}  // namespace trellis::multi_span
