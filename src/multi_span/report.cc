#include "multi_span/report.h"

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

// Prints lines on paper or into the text file, stopping once the printer has failed.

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
