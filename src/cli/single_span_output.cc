#include "cli/single_span_output.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/batch_prompter.h"
#include "common/pdf_output.h"
#include "common/svg_canvas.h"
#include "common/text_file.h"
#include "single_span/diagrams.h"
#include "single_span/report.h"

namespace trellis::cli {
namespace {

using single_span::DiagramKind;
using single_span::DiagramScale;

// Picture sizes as the window shows them: the diagrams wide and low, the beam at L by L/8.
constexpr int kDiagramWidth = 600, kDiagramHeight = 200;
constexpr int kBeamWidth = 800, kBeamHeight = 100;

class SingleSpanOutput : public SingleSpanAddOn {
 public:
  void AddOptions(CLI::App& command) override {
    command
        .add_option("--report", report_,
                    "write the results report as the window's text-file report to PATH "
                    "(\"-\" prints it after the results, or puts it in \"report\" with --json)")
        ->option_text("PATH");
    command
        .add_option("--svg", svg_dir_,
                    "write the screen pictures shear.svg, moment.svg, deflection.svg and "
                    "beam.svg into DIR (made if missing)")
        ->option_text("DIR");
    command
        .add_option("--pdf", pdf_,
                    "write the printed report and the diagram page to the PDF file PATH")
        ->option_text("PATH");
    command
        .add_option("--csv", csv_,
                    "write the station values (x, shear, moment, deflection, rotation) to the "
                    "CSV file PATH, a header line naming the units; with a combination set, the "
                    "envelope's largest and smallest shear, moment and deflection after them")
        ->option_text("PATH");
  }

  // Everything is made here and held; the files are written by Commit, once every step of the
  // command has succeeded, so that a later failure leaves the old files as they were.
  Outcome AfterRun(const SingleSpanRun& run, nlohmann::ordered_json* json, Context& ctx) override {
    files_.clear();
    messages_.clear();
    if (report_.empty() && svg_dir_.empty() && pdf_.empty() && csv_.empty()) return Outcome::Ok();
    if (!csv_.empty())
      files_.emplace_back(csv_, single_span::StationValuesCsv(run.result, run.job.unit_system,
                                                              run.document.combined()));
    if (report_.empty() && svg_dir_.empty() && pdf_.empty()) return Outcome::Ok();
    // The report prints what the window's would after "Run Code Check" (US) or "Max Stress (SI
    // units)" (SI), run on the same document. A check that stops leaves its block empty; its
    // messages go to stderr when the outputs are written (with --code-check that add-on reports
    // them instead).
    BatchPrompter kept;
    if (run.job.unit_system == UnitSystem::kUs) {
      (void)run.document.RunCodeCheck(kept);
      messages_ = kept.messages;
    } else {
      (void)run.document.ComputeSiStresses(kept);
    }
    const single_span::ReportData data = *run.document.report_data();

    if (!report_.empty()) {
      const std::string text = single_span::ResultsReportText(data);
      if (report_ == "-") {
        if (json)
          (*json)["report"] = text;
        else
          ctx.out << text;
      } else {
        files_.emplace_back(report_, text);
      }
    }
    if (!svg_dir_.empty()) AddSvgs(run);
    if (!pdf_.empty()) return AddPdf(run, data);
    return Outcome::Ok();
  }

  Outcome Commit(Context& ctx) override {
    for (const std::string& m : messages_) ctx.err << m << "\n";
    // One set: every target checked and every temporary written before the first is replaced,
    // and the folder of the pictures made for it removed again when it fails.
    std::vector<std::string> notes;
    const Outcome written = svg_dir_.empty() ? WriteFilesAtomic(files_, &notes)
                                             : WriteFilesIntoFolder(svg_dir_, files_, &notes);
    for (const std::string& note : notes) ctx.err << note << "\n";
    return written;
  }

 private:
  void AddSvgs(const SingleSpanRun& run) {
    for (auto [kind, file] : {std::pair{DiagramKind::kShear, "shear.svg"},
                              std::pair{DiagramKind::kMoment, "moment.svg"},
                              std::pair{DiagramKind::kDeflection, "deflection.svg"}}) {
      SvgCanvas canvas(kDiagramWidth, kDiagramHeight);
      single_span::DrawResultDiagram(canvas, run.result, kind, DiagramScale{},
                                     run.prepared.input.length, run.job.unit_system);
      files_.emplace_back((std::filesystem::path(svg_dir_) / file).string(), canvas.Svg());
    }
    SvgCanvas beam(kBeamWidth, kBeamHeight);
    single_span::DrawBeamSystem(beam, run.prepared.input.length, run.job.left, run.job.right,
                                run.job.loads);
    files_.emplace_back((std::filesystem::path(svg_dir_) / "beam.svg").string(), beam.Svg());
  }

  Outcome AddPdf(const SingleSpanRun& run, const single_span::ReportData& data) {
    std::string pdf;
    Outcome r = RenderPdf(
        [&](Printer& printer) {
          single_span::WriteResultsReport(printer, data);
          if (printer.Error().failed()) return;
          printer.NewPage();
          single_span::PrintDiagramPage(printer, run.result, run.job, run.prepared.input.length,
                                        run.document.combined());
          if (!printer.Error().failed()) printer.EndDoc();
        },
        pdf, run.job.unit_system);
    if (!r.ok()) return Outcome::Failed(pdf_ + ": " + r.message());
    files_.emplace_back(pdf_, std::move(pdf));
    return Outcome::Ok();
  }

  std::string report_, svg_dir_, pdf_, csv_;
  std::vector<std::pair<std::string, std::string>> files_;  // path, content
  std::vector<std::string> messages_;
};

}  // namespace

std::unique_ptr<SingleSpanAddOn> MakeSingleSpanOutputAddOn() {
  return std::make_unique<SingleSpanOutput>();
}

}  // namespace trellis::cli
