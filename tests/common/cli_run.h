#pragma once
// Runs the built trellis-cli (TRELLIS_CLI) the way a shell user would, for the batch-tool tests.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace trellis::testing {

struct CliRun {
  int status = -1;  // exit status, -1 when the program did not exit normally
  std::string out, err;
};

// `args` is appended to the command line as it stands (the caller quotes what needs quoting).
// With `dir`, the program runs in that folder.
inline CliRun RunCli(const std::string& args, const std::string& dir = "") {
  const std::string err_path = TestFile("cli_stderr.txt");
  const std::string command = (dir.empty() ? std::string() : "cd '" + dir + "' && ") + "'" +
                              TRELLIS_CLI + "' " + args + " 2>'" + err_path + "'";
  CliRun r;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    r.out.append(buffer, got);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(err_path);
  std::stringstream ss;
  ss << err.rdbuf();
  r.err = ss.str();
  return r;
}

}  // namespace trellis::testing
