// Runs the built batch tool on small job files and checks what it prints and how it exits.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/cli_run.h"
#include "single_span/analysis.h"
#include "single_span/input_file.h"
#include "single_span/json_job.h"
#include "support/temp_dir.h"

namespace trellis::single_span {
namespace {

using trellis::testing::CliRun;
using trellis::testing::RunCli;

std::string Fixture(const std::string& name) {
  return std::string(TRELLIS_TEST_DATA_DIR) + "/single_span_cli/" + name;
}

TEST(SingleSpanCli, JsonCarriesTheWholeRunAtFullPrecision) {
  const std::string path = Fixture("simple_beam_us.txt");
  const CliRun run = RunCli("single-span --json '" + path + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);

  // Simple beam, L = 10 ft, P = 1000 lb at midspan, I = 100 in^4: PL/4 and PL^3/48EI.
  EXPECT_EQ(j["unit_system"], 0);
  EXPECT_EQ(j["beam_type"], 1);
  EXPECT_EQ(j["stations"], 500);
  EXPECT_EQ(j["splits"], 100);
  EXPECT_NEAR(j["R1"].get<double>(), 500, 1e-9);
  EXPECT_NEAR(j["R2"].get<double>(), 500, 1e-9);
  EXPECT_NEAR(j["max_moment"].get<double>(), 2500, 1e-9);
  EXPECT_NEAR(j["max_shear"].get<double>(), 500, 1e-9);
  const double ei = 29e6 * 144 * 100 / 20736.0;
  EXPECT_NEAR(j["max_deflection"].get<double>(), 1000.0 * 1000 / (48 * ei) * 12, 1e-12);
  EXPECT_EQ(j["axial_load"].get<double>(), -2500);
  EXPECT_TRUE(j["messages"].empty());
  for (const char* key : {"x", "shear", "moment", "deflection", "rotation"})
    EXPECT_EQ(j[key].size(), 501u) << key;

  // The same job run in-process gives bit-identical numbers.
  const JobLoadResult loaded = LoadSingleSpanJob(path, UnitSystem::kUs);
  ASSERT_TRUE(loaded.outcome.ok()) << loaded.outcome.message();
  const PreparedAnalysis prepared = PrepareAnalysis(loaded.job);
  ASSERT_TRUE(prepared.outcome.ok());
  const AnalysisResult r = RunAnalysis(prepared.input);
  EXPECT_EQ(j["deflection"].get<std::vector<double>>(), r.deflection);
  EXPECT_EQ(j["rotation"].get<std::vector<double>>(), r.rotation);
  EXPECT_EQ(j["moment"].get<std::vector<double>>(), r.moment);
  EXPECT_EQ(j["max_deflection"].get<double>(), r.max_deflection);
}

TEST(SingleSpanCli, OptionsAndUnitSystemOfTheFile) {
  // An SI job runs whatever the settings say. Propped cantilever, w = 3000 N/m over L = 4 m,
  // prop settling 0.5 cm: R_B = 3wL/8 - 3EI delta/L^3.
  const CliRun si = RunCli("single-span --json --stations 100 --splits 400 '" +
                           Fixture("propped_cantilever_si.txt") + "'");
  ASSERT_EQ(si.status, 0) << si.err;
  const nlohmann::json j = nlohmann::json::parse(si.out);
  EXPECT_EQ(j["unit_system"], 1);
  EXPECT_EQ(j["beam_type"], 2);
  EXPECT_EQ(j["stations"], 100);
  EXPECT_EQ(j["splits"], 400);
  EXPECT_EQ(j["x"].size(), 101u);
  EXPECT_TRUE(j["axial_load"].is_null());
  const double ei = 199900000.0 * 1000 * 5000e-8, rb = 3 * 3000 * 4 / 8.0 - 3 * ei * 0.005 / 64;
  EXPECT_NEAR(j["R2"].get<double>(), rb, 1e-3 * rb);
  EXPECT_NEAR(j["deflection"].back().get<double>(), 0.5, 1e-12);

  // Text output: the window's captions and formats.
  const CliRun text = RunCli("single-span '" + Fixture("simple_beam_us.txt") + "'");
  ASSERT_EQ(text.status, 0) << text.err;
  std::istringstream lines(text.out);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  const std::vector<std::string> want = {
      "R1(lbs)               500.00",  "R2(lbs)               500.00",
      "Max. Moment(ft-lbs)   2500.00", "Max. Shear(lbs)       500.00",
      "Max. Def.(in)         0.0124",  "Ax. Ld.(lbs)          -2500.00"};
  EXPECT_EQ(got, want);

  // A message the window shows after a successful run.
  const std::string pinned =
      "SINCE BOTH SUPPORTS ARE PINNED, THE PROGRAM IGNORED YOUR SUPPORT DISPLACEMENT LOADS !";
  const CliRun disp =
      RunCli("single-span --json '" + Fixture("pinned_with_displacement.txt") + "'");
  ASSERT_EQ(disp.status, 0) << disp.err;
  EXPECT_EQ(nlohmann::json::parse(disp.out)["messages"], nlohmann::json::array({pinned}));
  const CliRun disp_text = RunCli("single-span '" + Fixture("pinned_with_displacement.txt") + "'");
  EXPECT_EQ(disp_text.err, pinned + "\n");
}

// "extremes": the largest and smallest shear, moment and deflection with their positions (ft or m
// from the left end, deflection downward), where they truly are whatever the station count. A
// level load of 2000 N/m over a 6 m simple beam (E 1.999e8 kPa, I 5000 cm^4): wL/2 at the supports,
// wL^2/8 and 5wL^4/(384EI) at 3 m.
TEST(SingleSpanCli, JsonExtremesStandWhereTheValuesTrulyAre) {
  const std::string job =
      std::string(TRELLIS_TEST_DATA_DIR) + "/single_span/golden/si_level_axial.ssb";
  const double w = 2000, l = 6, ei = 1.999e8 * 1000 * 5000e-8;
  struct Expect {
    const char* quantity;
    const char* end;
    double value, x;
  } expected[] = {
      {"shear", "max", w * l / 2, 0},
      {"shear", "min", -w * l / 2, l},
      {"moment", "max", w * l * l / 8, l / 2},
      {"moment", "min", 0, 0},
      {"deflection", "max", 5 * w * l * l * l * l / (384 * ei) * 100, l / 2},
      {"deflection", "min", 0, 0},
  };
  for (const char* accuracy : {"", "--stations 7 --splits 1", "--stations 333 --splits 5"}) {
    SCOPED_TRACE(accuracy);
    const CliRun run = RunCli("single-span --json " + std::string(accuracy) + " '" + job + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    ASSERT_TRUE(j.contains("extremes"));
    for (const Expect& e : expected) {
      const nlohmann::json& at = j["extremes"][e.quantity][e.end];
      const double scale = std::fabs(expected[e.quantity[0] == 's'   ? 0
                                              : e.quantity[0] == 'm' ? 2
                                                                     : 4]
                                         .value);
      EXPECT_NEAR(at["value"].get<double>(), e.value, 1e-9 * scale) << e.quantity << " " << e.end;
      EXPECT_NEAR(at["x"].get<double>(), e.x, 1e-9 * l) << e.quantity << " " << e.end;
    }
  }
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The example job of the README: P = 5000 lb (L) at 6 ft and 400 lb/ft (D) from 8 ft over 10 ft
// of a 20 ft simple beam, one combination of its own. By statics R1 = 5000 x 14/20 = 3500 (L) and
// 4000 x 7/20 = 1400 (D), R2 = 1500 (L) and 2600 (D).
TEST(SingleSpanCli, JsonJobGivesCasesCombinationsAndTheEnvelope) {
  const std::string path = testing::TestFile("example.ssj");
  WriteText(
      path,
      R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20, "E": 29000000, "I": 204,
 "left": "pinned", "right": "pinned",
 "loads": [{"kind": "point", "P": 5000, "a": 6, "case": "L"},
           {"kind": "uniform", "w": 400, "a": 8, "b": 10, "case": "D"}],
 "combinations": [{"name": "D + L", "factors": {"D": 1.0, "L": 1.0}},
                  {"name": "D + S", "factors": {"D": 1.0, "S": 1.0}},
                  {"name": "0.6D", "factors": {"D": 0.6}}]})");
  const CliRun run = RunCli("single-span --json '" + path + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  // Today's keys: the loads as entered.
  EXPECT_NEAR(j["R1"].get<double>(), 4900, 1e-9);
  EXPECT_NEAR(j["cases"]["L"]["R1"].get<double>(), 3500, 1e-9);
  EXPECT_NEAR(j["cases"]["D"]["R2"].get<double>(), 2600, 1e-9);
  // "D + S" names a case without loads: skipped with a note.
  ASSERT_EQ(j["combinations"].size(), 2u);
  EXPECT_EQ(j["combinations"][0]["name"], "D + L");
  EXPECT_EQ(j["combinations"][0]["factors"], nlohmann::json({{"D", 1.0}, {"L", 1.0}}));
  EXPECT_NEAR(j["combinations"][0]["reactions"]["R2"].get<double>(), 4100, 1e-9);
  EXPECT_NEAR(j["combinations"][1]["reactions"]["R1"].get<double>(), 0.6 * 1400, 1e-9);
  EXPECT_NEAR(j["combinations"][0]["extremes"]["moment"]["max"]["value"].get<double>(),
              j["extremes"]["moment"]["max"]["value"].get<double>(), 1e-9);
  ASSERT_EQ(j["messages"].size(), 1u);
  EXPECT_NE(j["messages"][0].get<std::string>().find("D + S"), std::string::npos);

  const nlohmann::json& env = j["envelope"];
  for (const char* key : {"x", "shear_max", "shear_min", "moment_max", "moment_min",
                          "deflection_max", "deflection_min", "moment_max_by", "moment_min_by"})
    EXPECT_EQ(env[key].size(), 501u) << key;
  // Every load acts downward, so D + L is the largest everywhere and 0.6D the smallest.
  for (std::size_t k = 1; k + 1 < 501; ++k) {
    EXPECT_NEAR(env["moment_max"][k].get<double>(), j["moment"][k].get<double>(), 1e-9) << k;
    EXPECT_EQ(env["moment_max_by"][k], "D + L") << k;
    EXPECT_EQ(env["moment_min_by"][k], "0.6D") << k;
  }
  EXPECT_NEAR(env["reactions_max"]["R1"].get<double>(), 4900, 1e-9);
  EXPECT_NEAR(env["reactions_min"]["R2"].get<double>(), 0.6 * 2600, 1e-9);
  EXPECT_TRUE(j["deflection_limits"]["live"].contains("ratio"));
  EXPECT_EQ(j["deflection_limits"]["live"]["limit"], "L/360");
}

// An old job (all D) and the same job as JSON with "combinations": "none" give the same JSON and
// the same text.
TEST(SingleSpanCli, AnOldJobAndItsJsonFormPrintTheSame) {
  for (const char* name : {"simple_beam_us.txt", "propped_cantilever_si.txt"}) {
    SCOPED_TRACE(name);
    const JobLoadResult loaded = LoadSingleSpanJob(Fixture(name), std::nullopt);
    ASSERT_TRUE(loaded.outcome.ok()) << loaded.outcome.message();
    const std::string json_path = testing::TestFile(std::string(name) + ".ssj");
    WriteText(json_path, SingleSpanJobJson(loaded.job));
    for (const char* option : {"--json ", ""}) {
      const CliRun old_run =
          RunCli("single-span " + std::string(option) + "'" + Fixture(name) + "'");
      const CliRun json_run = RunCli("single-span " + std::string(option) + "'" + json_path + "'");
      ASSERT_EQ(old_run.status, 0) << old_run.err;
      EXPECT_EQ(json_run.status, 0) << json_run.err;
      EXPECT_EQ(json_run.out, old_run.out);
      EXPECT_EQ(json_run.err, old_run.err);
    }
  }
}

// --code-check of a job with combinations: the lines of the governing combination and its name;
// JSON names it and lists each combination's largest ratio. The strength set is refused.
TEST(SingleSpanCli, CodeCheckPerCombinationNamesTheGoverningOne) {
  const std::string job = [](const std::string& set) {
    return R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20, "E": 29000000, "I": 204,
 "left": "pinned", "right": "pinned", "unbraced_length": 5,
 "section": {"member_type": "W", "bf": 6.49, "d": 12.22, "tf": 0.38, "tw": 0.23, "A": 7.65,
             "Sx": 33.4, "Sy": 5.34, "ry": 1.51, "rx": 5.17, "Fy": 36, "K": 1, "Av": 2.81},
 "loads": [{"kind": "point", "P": 4000, "a": 10, "case": "D"},
           {"kind": "point", "P": 6000, "a": 10, "case": "L"}],
 "combinations": ")" +
           set + R"("})";
  }("ASCE7-16 ASD");
  const std::string path = testing::TestFile("combined_check.ssj");
  WriteText(path, job);
  const CliRun text = RunCli("single-span --code-check '" + path + "'");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("BENDING STRESS = 17.96 ksi\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nGOVERNING LOAD COMBINATION: D + L\n"), std::string::npos) << text.out;

