#pragma once
// The `single-span` command: runs a saved single-span job and prints its results.
//
// Other outputs (a code check, reports, pictures) join the command as add-ons: each adds its own
// options and gets the finished run. To add one, implement SingleSpanAddOn in your own file and
// append it in MakeSingleSpanAddOns() in single_span_command.cc.

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/outcome.h"
#include "single_span/analysis.h"
#include "single_span/document.h"
#include "single_span/types.h"

namespace trellis::cli {

// Everything a successful run produced, held by the document the window would hold. Add-ons run
// the document's own commands (the code check, the SI stresses) on it.
struct SingleSpanRun {
  std::string path;                           // the job file
  single_span::Document& document;            // the job and its run
  const single_span::SingleSpanJob& job;      // as loaded, with any --stations / --splits applied
  single_span::PreparedAnalysis prepared;     // span constants, unbraced length
  const single_span::AnalysisResult& result;  // its outcome is Ok
};

class SingleSpanAddOn {
 public:
  virtual ~SingleSpanAddOn() = default;
  // Adds the add-on's options to the command.
  virtual void AddOptions(CLI::App& command) = 0;
  // Called after every successful run, before anything is printed; an add-on whose options were
  // not given returns Ok and does nothing. With --json, `json` is the object about to be printed
  // (add members to it, print nothing); otherwise it is null and text written to ctx.out follows
  // the results. Failed ends the command with exit status 1 and nothing on stdout; the command
  // writes the reason (one or more lines) to stderr.
  virtual Outcome AfterRun(const SingleSpanRun& run, nlohmann::ordered_json* json,
                           Context& ctx) = 0;
  // Called when every add-on's AfterRun succeeded, before the results are printed: writes the
  // files the add-on prepared. Failed as for AfterRun.
  virtual Outcome Commit(Context& /*ctx*/) { return Outcome::Ok(); }
};

std::vector<std::unique_ptr<SingleSpanAddOn>> MakeSingleSpanAddOns();

// The results as the JSON object the command prints with --json.
nlohmann::ordered_json SingleSpanResultJson(const SingleSpanRun& run);

// The results as text: the result fields with their captions and formats.
std::string SingleSpanResultText(const SingleSpanRun& run);

}  // namespace trellis::cli
