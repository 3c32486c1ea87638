#include "cli/commands.h"

#include <ostream>

namespace trellis::cli {

void AddCodeCheckCommand(CLI::App& app, Context& ctx) {
  auto* cmd = app.add_subcommand("code-check", "(not built yet)");
  cmd->callback([&ctx] {
    ctx.err << "This command is not built yet.\n";
    ctx.exit_code = 1;
  });
}

}  // namespace trellis::cli
