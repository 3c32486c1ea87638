#pragma once
// Each tool adds its sub-command to the batch tool here. A command's callback sets `exit_code`
// (0 success, 1 job refused, 2 usage error) and writes results to `out`, messages to `err`.

#include <CLI/CLI.hpp>
#include <iosfwd>

namespace trellis::cli {

struct Context {
  std::ostream& out;
  std::ostream& err;
  int exit_code = 0;
};

void AddSingleSpanCommand(CLI::App& app, Context& ctx);
void AddCodeCheckCommand(CLI::App& app, Context& ctx);
void AddMultiSpanCommand(CLI::App& app, Context& ctx);
void AddTorsionCommand(CLI::App& app, Context& ctx);

}  // namespace trellis::cli
