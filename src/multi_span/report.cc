#include "multi_span/report.h"

#include <cmath>

#include "common/numbers.h"
#include "common/page_break.h"
#include "common/report_sheet.h"
#include "common/text_printer.h"

namespace trellis::multi_span {
namespace {

// Texts that differ between the unit systems.
struct Words {
  const char* version;
  const char* inertia;
  const char* modulus;
  const char* length;
  const char* uniform_load;
  const char* point_load;
  const char* length_unit;
  const char* left_moment;
  const char* right_moment;
  const char* force_unit;
  const char* stress_title;
};

constexpr Words kUsWords = {
    "Trellis Beam Analysis Program, Ver. 3.6",
    "Moment of Inertia (in^4) = ",
    "Young's Modulus (psi) = ",
    "Span Length (ft) = ",
    "Uniform Load (lbs/ft) = ",
    "Point Load(lbf) # ",
    " ft",
    "Left End Moment(ft-lbs) = ",
    "Right End Moment(ft-lbs) =",
    " lbs",
    "Stress Output and Code Check",
};

constexpr Words kSiWords = {
    "Trellis Beam Analysis Program, Ver. 3.0",
    "Moment of Inertia (cm^4) = ",
    "Young's Modulus (KPa) = ",
    "Span Length (m) = ",
    "Uniform Load (N/m) = ",
    "Point Load(N) # ",
    " m",
    "Left End Moment(N-m) = ",
    "Right End Moment(N-m) =",
    " N",
    "Stress Output",
};

const char* LeftSupportText(EndSupport s) {
  switch (s) {
    case EndSupport::kFixed:
      return "Start of first span is fixed";
    case EndSupport::kPinned:
      return "Start of first span is pinned";
    case EndSupport::kNone:
      return "There is no support at start of first span";
  }
  return "";
}

const char* RightSupportText(EndSupport s) {
  switch (s) {
    case EndSupport::kFixed:
      return "End of last span is fixed";
    case EndSupport::kPinned:
      return "End of last span is pinned";
    case EndSupport::kNone:
      return "There is no support at end of last span";
  }
  return "";
}

std::string F2(double v) { return FormatNumber(v, "0.00"); }

std::string F4(double v) { return FormatNumber(v, "0.0000"); }

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

}  // namespace

std::vector<std::array<std::string, 3>> DeflectionLimitLines(const Model& model,
                                                             const CombinedRun& run) {
  const bool si = model.unit_system == UnitSystem::kSi;
  const char* len = si ? " m" : " ft";
  const auto limit = [&](const char* what, const DeflectionLimitCheck& c) {
    std::string text = std::string(what) + " L/" + Trimmed(PlainNumber(c.limit_n)) + " = " +
                       F4(c.allowed) + (si ? " cm" : " in");
    if (c.governing.empty()) return text + ": no such loads";
    return text + ", deflection " + F4(c.deflection) + (si ? " cm" : " in") + " at x = " +
           F2(c.x) + len + " by " + c.governing + ", ratio " + FormatNumber(c.ratio, "0.000") +
           (c.passes() ? ", passes" : ", fails");
  };
  std::vector<std::array<std::string, 3>> out;
  for (std::size_t i = 1; i < run.deflection_limits.size(); ++i) {
    const SpanDeflectionLimits& l = run.deflection_limits[i];
    const double length = l.live.length;
    out.push_back({"SPAN NO. " + PlainNumber(static_cast<int>(i)) +
                       (length > model.span(static_cast<int>(i)).length * 1.5
                            ? " (cantilever: limits on twice its length)"
                            : ""),
                   limit("Live load", l.live), limit("Total load", l.total)});
  }
  return out;
}

bool ReportsCombined(const Model& model, const CombinedRun& run) {
  bool beyond_dead = model.combinations.set != CombinationSet::kNone ||
                     !(model.deflection_limits == DeflectionLimits{});
  for (LoadCase c : run.input.cases) beyond_dead = beyond_dead || c != LoadCase::kD;
  return beyond_dead;
}

namespace {

// The cases and combinations of the run, the envelope and the deflection limits.
void PrintCombined(ReportSheet& sheet, const Model& model, const CombinedRun& run) {
  const bool si = model.unit_system == UnitSystem::kSi;
  const char* len = si ? " m" : " ft";
  const char* mom = si ? "(N-m) = " : "(ft-lbs) = ";
  const char* force = si ? "(N) = " : "(lbs) = ";
  const char* defl = si ? "(cm) = " : "(in) = ";
  const char* force_unit = si ? " N" : " lbs";
  const bool with_set = model.combinations.set != CombinationSet::kNone;
  const PatternEnvelope& env = *run.envelope;
  if (with_set) {
    sheet.Block(4);
    sheet.Line("");
    sheet.Line("LOAD COMBINATIONS");
    sheet.Line("");
    sheet.Line("Set: " + std::string(CombinationSetTitle(model.combinations.set)));
    std::string cases;
    for (LoadCase c : run.input.cases) cases += (cases.empty() ? "" : ", ") + std::string(LoadCaseName(c));
    sheet.Line("Cases with loads: " + (cases.empty() ? std::string("none") : cases));
    std::string patterned;
    for (LoadCase c : kAllLoadCases) {
      if (model.patterned[CaseIndex(c)]) {
        patterned += (patterned.empty() ? "" : ", ") + std::string(LoadCaseName(c));
      }
    }
    sheet.Line("Patterned (span by span): " + (patterned.empty() ? std::string("none") : patterned));
    sheet.Line("");
    // Each combination with every span loaded.
    const auto extreme = [&](const ExtremeValue& e) { return F2(e.value) + " at x = " + F2(e.x) + len; };
    for (std::size_t k = 0; k < env.combinations().size() && sheet.ok(); ++k) {
      const CombinationResults& c = env.combinations()[k];
      const int n = static_cast<int>(c.end_moment.size()) - 1;
      sheet.Block(4);
      sheet.Line("COMBINATION " + c.name + " (every span loaded)");
      for (int i = 1; i <= n && sheet.ok(); ++i) {
        sheet.Block(1);
        sheet.Line("Span " + PlainNumber(i) + " end moments" + mom + F2(c.end_moment[i][0]) +
                   ", " + F2(c.end_moment[i][1]));
      }
      for (std::size_t s = 1; s < c.reactions.size() && sheet.ok(); ++s) {
        sheet.Block(1);
        sheet.Line("Load on Support No. " + PlainNumber(static_cast<int>(s)) + " is " +
                   F2(c.reactions[s]) + force_unit);
      }
      if (k < run.combination_extremes.size()) {
        const DiagramExtremes& e = run.combination_extremes[k].beam;
        sheet.Block(3);
        sheet.Line(std::string("Max. Moment") + mom + extreme(e.moment.max) + "; Min. Moment" +
                   mom + extreme(e.moment.min));
        sheet.Line(std::string("Max. Shear") + force + extreme(e.shear.max) + "; Min. Shear" +
                   force + extreme(e.shear.min));
        sheet.Line(std::string("Max. Deflection") + defl + F4(e.deflection.max.value) + " at x = " +
                   F2(e.deflection.max.x) + len + "; Min. Deflection" + defl +
                   F4(e.deflection.min.value) + " at x = " + F2(e.deflection.min.x) + len);
      }
      sheet.Line("");
    }
    // The governing combinations of the beam with every span loaded.
    if (!run.combination_extremes.empty() && sheet.ok()) {
      struct Pick {
        const char* what;
        double value;
        double x;
        std::size_t by;
      };
      Pick picks[4] = {{"Largest positive moment", 0, 0, 0}, {"Largest negative moment", 0, 0, 0},
                       {"Largest positive shear", 0, 0, 0}, {"Largest negative shear", 0, 0, 0}};
      for (std::size_t k = 0; k < run.combination_extremes.size(); ++k) {
        const DiagramExtremes& e = run.combination_extremes[k].beam;
        const ExtremeValue* v[4] = {&e.moment.max, &e.moment.min, &e.shear.max, &e.shear.min};
        for (int p = 0; p < 4; ++p) {
          const bool largest = p % 2 == 0;
          if (k == 0 || (largest ? v[p]->value > picks[p].value : v[p]->value < picks[p].value)) {
            picks[p].value = v[p]->value;
            picks[p].x = v[p]->x;
            picks[p].by = k;
          }
        }
      }
      sheet.Block(6);
      sheet.Line("GOVERNING COMBINATIONS (every span loaded)");
      sheet.Line("");
      for (int p = 0; p < 4; ++p) {
        sheet.Line(std::string(picks[p].what) + (p < 2 ? mom : force) + F2(picks[p].value) +
                   " at x = " + F2(picks[p].x) + len + " by " +
                   env.combinations()[picks[p].by].name);
      }
      sheet.Line("");
    }
    // The envelope over every combination and pattern, span by span.
    sheet.Block(3);
    sheet.Line("ENVELOPE (every combination and pattern)");
    sheet.Line("");
    const auto governed = [&](const GovernedExtreme& e, bool deflection) {
      return (deflection ? F4(e.value) : F2(e.value)) + " at x = " + F2(e.x) + len + " by " + e.by;
    };
    for (std::size_t i = 1; i < run.span_envelope.size() && sheet.ok(); ++i) {
      const SpanEnvelopeExtremes& e = run.span_envelope[i];
      sheet.Block(8);
      sheet.Line("SPAN NO. " + PlainNumber(static_cast<int>(i)));
      sheet.Line(std::string("Max. Moment") + mom + governed(e.moment_max, false));
      sheet.Line(std::string("Min. Moment") + mom + governed(e.moment_min, false));
      sheet.Line(std::string("Max. Shear") + force + governed(e.shear_max, false));
      sheet.Line(std::string("Min. Shear") + force + governed(e.shear_min, false));
      sheet.Line(std::string("Max. Deflection") + defl + governed(e.deflection_max, true));
      sheet.Line(std::string("Min. Deflection") + defl + governed(e.deflection_min, true));
      sheet.Line("");
    }
    for (std::size_t s = 1; s < env.reactions_max().size() && sheet.ok(); ++s) {
      const int support = static_cast<int>(s);
      sheet.Block(1);
      sheet.Line("Support No. " + PlainNumber(support) + ": largest " +
                 F2(env.reactions_max()[s]) + force_unit + " by " +
                 env.Describe(env.ReactionPattern(support, true)) + "; smallest " +
                 F2(env.reactions_min()[s]) + force_unit + " by " +
                 env.Describe(env.ReactionPattern(support, false)));
    }
    sheet.Line("");
  }
  // The deflection limits of every span.
  if (sheet.ok() && run.deflection_limits.size() > 1) {
    sheet.Block(3);
    sheet.Line(kDeflectionLimitsHeading);
    sheet.Line("");
    for (const auto& lines : DeflectionLimitLines(model, run)) {
      if (!sheet.ok()) break;
      sheet.Block(3);
      for (const std::string& line : lines) sheet.Line(line);
    }
    sheet.Line("");
  }
  if (sheet.ok() && !run.notes().empty()) {
    sheet.Block(2);
    sheet.Line("NOTES");
    for (const std::string& note : run.notes()) {
      if (!sheet.ok()) break;
      sheet.Block(1);
      sheet.Line(note);
    }
    sheet.Line("");
  }
}

}  // namespace

ReportResults ReportResultsFrom(const AnalysisResults& analysis,
                                std::vector<std::string> stress_lines) {
  ReportResults r;
  for (std::size_t i = 1; i < analysis.end_moment.size(); ++i) {
    r.end_moments.push_back(analysis.end_moment[i]);
  }
  if (!analysis.reactions.empty()) {
    r.reactions.assign(analysis.reactions.begin() + 1, analysis.reactions.end());
  }
  r.stress_lines = std::move(stress_lines);
  return r;
}

ReportResults ReportResultsFrom(const JobResults& job, const StressOutput* stresses,
                                UnitSystem units) {
  ReportResults r =
      ReportResultsFrom(job.run(), stresses ? stresses->lines : std::vector<std::string>{});
  if (job.span_extremes.size() > 1) {
    r.span_extremes.assign(job.span_extremes.begin() + 1, job.span_extremes.end());
  }
  r.largest_deflection = job.largest_deflection;
  if (stresses && stresses->outcome.ok() && units == UnitSystem::kUs &&
      stresses->spans.size() > 1) {
    r.code_check.assign(stresses->spans.begin() + 1, stresses->spans.end());
  }
  return r;
}

Outcome PrintReport(Printer& printer, const Model& model, const ReportResults& results,
                    bool on_paper, bool end_document) {
  const bool si = model.unit_system == UnitSystem::kSi;
  const Words& w = si ? kSiWords : kUsWords;
  const int n = model.span_count;
  ReportSheet sheet(printer, model.heading, on_paper);

  sheet.Line("");
  sheet.Line("");
  for (const std::string& line : model.heading) sheet.Line(line);

  sheet.Line("");
  sheet.Line("OUTPUT OF MULTI-SPAN BEAM", true);
  sheet.Line(w.version, true);
  sheet.Line("");
  sheet.Line("INPUT VARIABLES");
  sheet.Line("");

  sheet.Line(LeftSupportText(model.left_end_support));
  sheet.Line(RightSupportText(model.right_end_support));
  sheet.Line("");

  for (int i = 1; i <= n && sheet.ok(); ++i) {
    const Span& s = model.span(i);
    sheet.Block(5);
    sheet.Line("SPAN NO. " + PlainNumber(i) + " " + s.shape_name);
    sheet.Line("");
    sheet.Line(w.inertia + F2(s.inertia));
    sheet.Line(w.modulus + FormatNumber(s.e, "0.00E+00"));
    sheet.Line(w.length + F2(s.length));
    sheet.Line(w.uniform_load + F2(s.uniform_load));
    sheet.Block(2);
    sheet.Line("");
    if (s.point_load_count <= 0) {
      sheet.Line("No point loads in span no. " + PlainNumber(i));
    } else {
      for (int j = 1; j <= s.point_load_count && j <= kMaxPointLoads; ++j) {
        sheet.Block(1);
        sheet.Line(w.point_load + PlainNumber(j) + " is" + F2(s.load_p[j]) + " located " +
                   F2(s.load_x[j]) + w.length_unit + " from left end of span.");
      }
    }
    sheet.Block(3);
    sheet.Line("");
    sheet.Line("OUTPUT RESULTS");
    sheet.Line("");
    const std::array<double, 2> m = static_cast<std::size_t>(i) <= results.end_moments.size()
                                        ? results.end_moments[i - 1]
                                        : std::array<double, 2>{0, 0};
    sheet.Line(w.left_moment + F2(m[0]));
    sheet.Line(w.right_moment + F2(m[1]));
    sheet.Line("");
  }

  sheet.Block(3);
  sheet.Line("");
  sheet.Line("SUPPORT REACTIONS");
  sheet.Line("");
  for (int k = 1; k <= n + 1 && sheet.ok(); ++k) {
    const double r =
        static_cast<std::size_t>(k) <= results.reactions.size() ? results.reactions[k - 1] : 0;
    sheet.Block(1);
    sheet.Line("Load on Support No. " + PlainNumber(k) + " is " + F2(r) + w.force_unit);
  }

  sheet.Block(3);
  sheet.Line("");
  sheet.Line(w.stress_title);
  sheet.Line("");
  for (const std::string& line : results.stress_lines) {
    if (!sheet.ok()) break;
    sheet.Block(1);
    sheet.Line(line);
  }

  // Added results: each span's extremes, the true largest deflection, the check's ratios.
  const char* len = si ? " m" : " ft";
  if (!results.span_extremes.empty()) {
    sheet.Block(3);
    sheet.Line("");
    sheet.Line("SPAN EXTREMES");
    sheet.Line("");
    const char* mom = si ? "(N-m) = " : "(ft-lbs) = ";
    const char* force = si ? "(N) = " : "(lbs) = ";
    const auto at = [&](const ExtremeValue& e, bool present) {
      return present ? F2(e.value) + " at x = " + F2(e.x) + len : std::string("none");
    };
    for (std::size_t i = 0; i < results.span_extremes.size() && sheet.ok(); ++i) {
      const DiagramExtremes& e = results.span_extremes[i];
      sheet.Block(6);
      sheet.Line("SPAN NO. " + PlainNumber(static_cast<int>(i) + 1));
      sheet.Line(std::string("Max. Positive Moment") + mom +
                 at(e.moment.max, e.moment.max.value > 0));
      sheet.Line(std::string("Max. Negative Moment") + mom +
                 at(e.moment.min, e.moment.min.value < 0));
      sheet.Line(std::string("Max. Positive Shear") + force +
                 at(e.shear.max, e.shear.max.value > 0));
      sheet.Line(std::string("Max. Negative Shear") + force +
                 at(e.shear.min, e.shear.min.value < 0));
      sheet.Line("");
    }
  }
  if (results.largest_deflection && sheet.ok()) {
    const LargestDeflection& d = *results.largest_deflection;
    sheet.Block(3);
    sheet.Line("MAXIMUM DEFLECTION");
    sheet.Line("");
    sheet.Line(std::string(si ? "Max. Deflection(cm) = " : "Max. Deflection(in) = ") +
               FormatNumber(d.value, "0.0000") + " at x = " + F2(d.x) + len + " in span no. " +
               PlainNumber(d.span) + " (positive downward)");
    sheet.Line("");
  }
  if (!results.code_check.empty() && sheet.ok()) {
    sheet.Block(3);
    sheet.Line("CODE CHECK RATIOS (actual / allowable)");
    sheet.Line("");
    const auto ratio = [](double actual, double allowable, const std::string& rule) {
      const double r = allowable > 0 ? std::fabs(actual) / allowable : 0;
      const std::string verdict = std::fabs(actual) <= allowable ? "passes" : "fails";
      return F2(std::fabs(actual)) + " / " + F2(allowable) + " = " +
             (allowable > 0 ? FormatNumber(r, "0.000") : std::string("no allowable")) + " PER " +
             rule + ", " + verdict;
    };
    for (std::size_t i = 0; i < results.code_check.size() && sheet.ok(); ++i) {
      const SpanStresses& c = results.code_check[i];
      sheet.Block(4);
      sheet.Line("SPAN NO. " + PlainNumber(static_cast<int>(i) + 1));
      sheet.Line("Shear: " + ratio(c.actual_shear, c.allowable_shear, c.shear_rule));
      sheet.Line("Bending: " + ratio(c.actual_bending, c.allowable_bending, c.bending_rule));
      sheet.Line("");
    }
  }
  if (results.combined && sheet.ok() && ReportsCombined(model, *results.combined)) {
    PrintCombined(sheet, model, *results.combined);
  }
  if (!results.calculation.empty() && sheet.ok()) {
    sheet.Block(3);
    sheet.Line("");
    sheet.Line("AISC 360-16 CALCULATION");
    sheet.Line("");
    for (const std::string& line : results.calculation) {
      if (!sheet.ok()) break;
      sheet.Block(1);
      sheet.Line(line);
    }
  }
  if (sheet.ok() && end_document) printer.EndDoc();
  return printer.Error();
}

std::vector<std::string> ReportLines(const Model& model, const ReportResults& results) {
  TextPrinter text;
  PrintReport(text, model, results, false);
  return text.Lines();
}

Outcome WriteReportFile(const std::string& path, const Model& model, const ReportResults& results) {
  TextPrinter text;
  Outcome error = PrintReport(text, model, results, false);
  if (error.failed()) return Outcome::Failed(error.message());
  return WriteFileAtomic(path, text.Text());
}

Outcome SaveReportCommand(const Model& model, const ReportResults& results, Prompter& prompter) {
  std::optional<std::string> path =
      prompter.SaveFileName("Save Report", kReportFilter, kReportDefaultName);
  if (!path || path->empty()) return Outcome::Cancelled();
  Outcome written;
  {
    BusyScope busy(prompter);
    written = WriteReportFile(*path, model, results);
  }
  if (written.failed()) prompter.Message(written.message());
  return written;
}

}  // namespace trellis::multi_span
