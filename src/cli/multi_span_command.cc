#include "cli/commands.h"

#include <ostream>

namespace trellis::cli {

void AddMultiSpanCommand(CLI::App& app, Context& ctx) {
  auto* cmd = app.add_subcommand("multi-span", "(not built yet)");
  cmd->callback([&ctx] {
    ctx.err << "This command is not built yet.\n";
    ctx.exit_code = 1;
  });
}

}  // namespace trellis::cli
