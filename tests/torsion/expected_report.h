#pragma once
// The stored copies of the torsion report the tests compare with.

#include <fstream>
#include <sstream>
#include <string>

namespace trellis::torsion::testing {

// The whole of a file; empty when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The stored copy tests/data/torsion/`name`.
inline std::string ExpectedReport(const std::string& name) {
  return ReadWholeFile(std::string(TRELLIS_TEST_DATA_DIR) + "/torsion/" + name);
}

}  // namespace trellis::torsion::testing
