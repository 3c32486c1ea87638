#pragma once
// Each tool adds its sub-command to the batch tool here. A command's callback sets `exit_code`
// (0 success, 1 job refused, 2 usage error) and writes results to `out`, messages to `err`.

#include <CLI/CLI.hpp>
#include <iosfwd>

#include "code_check/code_check.h"

namespace trellis::cli {

// `code_check` holds the allowable-stress tables of the command that runs (one command per
// invocation, so one set of tables per command, as the desktop program has one).
struct Context {
  std::ostream& out;
  std::ostream& err;
  code_check::CodeCheck& code_check;
  int exit_code = 0;
};

void AddSingleSpanCommand(CLI::App& app, Context& ctx);
void AddCodeCheckCommand(CLI::App& app, Context& ctx);
void AddMultiSpanCommand(CLI::App& app, Context& ctx);
void AddShapesCommand(CLI::App& app, Context& ctx);
void AddTorsionCommand(CLI::App& app, Context& ctx);
void AddSectionCommand(CLI::App& app, Context& ctx);

}  // namespace trellis::cli
