#include "cli/single_span_output.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "code_check/single_span_check.h"
#include "common/svg_canvas.h"
#include "common/text_file.h"
#include "single_span/diagrams.h"
#include "single_span/report.h"
#ifdef TRELLIS_CLI_PDF
#include "common/qt/pdf_output.h"
#endif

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
  }

  // Everything is made here and held; the files are written by Commit, once every step of the
  // command has succeeded, so that a later failure leaves the old files as they were.
  bool AfterRun(const SingleSpanRun& run, nlohmann::ordered_json* json, Context& ctx) override {
    files_.clear();
    messages_.clear();
    if (report_.empty() && svg_dir_.empty() && pdf_.empty()) return true;
    const single_span::SiStresses si = single_span::UpdateSiStresses({}, run.job, run.result);
    const single_span::ReportData data =
        single_span::MakeReportData(run.job, run.result, CodeCheckLines(run, ctx), si);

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
    if (!pdf_.empty() && !AddPdf(run, data, ctx)) return false;
    return true;
  }

  bool Commit(Context& ctx) override {
    for (const std::string& m : messages_) ctx.err << m << "\n";
    if (!svg_dir_.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(svg_dir_, ec);
      if (ec) {
        ctx.err << "Cannot make the folder " << svg_dir_ << ": " << ec.message() << "\n";
        return false;
      }
    }
    // One set: every target checked and every temporary written before the first is replaced.
    if (FileResult r = WriteFilesAtomic(files_); !r.ok) {
      ctx.err << r.error << "\n";
      return false;
    }
    return true;
  }

 private:
  // US jobs: the report lists the code check as "Run Code Check" would show it after the run.
  // A check that stops leaves the list empty, as the window's list would be; its messages go to
  // stderr when the outputs are written (with --code-check that add-on reports them instead).
  std::vector<std::string> CodeCheckLines(const SingleSpanRun& run, Context& ctx) {
    if (run.job.unit_system != UnitSystem::kUs) return {};
    const code_check::SingleSpanCheckResult c = code_check::RunSingleSpanCodeCheck(
        ctx.code_check, code_check::CheckInputFromJob(run.job, run.result.max_moment,
                                                      run.result.max_shear, run.result.ok));
    messages_ = c.messages;
    return c.completed ? c.lines : std::vector<std::string>{};
  }

  void AddSvgs(const SingleSpanRun& run) {
    for (auto [kind, file] : {std::pair{DiagramKind::kShear, "shear.svg"},
                              std::pair{DiagramKind::kMoment, "moment.svg"},
                              std::pair{DiagramKind::kDeflection, "deflection.svg"}}) {
      SvgCanvas canvas(kDiagramWidth, kDiagramHeight);
      single_span::DrawResultDiagram(canvas, run.result, kind, DiagramScale{});
      files_.emplace_back((std::filesystem::path(svg_dir_) / file).string(), canvas.Svg());
    }
    SvgCanvas beam(kBeamWidth, kBeamHeight);
    single_span::DrawBeamSystem(beam, run.prepared.input.length, run.job.left, run.job.right,
                                run.job.loads);
    files_.emplace_back((std::filesystem::path(svg_dir_) / "beam.svg").string(), beam.Svg());
  }

  bool AddPdf(const SingleSpanRun& run, const single_span::ReportData& data, Context& ctx) {
#ifdef TRELLIS_CLI_PDF
    std::string pdf;
    FileResult r = RenderPdf(
        [&](Printer& printer) {
          single_span::WriteResultsReport(printer, data);
          if (printer.Error().failed) return;
          printer.NewPage();
          single_span::PrintDiagramPage(printer, run.result, run.job, run.prepared.input.length);
          if (!printer.Error().failed) printer.EndDoc();
        },
        pdf);
    if (!r.ok) {
      ctx.err << pdf_ << ": " << r.error << "\n";
      return false;
    }
    files_.emplace_back(pdf_, std::move(pdf));
    return true;
#else
    (void)run;
    (void)data;
    ctx.err << "--pdf: this build has no PDF output (it was built without Qt).\n";
    return false;
#endif
  }

  std::string report_, svg_dir_, pdf_;
  std::vector<std::pair<std::string, std::string>> files_;  // path, content
  std::vector<std::string> messages_;
};

}  // namespace

std::unique_ptr<SingleSpanAddOn> MakeSingleSpanOutputAddOn() {
  return std::make_unique<SingleSpanOutput>();
}

}  // namespace trellis::cli
