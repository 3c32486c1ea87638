// trellis-cli section, run as a shell user runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/cli_run.h"
#include "support/temp_dir.h"

namespace {

using trellis::testing::RunCli;

TEST(SectionCli, ListsAsTheWindowListsAndGivesFullPrecisionInJson) {
  auto r = RunCli("section 10 d=10 d1=8 b=6 b1=4 t=1 t1=1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "d(in) = 10.\nd1(in) = 8.\nb(in) =6.\nb1(in) = 4.\nt(in) = 1.\nt1(in) = 1.\n"
            "A(in^2) = 10.\nIx(in^4) = 195.23\nSx(in^3) (top) = 47.62\n"
            "Sx(in^3) (bottom) = 33.09\nRx(in) = 4.42\nZx(in^3) = 36.83\nC(in) (top) = 4.1\n"
            "C(in) (bottom) = 5.9\n");

  r = RunCli("section 4 d=4 b=2 --si --json");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["shape"], 4);
  EXPECT_EQ(j["title"], "RECTANGLE, Bending about CG");
  EXPECT_EQ(j["lines"][1], "b(cm) =2.");
  EXPECT_EQ(j["member_type"], "PLT");
  EXPECT_DOUBLE_EQ(j["values"]["Ix"].get<double>(), 2 * 64 / 12.0);
  EXPECT_DOUBLE_EQ(j["values"]["Rx"].get<double>(), 0.288675 * 4);
  EXPECT_EQ(j["values"]["d"], 4);
  EXPECT_FALSE(j["values"].contains("I1"));

  // What a shape derives from its inputs is among its values; the pipe is type "P".
  r = RunCli("section 20 t=2 --json");
  EXPECT_NEAR(nlohmann::json::parse(r.out)["values"]["a"].get<double>(), 0.70711, 1e-5);
  r = RunCli("section 24 n=6 R=2 R1=1.732051 --json");
  EXPECT_NEAR(nlohmann::json::parse(r.out)["values"]["a"].get<double>(), 2, 1e-5);
  r = RunCli("section 15 d=4 d1=2 --json");
  EXPECT_EQ(nlohmann::json::parse(r.out)["member_type"], "P");
  // A name left out reads as an empty box.
  r = RunCli("section 24 n=6 a=2");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("R(in) = 2.\n"), std::string::npos);
}

TEST(SectionCli, RefusalsFailuresAndUsage) {
  const std::string svg = trellis::testing::TestFile("section_cli_test.svg");
  std::filesystem::remove(svg);

  auto r = RunCli("section 11 d=3 b=0 --svg '" + svg + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "YOU NEED A 'd' OR 'b' DIMENSION\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(std::filesystem::exists(svg));

  r = RunCli("section 8 d=4 d1=4 b=3 b1=3 --json --svg '" + svg + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Division by zero\nDivision by zero\n");
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_TRUE(j["values"]["Rx"].is_null());
  EXPECT_TRUE(j["values"]["Ry"].is_null());
  EXPECT_EQ(j["values"]["A"], 0);
  EXPECT_EQ(j["lines"].size(), 13u);
  EXPECT_FALSE(std::filesystem::exists(svg));

  for (const std::string args : {"section 4 t=3", "section 4", "section 4 d", "section 0 d=1",
                                 "section 4 d=1 d=2", "section"}) {
    SCOPED_TRACE(args);
    r = RunCli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_NE(RunCli("section 10 x=1").err.find("d, d1, b, b1, t, t1"), std::string::npos);

  r = RunCli("section 2 d=1 --svg '" + svg + "'");
  EXPECT_EQ(r.status, 0);
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find(">d</text>"), std::string::npos);
}

}  // namespace
