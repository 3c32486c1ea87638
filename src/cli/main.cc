// trellis-cli: runs saved beam jobs and the calculators from a shell.

#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Trellis Beam Design batch tool: runs saved jobs and calculators without a window."};
  app.require_subcommand(1);
  trellis::code_check::CodeCheck code_check;
  trellis::cli::Context ctx{std::cout, std::cerr, code_check};
  trellis::cli::AddSingleSpanCommand(app, ctx);
  trellis::cli::AddCodeCheckCommand(app, ctx);
  trellis::cli::AddMultiSpanCommand(app, ctx);
  trellis::cli::AddShapesCommand(app, ctx);
  trellis::cli::AddTorsionCommand(app, ctx);
  trellis::cli::AddSectionCommand(app, ctx);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return ctx.exit_code;
}