  const CliRun json = RunCli("single-span --json --code-check '" + path + "'");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["code_check_combination"], "D + L");
  EXPECT_EQ(j["code_check"].back(), "GOVERNING LOAD COMBINATION: D + L");
  ASSERT_EQ(j["code_check_ratios"].size(), j["combinations"].size());
  for (std::size_t i = 0; i < j["combinations"].size(); ++i) {
    EXPECT_EQ(j["code_check_ratios"][i]["name"], j["combinations"][i]["name"]);
    EXPECT_LE(j["code_check_ratios"][i]["ratio"].get<double>(),
              17.96 / 23.76 + 1e-3);  // none above the governing one
  }

  std::string strength = job;
  strength.replace(strength.find("ASCE7-16 ASD"), 12, "ASCE7-16 LRFD");
  WriteText(path, strength);
  const CliRun refused = RunCli("single-span --code-check '" + path + "'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.out.empty()) << refused.out;
  EXPECT_NE(refused.err.find("allowable-stress check"), std::string::npos) << refused.err;
}

// --code-check of an AISC 360-16 job, Example F.1-1A (W18X50, 35 ft, continuously braced, wD =
// 450 and wL = 750 lb/ft): the text gives the summary and the calculation; JSON the member-check
// keys of each combination's governing segment (Mn = 421, phi Mn = 379 kip-ft) and the segments.
TEST(SingleSpanCli, Aisc360CheckGivesTheMemberCheckKeysPerCombination) {
  const std::string job =
      R"({"trellis": "single-span", "version": 1, "units": "US", "length": 35, "E": 29000000, "I": 800,
 "left": "pinned", "right": "pinned", "unbraced_length": 0, "check": "AISC 360-16 LRFD",
 "section": {"name": "W18X50", "Fy": 50},
 "loads": [{"kind": "uniform", "w": 450, "a": 0, "b": 35, "case": "D"},
           {"kind": "uniform", "w": 750, "a": 0, "b": 35, "case": "L"}],
 "combinations": "ASCE7-16 LRFD"})";
  const std::string path = testing::TestFile("f11a.ssj");
  WriteText(path, job);
  const CliRun text = RunCli("single-span --code-check '" + path + "'");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nGOVERNING: 1.2D + 1.6L, segment 1, ratio 0.703 - the member passes\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Mn = 420.8 kip-ft\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  phi Mn = 0.9 x 420.8 = 378.8 kip-ft\n"), std::string::npos);

  const CliRun run = RunCli("single-span --json --code-check '" + path + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  ASSERT_TRUE(j.contains("aisc360")) << run.out.substr(0, 400);
  const nlohmann::json& a = j["aisc360"];
  EXPECT_EQ(a["check"], "AISC 360-16 LRFD");
  EXPECT_EQ(a["designation"], "W18X50");
  EXPECT_EQ(a["governing_combination"], "1.2D + 1.6L");
  ASSERT_EQ(a["combinations"].size(), j["combinations"].size());
  for (const nlohmann::json& c : a["combinations"]) {
    SCOPED_TRACE(c["name"].get<std::string>());
    EXPECT_NEAR(c["flexure"]["Mn"].get<double>(), 421, 0.005 * 421);
    EXPECT_NEAR(c["flexure"]["available"].get<double>(), 379, 0.005 * 379);
    EXPECT_EQ(c["flexure"]["limit_state"], "yielding");
    EXPECT_EQ(c["flexure"]["Cb"], 1.0);
    EXPECT_TRUE(c["shear"].contains("Cv1"));
    EXPECT_TRUE(c["compression"].is_null());
    ASSERT_EQ(c["segments"].size(), 1u);
    EXPECT_EQ(c["segments"][0]["Lb"], 0.0);
    EXPECT_DOUBLE_EQ(c["ratio"].get<double>(), c["segments"][0]["ratio"].get<double>());
  }
  const nlohmann::json& governing = a["combinations"][1];
  EXPECT_EQ(governing["name"], "1.2D + 1.6L");
  EXPECT_NEAR(governing["segments"][0]["moment_required"].get<double>(), 1.74 * 35 * 35 / 8, 1e-6);
  EXPECT_DOUBLE_EQ(a["ratio"].get<double>(), governing["ratio"].get<double>());

  // Without a designation of the database: refused with the reason, nothing printed.
  std::string unnamed = job;
  unnamed.replace(unnamed.find("\"name\": \"W18X50\", "), 18, "");
  WriteText(path, unnamed);
  const CliRun refused = RunCli("single-span --code-check '" + path + "'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.out.empty()) << refused.out;
  EXPECT_NE(refused.err.find("shape browser"), std::string::npos) << refused.err;
}

TEST(SingleSpanCli, ARefusedJsonJobNamesTheKeyAndPrintsNothing) {
  const std::string path = testing::TestFile("refused.ssj");
  WriteText(
      path,
      R"({"trellis": "single-span", "version": 1, "units": "US", "length": 20, "E": 29000000, "I": 204,
 "left": "pinned", "right": "pinned", "loads": [{"kind": "point", "P": 5000, "a": 6, "case": "X"}]})");
  const CliRun run = RunCli("single-span --json '" + path + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("\"loads[0].case\""), std::string::npos) << run.err;
}

