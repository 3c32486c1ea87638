#pragma once
// The program's AISC 360-16 property table as the tests read it, read once, and a shape of it by
// designation (a designation missing from the table fails the test that asks for it).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "aisc360/section.h"

namespace trellis::aisc360::test_shapes {

inline const SectionTable& Table() {
  static const TableRead read =
      ReadSectionTable(std::string(TRELLIS_DATA_DIR) + "/" + kTableFileName);
  EXPECT_TRUE(read.outcome.ok()) << read.outcome.message();
  return read.table;
}

inline const Section& Shape(const std::string& designation) {
  const Section* s = Table().Find(designation);
  if (!s) throw std::runtime_error("no " + designation + " in the table");
  return *s;
}

}  // namespace trellis::aisc360::test_shapes