TEST(SingleSpanCli, RefusalsAndUsageErrors) {
  struct Case {
    std::string args;
    int status;
    std::string err_contains;
  };
  const std::vector<Case> cases = {
      {"single-span '" + Fixture("pinned_free.txt") + "'", 1,
       "YOUR SUPPORT CONDITION IS UNSTABLE !"},
      {"single-span --json '" + Fixture("no_stiffness.txt") + "'", 1,
       "YOU NEED A CONSTANT VALUE FOR L,E OR I !"},
      {"single-span '" + Fixture("not_a_job.txt") + "'", 1, kNotSingleSpanFileMessage},
      {"single-span '" + Fixture("no_such_file.txt") + "'", 1, "no_such_file.txt"},
      {"single-span", 2, "FILE"},
      {"single-span --stations 0 '" + Fixture("simple_beam_us.txt") + "'", 2, "--stations"},
      {"single-span --stations 99999999999 '" + Fixture("simple_beam_us.txt") + "'", 2, ""},
      {"single-span --splits -4 '" + Fixture("simple_beam_us.txt") + "'", 2, "--splits"},
      {"single-span --frobnicate '" + Fixture("simple_beam_us.txt") + "'", 2, "frobnicate"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err_contains), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;  // nothing half written
  }
  const CliRun help = RunCli("single-span --help");
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"--json", "--stations", "--splits", "--csv", "Exit status"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace trellis::single_span
