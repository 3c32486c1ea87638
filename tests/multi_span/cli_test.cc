// Runs the built trellis-cli on job files and checks what it prints and how it exits.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "multi_span/document.h"
#include "multi_span/input_file.h"
#include "multi_span/report.h"
#include "support/scripted_prompter.h"
#include "support/pdf_check.h"
#include "support/temp_dir.h"

namespace trellis::multi_span {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kData = std::string(TRELLIS_TEST_DATA_DIR) + "/multi_span/";

fs::path TempDir() {
  fs::path d = trellis::testing::TestDir() / "ms_cli";
  fs::create_directories(d);
  return d;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

CliRun RunCli(const std::vector<std::string>& args) {
  const fs::path err_file = TempDir() / "stderr.txt";
  std::string cmd = Quote(TRELLIS_CLI) + " multi-span";
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " 2>" + Quote(err_file.string());
  CliRun run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, pipe)) > 0;) run.out.append(buf, got);
  int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = Slurp(err_file);
  return run;
}

std::string SaveJob(const Model& m, const std::string& name) {
  const fs::path p = TempDir() / name;
  EXPECT_TRUE(SaveJobFile(p.string(), m).ok());
  return p.string();
}

// Two spans of length L, both far ends `support`, each span loaded by `w` or by `p` at midspan.
Model TwoSpans(EndSupport support, float length, float w, float p) {
  Model m = NewModel(UnitSystem::kUs, 2);
  m.left_end_support = support;
  m.right_end_support = support;
  for (int i = 1; i <= 2; ++i) {
    Span& s = m.span(i);
    s.length = length;
    s.unbraced_length = length;
    s.uniform_load = w;
    s.inertia = 200;
    if (p != 0) {
      s.point_load_count = 1;
      s.load_p[1] = p;
      s.load_x[1] = length / 2;
    }
  }
  return m;
}

void ExpectNear(const json& got, const std::vector<double>& want, double tol, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k].get<double>(), want[k], tol) << what << "[" << k << "]";
  }
}

TEST(MultiSpanCli, JsonMatchesTextbookContinuousBeams) {
  const double L = 12, w = 800, P = 5000;
  struct Case {
    const char* name;
    Model model;
    std::vector<double> moments;  // left, right of span 1, then of span 2
    std::vector<double> reactions;
  };
  const Case cases[] = {
      {"pinned, uniform load",
       TwoSpans(EndSupport::kPinned, L, w, 0),
       {0, w * L * L / 8, -w * L * L / 8, 0},
       {3 * w * L / 8, 1.25 * w * L, 3 * w * L / 8}},
      {"pinned, point loads at midspan",
       TwoSpans(EndSupport::kPinned, L, 0, P),
       {0, 3 * P * L / 16, -3 * P * L / 16, 0},
       {5 * P / 16, 11 * P / 8, 5 * P / 16}},
      {"fixed, uniform load",
       TwoSpans(EndSupport::kFixed, L, w, 0),
       {-w * L * L / 12, w * L * L / 12, -w * L * L / 12, w * L * L / 12},
       {w * L / 2, w * L, w * L / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliRun run = RunCli({SaveJob(c.model, "textbook.msb"), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    json j = json::parse(run.out);
    ASSERT_EQ(j["end_moments"].size(), 2u);
    ExpectNear({j["end_moments"][0][0], j["end_moments"][0][1], j["end_moments"][1][0],
                j["end_moments"][1][1]},
               c.moments, 1e-6, "end_moments");
    ExpectNear(j["reactions"], c.reactions, 1e-6, "reactions");
    EXPECT_EQ(j["spans"], 2);
    EXPECT_EQ(j["total_length"], 2 * L);
  }
}

TEST(MultiSpanCli, JsonCarriesTheDiagramsAndTheDeflectedShape) {
  // golden_us.msb: two spans of 10 ft, 1000 lb/ft on both, pinned far ends; I = 300 and 150 in^4.
  CliRun run =
      RunCli({kData + "golden_us.msb", "--json", "--deflection-at", "5", "--deflection-at", "15"});
  ASSERT_EQ(run.status, 0) << run.err;
  json j = json::parse(run.out);
  const double w = 1000, L = 10, E = 29e6;
  EXPECT_EQ(j["unit_system"], 0);
  EXPECT_EQ(j["left_support"], 2);
  EXPECT_EQ(j["right_support"], 2);
  EXPECT_EQ(j["integration_steps"], 8000);
  EXPECT_NEAR(j["max_moment"].get<double>(), w * L * L / 8, 1e-6);

  ASSERT_EQ(j["shear_breakpoints"].size(), 3u);
  const json& mid = j["shear_breakpoints"][1];
  EXPECT_DOUBLE_EQ(mid["x"].get<double>(), 10);
  EXPECT_NEAR(mid["left"].get<double>(), -5 * w * L / 8, 1e-6);
  EXPECT_NEAR(mid["right"].get<double>(), 5 * w * L / 8, 1e-6);

  ASSERT_EQ(j["moment_stations"].size(), 8001u);
  // M(x) = 3wLx/8 - wx^2/2 on span 1: x = 5 is station 2000, the support station 4000.
  EXPECT_NEAR(j["moment_stations"][2000].get<double>(), 3 * w * L * 5 / 8 - w * 25 / 2, 1e-6);
  EXPECT_NEAR(j["moment_stations"][4000].get<double>(), -w * L * L / 8, 1e-6);

  // Each span acts as a propped cantilever: midspan deflection w L^4 / (192 E I), in inches.
  ASSERT_EQ(j["deflection_at"].size(), 2u);
  const double wi = w / 12, li = L * 12;
  const double d1 = wi * std::pow(li, 4) / (192 * E * 300);
  const double d2 = wi * std::pow(li, 4) / (192 * E * 150);
  EXPECT_DOUBLE_EQ(j["deflection_at"][0]["x"].get<double>(), 5);
  EXPECT_NEAR(j["deflection_at"][0]["value"].get<double>(), d1, 1e-9 * d1);
  EXPECT_NEAR(j["deflection_at"][1]["value"].get<double>(), d2, 1e-9 * d2);

  ASSERT_EQ(j["deflection"].size(), 51u);
  ASSERT_EQ(j["rotation"].size(), 51u);
  EXPECT_EQ(j["deflection"][0], 0.0);
  // Sample k lies at k * 20 / 50 ft: samples 12.5 and 37.5 are the two midspans.
  EXPECT_NEAR(j["deflection"][25].get<double>(), 0, 1e-9);  // the middle support
  EXPECT_GT(j["deflection"][12].get<double>(), 0);
  EXPECT_GT(j["deflection"][37].get<double>(), j["deflection"][12].get<double>());

  // Samples every 0.01 ft, skipping those at and next to the supports.
  ExpectNear(j["span_max_shear"], {6240, 6230}, 1e-6, "span_max_shear");
  ExpectNear(j["span_max_moment"], {w * L * L / 8, w * L * L / 8}, 1e-6, "span_max_moment");
  EXPECT_TRUE(j["code_check"].empty());

  // The true extremes: the moment peaks at 3L/8 of each span (zero shear), 9/128 w L^2; the
  // shear jumps from -5wL/8 to +5wL/8 over the middle support; the weaker span 2 deflects most,
  // where its slope is 0: a propped cantilever's peak lies 0.4215 L from its pinned end.
  const json& ex = j["extremes"];
  EXPECT_NEAR(ex["moment"]["max"]["value"].get<double>(), 9.0 / 128 * w * L * L, 1e-6);
  EXPECT_NEAR(ex["moment"]["max"]["x"].get<double>(), 3 * L / 8, 1e-9);
  EXPECT_NEAR(ex["moment"]["min"]["value"].get<double>(), -w * L * L / 8, 1e-6);
  EXPECT_NEAR(ex["moment"]["min"]["x"].get<double>(), L, 1e-9);
  EXPECT_NEAR(ex["shear"]["max"]["value"].get<double>(), 5 * w * L / 8, 1e-6);
  EXPECT_NEAR(ex["shear"]["min"]["value"].get<double>(), -5 * w * L / 8, 1e-6);
  EXPECT_NEAR(ex["shear"]["min"]["x"].get<double>(), L, 1e-9);
  const double a_peak = (1 + std::sqrt(33.0)) / 16;  // root of the propped cantilever's slope
  const double peak = wi * std::pow(li, 4) / (48 * E * 150) *
                      (a_peak - 3 * std::pow(a_peak, 3) + 2 * std::pow(a_peak, 4));
  EXPECT_NEAR(ex["deflection"]["max"]["value"].get<double>(), peak, 1e-9 * peak);
  EXPECT_NEAR(ex["deflection"]["max"]["x"].get<double>(), 2 * L - a_peak * L, 1e-6);
  EXPECT_NEAR(ex["deflection"]["min"]["value"].get<double>(), 0, 1e-15);  // nothing rises
  EXPECT_EQ(j["largest_deflection"]["span"], 2);
  ASSERT_EQ(j["span_extremes"].size(), 2u);
  const json& s1 = j["span_extremes"][0];
  EXPECT_NEAR(s1["moment"]["max"]["x"].get<double>(), 3 * L / 8, 1e-9);
  EXPECT_NEAR(s1["shear"]["max"]["value"].get<double>(), 3 * w * L / 8, 1e-6);
  EXPECT_NEAR(s1["shear"]["max"]["x"].get<double>(), 0, 1e-12);
  EXPECT_NEAR(s1["deflection"]["max"]["x"].get<double>(), a_peak * L, 1e-6);
  EXPECT_NEAR(j["span_extremes"][1]["moment"]["max"]["x"].get<double>(), 2 * L - 3 * L / 8, 1e-9);
  for (const char* key : {"shear", "moment", "deflection"}) {
    for (const char* end : {"max", "min"}) {
      EXPECT_EQ(ex[key][end].size(), 2u) << key << end;  // "value" and "x", nothing else
    }
  }

  CliRun coarse = RunCli({kData + "golden_us.msb", "--json", "--integration-steps", "1000"});
  ASSERT_EQ(coarse.status, 0) << coarse.err;
  json k = json::parse(coarse.out);
  EXPECT_EQ(k["integration_steps"], 1000);
  EXPECT_EQ(k["moment_stations"].size(), 1001u);
  // The extremes do not depend on the stations.
  EXPECT_EQ(k["extremes"]["moment"]["max"]["x"], j["extremes"]["moment"]["max"]["x"]);
  EXPECT_NEAR(k["extremes"]["deflection"]["max"]["value"].get<double>(), peak, 1e-9 * peak);
}

std::vector<std::vector<double>> CsvRows(const std::string& text, std::string* header) {
  std::istringstream in(text);
  std::getline(in, *header);
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<double> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(std::stod(f));
    rows.push_back(row);
  }
  return rows;
}

TEST(MultiSpanCli, CsvListsTheStationValuesWithTheirUnits) {
  const fs::path csv = TempDir() / "stations.csv";
  fs::remove(csv);
  CliRun run = RunCli(
      {kData + "golden_us.msb", "--csv", csv.string(), "--integration-steps", "400", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = json::parse(run.out);
  std::string header;
  const auto rows = CsvRows(Slurp(csv), &header);
  EXPECT_EQ(header, "x (ft),shear (lb),moment (ft-lb),deflection (in),rotation (rad)");
  ASSERT_EQ(rows.size(), 401u);
  const double w = 1000, L = 10, E = 29e6, wi = w / 12, li = L * 12;
  for (std::size_t k = 0; k < rows.size(); k += 37) {
    ASSERT_EQ(rows[k].size(), 5u);
    const double x = 20.0 * static_cast<double>(k) / 400;
    EXPECT_NEAR(rows[k][0], x, 1e-9);
    EXPECT_NEAR(rows[k][2], j["moment_stations"][k].get<double>(), 1e-6 * w * L * L);
    if (x < L) {
      // Span 1 as a propped cantilever, pinned at 0, held level over the middle support.
      const double xi = x * 12, ei = E * 300;
      EXPECT_NEAR(rows[k][1], 3 * w * L / 8 - w * x, 1e-6 * w * L);
      const double defl =
          wi * xi * (li * li * li - 3 * li * xi * xi + 2 * xi * xi * xi) / (48 * ei);
      const double slope = wi * (li * li * li - 9 * li * xi * xi + 8 * xi * xi * xi) / (48 * ei);
      EXPECT_NEAR(rows[k][3], defl, 1e-8);
      EXPECT_NEAR(rows[k][4], std::atan(slope), 1e-9);
    }
  }
  // The station at the middle support takes the shear just right of it.
  EXPECT_NEAR(rows[200][1], 5 * w * L / 8, 1e-6);
  EXPECT_EQ(rows[200][3], 0);

  // SI names its units; the CSV joins the one set of output files.
  const fs::path si_csv = TempDir() / "si.csv";
  CliRun si = RunCli({kData + "golden_si.msb", "--csv", si_csv.string()});
  ASSERT_EQ(si.status, 0) << si.err;
  std::string si_header;
  EXPECT_EQ(CsvRows(Slurp(si_csv), &si_header).size(), 8001u);
  EXPECT_EQ(si_header, "x (m),shear (N),moment (N-m),deflection (cm),rotation (rad)");
  const fs::path lost = TempDir() / "never.csv";
  fs::remove(lost);
  CliRun failed = RunCli({kData + "golden_us.msb", "--csv", lost.string(), "--report",
                          (TempDir() / "no such folder" / "r.txt").string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_FALSE(fs::exists(lost));
  CliRun off_beam =
      RunCli({kData + "golden_us.msb", "--csv", lost.string(), "--deflection-at", "25"});
  EXPECT_EQ(off_beam.status, 2);
  EXPECT_FALSE(fs::exists(lost));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExpectSameLines(const std::string& got, const std::string& want) {
  const std::vector<std::string> g = Lines(got), w = Lines(want);
  for (std::size_t k = 0; k < std::min(g.size(), w.size()); ++k) {
    EXPECT_EQ(g[k], w[k]) << "line " << k + 1;
  }
  EXPECT_EQ(g.size(), w.size());
  EXPECT_EQ(got.find('\r'), std::string::npos);
  EXPECT_TRUE(got.empty() || got.back() == '\n');
}

TEST(MultiSpanCli, TextReportsMatchTheGoldenFiles) {
  for (const char* job : {"golden_us", "golden_si"}) {
    SCOPED_TRACE(job);
    const std::string golden = Slurp(kData + job + "_report.txt");
    // The golden lines come first, byte for byte; the added results follow them.
    CliRun to_stdout = RunCli({kData + job + ".msb", "--code-check", "--report", "-"});
    ASSERT_EQ(to_stdout.status, 0) << to_stdout.err;
    ASSERT_GT(to_stdout.out.size(), golden.size());
    ExpectSameLines(to_stdout.out.substr(0, golden.size()), golden);
    EXPECT_EQ(to_stdout.out.substr(golden.size()).rfind("\nSPAN EXTREMES\n", 0), 0u);
    const bool us = std::string(job) == "golden_us";
    EXPECT_EQ(to_stdout.out.find("CODE CHECK RATIOS") != std::string::npos, us);

    const fs::path path = TempDir() / "beamout.txt";
    std::ofstream(path) << "old report\n";
    CliRun to_file = RunCli({kData + job + ".msb", "--code-check", "--report", path.string()});
    ASSERT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(Slurp(path), to_stdout.out);
    EXPECT_NE(to_file.out.find("Max Moment = "), std::string::npos);
  }
  // Without the check the stress heading stands alone before the added results, no ratios.
  CliRun plain = RunCli({kData + "golden_si.msb", "--report", "-"});
  ASSERT_EQ(plain.status, 0);
  const std::vector<std::string> lines = Lines(plain.out);
  const auto heading = std::find(lines.begin(), lines.end(), "Stress Output");
  ASSERT_NE(heading, lines.end());
  ASSERT_GE(lines.end() - heading, 4);
  EXPECT_EQ(*(heading + 1), "");
  EXPECT_EQ(*(heading + 2), "");
  EXPECT_EQ(*(heading + 3), "SPAN EXTREMES");
  EXPECT_EQ(plain.out.find("CODE CHECK RATIOS"), std::string::npos);
}

TEST(MultiSpanCli, ReportAddsSpanExtremesTheTrueMaximumDeflectionAndTheCheckRatios) {
  CliRun run = RunCli({kData + "golden_us.msb", "--code-check", "--report", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  const auto from = std::find(lines.begin(), lines.end(), "SPAN EXTREMES");
  ASSERT_NE(from, lines.end());
  const std::vector<std::string> added(from, lines.end());
  // Two pinned spans of 10 ft under 1000 lb/ft: 9/128 w L^2 at 3L/8, -w L^2/8 over the middle
  // support, 3wL/8 at the ends and 5wL/8 beside the support; span 2 (I = 150) deflects most,
  // 0.4215 L from its pinned end. The code check: 25.00 ksi against 24.12 in span 2.
  const std::vector<std::string> want = {
      "SPAN EXTREMES",
      "",
      "SPAN NO.  1",
      "Max. Positive Moment(ft-lbs) = 7031.25 at x = 3.75 ft",
      "Max. Negative Moment(ft-lbs) = -12500.00 at x = 10.00 ft",
      "Max. Positive Shear(lbs) = 3750.00 at x = 0.00 ft",
      "Max. Negative Shear(lbs) = -6250.00 at x = 10.00 ft",
      "",
      "SPAN NO.  2",
      "Max. Positive Moment(ft-lbs) = 7031.25 at x = 16.25 ft",
      "Max. Negative Moment(ft-lbs) = -12500.00 at x = 10.00 ft",
      "Max. Positive Shear(lbs) = 6250.00 at x = 10.00 ft",
      "Max. Negative Shear(lbs) = -3750.00 at x = 20.00 ft",
      "",
      "MAXIMUM DEFLECTION",
      "",
      "Max. Deflection(in) = 0.0215 at x = 15.78 ft in span no.  2 (positive downward)",
      "",
      "CODE CHECK RATIOS (actual / allowable)",
      "",
      "SPAN NO.  1",
      "Shear: 2.08 / 14.40 = 0.144 PER (F4-1), passes",
      "Bending: 3.75 / 23.76 = 0.158 PER (F1-1), passes",
      "",
      "SPAN NO.  2",
      "Shear: 5.19 / 6.87 = 0.756 PER (F4-2), passes",
      "Bending: 25.00 / 24.12 = 1.036 PER (F1-3), fails",
      "",
  };
  EXPECT_EQ(added, want);
  // An overhang with no positive moment says so.
  CliRun si = RunCli({kData + "golden_si.msb", "--report", "-"});
  ASSERT_EQ(si.status, 0) << si.err;
  EXPECT_NE(si.out.find("Max. Positive Moment(N-m) = none"), std::string::npos) << si.out;
  EXPECT_NE(si.out.find("Max. Deflection(cm) = "), std::string::npos);
}

TEST(MultiSpanCli, TextOutputShowsTheGridsInTheWindowsFormats) {
  CliRun run = RunCli({kData + "golden_us.msb", "--deflection-at", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  auto has = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has(" 1      0.              12500.")) << run.out;
  EXPECT_TRUE(has(" 2      -12500.         0.")) << run.out;
  EXPECT_TRUE(has(" 2      12500.")) << run.out;
  EXPECT_TRUE(has("Max Moment = 12500.")) << run.out;
  EXPECT_TRUE(has("Units are lbs and ft-lbs"));
  // w L^4 / (192 E I) at midspan of span 1 is 0.0103448 in, exactly.
  EXPECT_TRUE(has("Location(ft) 5.00  Def.(in) 0.01034")) << run.out;
  // The true largest deflection, in the weaker span: w L^4 / (185 E I) = 0.02147 in at
  // 0.4215 L from its pinned end.
  EXPECT_TRUE(has("Max(in) = 0.0215")) << run.out;
  EXPECT_TRUE(has("Max. Def. at x = 15.78 ft, span 2")) << run.out;

  // SI: the overhang's free end carries nothing; N and N-m, deflections in cm.
  CliRun si = RunCli({kData + "golden_si.msb"});
  ASSERT_EQ(si.status, 0) << si.err;
  const std::vector<std::string> si_lines = Lines(si.out);
  for (const char* text : {" 1      0.              2000.", " 1      0.", " 2      2833.33",
                           " 3      1166.67", "Units are N and N-m"}) {
    EXPECT_NE(std::find(si_lines.begin(), si_lines.end(), text), si_lines.end()) << text;
  }
  EXPECT_NE(si.out.find("\nMax(cm) = "), std::string::npos);

  CliRun checked = RunCli({kData + "golden_us.msb", "--code-check"});
  ASSERT_EQ(checked.status, 0) << checked.err;
  const std::vector<std::string> with = Lines(checked.out);
  EXPECT_NE(std::find(with.begin(), with.end(), "Member fails due to Bending!"), with.end());
}

TEST(MultiSpanCli, SvgPicturesAsTheWindowsDrawThem) {
  const fs::path dir = TempDir() / "pictures";
  fs::remove_all(dir);
  CliRun run = RunCli({kData + "golden_us.msb", "--svg", dir.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"beam.svg", "shear.svg", "moment.svg", "deflection.svg"}) {
    const std::string text = Slurp(dir / name);
    EXPECT_NE(text.find("<svg"), std::string::npos) << name;
    EXPECT_NE(text.find("</svg>"), std::string::npos) << name;
  }
  // Span 1 in red on the beam, shear red, moment blue, the shape's points red on a blue axis.
  EXPECT_NE(Slurp(dir / "beam.svg").find("#ff0000"), std::string::npos);
  EXPECT_NE(Slurp(dir / "shear.svg").find("#ff0000"), std::string::npos);
  EXPECT_NE(Slurp(dir / "moment.svg").find("#0000ff"), std::string::npos);
  EXPECT_NE(Slurp(dir / "deflection.svg").find("#ff0000"), std::string::npos);
  EXPECT_NE(Slurp(dir / "deflection.svg").find("#0000ff"), std::string::npos);
}

TEST(MultiSpanCli, OutputFilesAreWrittenAsOneSetOrNotAtAll) {
  const fs::path dir = TempDir() / "set";
  fs::remove_all(dir);
  const fs::path report = TempDir() / "no such folder" / "r.txt";
  CliRun run =
      RunCli({kData + "golden_us.msb", "--svg", dir.string(), "--report", report.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("r.txt"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "beam.svg"));  // the report could not be written: nothing was
  EXPECT_FALSE(fs::exists(dir));               // not even the folder the pictures were to go into
}

#ifdef TRELLIS_TEST_PDF
TEST(MultiSpanCli, PdfHoldsTheReportAndThenTheDiagramSheet) {
  const fs::path pdf = TempDir() / "job.pdf";
  fs::remove(pdf);
  CliRun run = RunCli({kData + "golden_us.msb", "--pdf", pdf.string(), "--code-check"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(Slurp(pdf).rfind("%PDF", 0), 0u);
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  const std::string text = trellis::testing::PdfText(pdf.string());
  for (const char* part : {"OUTPUT OF MULTI-SPAN BEAM", "SUPPORT REACTIONS",
                           "Stress Output and Code Check", "Member passes due to shear!",
                           "SHEAR DIAGRAM", "MOMENT DIAGRAM", "DEFLECTED SHAPE", "BEAM SYSTEM"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // The sheet follows the report on a page of its own.
  EXPECT_LT(text.find("SUPPORT REACTIONS"), text.find("SHEAR DIAGRAM"));
  EXPECT_NE(text.find('\f'), std::string::npos);
  // A US job prints on Letter paper.
  const std::string info = trellis::testing::PdfInfo(pdf.string());
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
}
#endif

TEST(MultiSpanCli, ExitStatusTellsRefusalsFromUsageErrors) {
  const fs::path dir = TempDir();
  std::vector<std::string> bad = Lines(Slurp(kData + "layout_us.msb"));
  bad[18] = "24 ft";
  {
    std::ofstream f(dir / "bad_line.msb");
    for (const std::string& l : bad) f << l << "\n";
  }
  std::ofstream(dir / "single.ssb") << "SSBFILE7\n";
  std::vector<std::string> no_modulus = Lines(Slurp(kData + "golden_us.msb"));
  no_modulus[23] = " 0";  // section modulus of span 1
  {
    std::ofstream f(dir / "no_modulus.msb");
    for (const std::string& l : no_modulus) f << l << "\n";
  }
  const std::string unloaded = SaveJob(NewModel(UnitSystem::kUs, 3), "unloaded.msb");
  const std::string good = kData + "golden_us.msb";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // part of the message on stderr
  };
  const Case cases[] = {
      {{}, 2, ""},
      {{good, "--no-such-option"}, 2, ""},
      {{good, "--integration-steps", "many"}, 2, ""},
      {{good, "--integration-steps", "0"}, 2, "--integration-steps"},
      {{good, "--deflection-at", "20.5"}, 2, "--deflection-at"},
      {{good, "--json", "--report", "-"}, 2, "--json"},
      {{(dir / "missing.msb").string()}, 1, "missing.msb"},
      {{(dir / "bad_line.msb").string()}, 1, "Line 19: the length of span 1"},
      {{(dir / "single.ssb").string()}, 1, kNotAJobFileMessage},
      {{unloaded, "--json"}, 1, "NO LOAD ON ANY BEAM, NOTHING TO DO!"},
      {{good, "--report", (dir / "no dir" / "r.txt").string()}, 1, "r.txt"},
      {{(dir / "no_modulus.msb").string()}, 0, ""},
      {{(dir / "no_modulus.msb").string(), "--code-check", "--report", "-"},
       1,
       "CODE CHECK IS MISSING SECTION MODULUS!"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    if (c.status != 0) {
      EXPECT_EQ(run.out, "");
    }
  }
}

}  // namespace
}  // namespace trellis::multi_span

namespace trellis::multi_span {
namespace {

// A JSON job with dead and patterned live load on two equal spans and a list of its own: the
// batch tool reads it by its content and adds each case, each combination and the envelope.
TEST(MultiSpanCli, AJsonJobGivesItsCasesCombinationsAndEnvelope) {
  Model m = TwoSpans(EndSupport::kPinned, 10, 100, 0);
  for (int i = 1; i <= 2; ++i) m.span(i).more_uniform.push_back({300, LoadCase::kL});
  m.patterned[CaseIndex(LoadCase::kL)] = true;
  m.combinations.set = CombinationSet::kOwn;
  Combination dl, ds;
  dl.name = "D + L";
  dl.factors[LoadCase::kD] = 1;
  dl.factors[LoadCase::kL] = 1;
  ds.name = "D + S";
  ds.factors[LoadCase::kD] = 1;
  ds.factors[LoadCase::kS] = 1;
  m.combinations.own = {dl, ds};
  // The text layout cannot hold it: refused, nothing written.
  const fs::path old = TempDir() / "cases.msb";
  const Outcome refused = SaveJobFile(old.string(), m);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), kNeedsJsonMessage);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(JsonJobPathFor(old.string()), (TempDir() / "cases.msj").string());

  // Saved as JSON under a name without the extension the reader goes by the content.
  const fs::path path = TempDir() / "cases.msj";
  ASSERT_TRUE(SaveJobFile(path.string(), m).ok());
  const fs::path renamed = TempDir() / "cases_job";
  fs::copy_file(path, renamed, fs::copy_options::overwrite_existing);
  CliRun run = RunCli({renamed.string(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = json::parse(run.out);
  // Today's keys keep the loads as entered: 400 lb/ft on both spans, -wL^2/8 over the support.
  EXPECT_NEAR(std::fabs(j["end_moments"][0][1].get<double>()), 5000, 1e-6);
  ASSERT_TRUE(j["cases"].contains("D"));
  ASSERT_TRUE(j["cases"].contains("L"));
  EXPECT_NEAR(std::fabs(j["cases"]["L"]["end_moments"][0][1].get<double>()), 3750, 1e-6);
  // "D + S" names a case without loads: kept in the job, skipped at the run with a note.
  ASSERT_EQ(j["combinations"].size(), 1u);
  EXPECT_EQ(j["combinations"][0]["name"], "D + L");
  EXPECT_EQ(j["combinations"][0]["factors"]["L"], 1.0);
  EXPECT_NEAR(j["combinations"][0]["reactions"][1].get<double>(), 5000, 1e-6);
  bool noted = false;
  for (const auto& msg : j["messages"]) {
    noted = noted || msg.get<std::string>().find("D + S") != std::string::npos;
  }
  EXPECT_TRUE(noted) << j["messages"];
  const json& e = j["envelope"];
  ASSERT_EQ(e["x"].size(), 8001u);
  // Over the support: live on both spans, -(100 + 300) 10^2 / 8.
  EXPECT_NEAR(e["moment_min"][4000].get<double>(), -5000, 1e-6);
  EXPECT_EQ(e["moment_min_by"][4000], "D + L");
  // In span 1 at 0.4375 L: dead on both spans (0.0703 wL^2 there) and live on span 1 alone
  // (0.0957 wL^2).
  const double dead = 375 * 4.375 - 100 * 4.375 * 4.375 / 2;
  EXPECT_NEAR(e["moment_max"][1750].get<double>(), dead + 300 * 49.0 / 512 * 100, 1e-6);
  ASSERT_EQ(e["reactions_max"].size(), 3u);
  EXPECT_NEAR(e["reactions_max"][1].get<double>(), 5000, 1e-6);
  // The end reaction is smallest with live load on the far span alone.
  EXPECT_NEAR(e["reactions_min"][0].get<double>(), 375 - 300 * 10.0 / 16, 1e-6);
  EXPECT_EQ(e["reactions_by"][0]["min"], "D + L, L on span 2");
  // Each span's deflection limits: live load L on the span alone, total D + L likewise.
  ASSERT_EQ(j["deflection_limits"].size(), 2u);
  const json& live = j["deflection_limits"][0]["live"];
  EXPECT_EQ(live["limit"], "L/360");
  EXPECT_DOUBLE_EQ(live["allowed"].get<double>(), 10 * 12 / 360.0);
  EXPECT_EQ(live["by"], "L, L on span 1");
  EXPECT_NEAR(live["ratio"].get<double>(),
              live["deflection"].get<double>() / live["allowed"].get<double>(), 1e-12);
  EXPECT_TRUE(live["passes"].get<bool>());
  EXPECT_EQ(j["deflection_limits"][1]["total"]["limit"], "L/240");
  EXPECT_EQ(j["deflection_limits"][1]["total"]["by"], "D + L, L on span 2");
}

// Two 20 ft spans of W18X50 (Fy 50 ksi, I 800 in^4) under `dead` lb/ft, unbraced over each span.
Model W18TwoSpans(float dead) {
  Model m = NewModel(UnitSystem::kUs, 2);
  for (int i = 1; i <= 2; ++i) {
    Span& s = m.span(i);
    s.length = 20;
    s.unbraced_length = 20;
    s.inertia = 800;
    s.yield = 50;
    s.shape_name = "W18X50";
    s.uniform_load = dead;
  }
  return m;
}

// A job of the AISC 360-16 check: --code-check gives each span's check under "aisc360", the same
// as the document's; a shape the table does not hold is refused (exit 1) naming it.
TEST(MultiSpanCli, Aisc360CheckOfEachSpanInTheJson) {
  Model m = W18TwoSpans(800);
  for (int i = 1; i <= 2; ++i) m.span(i).more_uniform = {{1500, LoadCase::kL}};
  m.combinations.set = CombinationSet::kAsceStrength;
  m.patterned[CaseIndex(LoadCase::kL)] = true;
  m.check = SteelCheck::kAisc360Lrfd;
  const fs::path path = TempDir() / "aisc.msj";
  ASSERT_TRUE(SaveJobFile(path.string(), m).ok());
  CliRun run = RunCli({path.string(), "--json", "--code-check"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = json::parse(run.out);
  ASSERT_TRUE(j.contains("aisc360")) << run.out.substr(0, 400);
  const json& a = j["aisc360"];
  EXPECT_EQ(a["method"], "AISC 360-16 LRFD");
  ASSERT_EQ(a["spans"].size(), 2u);

  AppState state;
  code_check::CodeCheck check;
  Document doc(state, check);
  doc.SetAisc360TablePlaces({std::string(TRELLIS_DATA_DIR) + "/AISC360.CSV"});
  ScriptedPrompter prompter;
  ASSERT_TRUE(doc.LoadFile(path.string(), true).ok());
  ASSERT_TRUE(doc.Run(prompter).ok());
  ASSERT_TRUE(doc.PerformCodeCheck(prompter).ok()) << prompter.LastMessage();
  for (std::size_t i = 0; i < 2; ++i) {
    const json& s = a["spans"][i];
    const SpanAisc360& mine = doc.aisc360()->spans[i + 1];
    EXPECT_EQ(s["designation"], "W18X50");
    EXPECT_EQ(s["by"], mine.governing);
    EXPECT_DOUBLE_EQ(s["ratio"].get<double>(), mine.check.ratio);
    const aisc360::MemberCheck& g = mine.check.Governing().check;
    EXPECT_EQ(s["flexure"]["limit_state"], g.flexure.limit_state);
    EXPECT_DOUBLE_EQ(s["flexure"]["available"].get<double>(), g.Available(g.flexure) / 12);
    EXPECT_DOUBLE_EQ(s["flexure"]["Cb"].get<double>(), g.flexure.Cb);
    EXPECT_DOUBLE_EQ(s["shear"]["available"].get<double>(),
                     g.shear.strength.Available(aisc360::DesignMethod::kLrfd));
    EXPECT_DOUBLE_EQ(s["segment"]["Lb"].get<double>(), 20);
  }

  m.span(2).shape_name = "W18X51";
  ASSERT_TRUE(SaveJobFile(path.string(), m).ok());
  run = RunCli({path.string(), "--json", "--code-check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Span 2: \"W18X51\""), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

// --unbraced gives the check its unbraced lengths as the output window's entry does after Run; a
// span not named keeps its own length, and a word the entry or the reader would refuse is a
// usage error that prints nothing.
TEST(MultiSpanCli, UnbracedLengthsReachTheCheckAsTheOutputWindowEntersThem) {
  Model m = W18TwoSpans(2500);
  m.check = SteelCheck::kAisc360Asd;
  const fs::path path = TempDir() / "unbraced.msj";
  ASSERT_TRUE(SaveJobFile(path.string(), m).ok());
  const CliRun run = RunCli({path.string(), "--json", "--code-check", "--unbraced", "1=5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json parsed = json::parse(run.out);
  const json& spans = parsed["aisc360"]["spans"];
  ASSERT_EQ(spans.size(), 2u);

  AppState state;
  code_check::CodeCheck check;
  Document doc(state, check);
  doc.SetAisc360TablePlaces({std::string(TRELLIS_DATA_DIR) + "/AISC360.CSV"});
  ScriptedPrompter prompter;
  ASSERT_TRUE(doc.LoadFile(path.string(), true).ok());
  ASSERT_TRUE(doc.Run(prompter).ok());
  ASSERT_TRUE(doc.EnterUnbracedLength("5", prompter).ok());
  ASSERT_TRUE(doc.PerformCodeCheck(prompter).ok()) << prompter.LastMessage();
  for (std::size_t i = 0; i < 2; ++i) {
    const SpanAisc360& mine = doc.aisc360()->spans[i + 1];
    EXPECT_DOUBLE_EQ(spans[i]["ratio"].get<double>(), mine.check.ratio) << i;
    EXPECT_DOUBLE_EQ(spans[i]["segment"]["Lb"].get<double>(), mine.check.Governing().lb / 12) << i;
  }
  EXPECT_DOUBLE_EQ(spans[0]["segment"]["Lb"].get<double>(), 5);
  EXPECT_DOUBLE_EQ(spans[1]["segment"]["Lb"].get<double>(), 20);
  // Braced every 5 ft span 1 is stronger in flexure than span 2, unbraced over its 20 ft.
  EXPECT_GT(spans[0]["flexure"]["available"].get<double>(),
            spans[1]["flexure"]["available"].get<double>());

  // Both spans, the second named first.
  const CliRun both =
      RunCli({path.string(), "--json", "--code-check", "--unbraced", "2=10", "--unbraced", "1=20"});
  ASSERT_EQ(both.status, 0) << both.err;
  const json parsed_both = json::parse(both.out);
  const json& two = parsed_both["aisc360"]["spans"];
  EXPECT_DOUBLE_EQ(two[0]["segment"]["Lb"].get<double>(), 20);
  EXPECT_DOUBLE_EQ(two[1]["segment"]["Lb"].get<double>(), 10);

  const struct {
    std::vector<std::string> words;
    const char* message;
  } refused[] = {
      {{"3=5"}, "multi-span --unbraced: "},
      {{"0=5"}, "multi-span --unbraced: "},
      {{"2=-4"}, "the unbraced length of span 2 must be 0 (braced continuously) or more and at "
                 "most its length (20.00 ft)"},
      {{"1=20.5"}, "the unbraced length of span 1 must be 0 (braced continuously) or more"},
      {{"1=abc"}, "multi-span --unbraced: "},
      {{"1"}, "expected NAME=VALUE"},
      {{"1=5", "1=6"}, "multi-span --unbraced: "},
  };
  for (const auto& r : refused) {
    std::vector<std::string> args = {path.string(), "--json", "--code-check"};
    for (const std::string& w : r.words) {
      args.push_back("--unbraced");
      args.push_back(w);
    }
    const CliRun bad = RunCli(args);
    const std::string what = ::testing::PrintToString(r.words);
    EXPECT_EQ(bad.status, 2) << what << bad.err;
    EXPECT_NE(bad.err.find(r.message), std::string::npos) << what << bad.err;
    EXPECT_TRUE(bad.out.empty()) << what;
  }

  // 0 braces a span continuously for the AISC 360-16 check, and is refused for the 9th-edition
  // check as the window's entry refuses it.
  const CliRun braced = RunCli({path.string(), "--json", "--code-check", "--unbraced", "1=0"});
  ASSERT_EQ(braced.status, 0) << braced.err;
  const json parsed_braced = json::parse(braced.out);
  const json& first = parsed_braced["aisc360"]["spans"][0];
  EXPECT_DOUBLE_EQ(first["segment"]["Lb"].get<double>(), 0);
  EXPECT_EQ(first["flexure"]["limit_state"], "yielding");
  m.check = SteelCheck::kAsd9th;
  ASSERT_TRUE(SaveJobFile(path.string(), m).ok());
  const CliRun ninth = RunCli({path.string(), "--code-check", "--unbraced", "1=0"});
  EXPECT_EQ(ninth.status, 2);
  EXPECT_NE(ninth.err.find("the unbraced length of span 1 must be above 0 and at most its length "
                           "(20.00 ft)"),
            std::string::npos)
      << ninth.err;
}

// The plain text of a job with a combination set lists each span's deflection limits as the
// report does; a job of dead loads alone keeps the text it always had, without them.
TEST(MultiSpanCli, TextOutputListsTheDeflectionLimitsPerSpanAsTheReport) {
  for (const float inertia : {40.0f, 2000.0f}) {
    Model m = TwoSpans(EndSupport::kPinned, 20, 500, 0);
    for (int i = 1; i <= 2; ++i) {
      m.span(i).inertia = inertia;
      m.span(i).more_uniform = {{1000, LoadCase::kL}};
    }
    m.combinations.set = CombinationSet::kAsceAsd;
    m.patterned[CaseIndex(LoadCase::kL)] = true;
    const fs::path path = TempDir() / "limits.msj";
    ASSERT_TRUE(SaveJobFile(path.string(), m).ok());
    const CliRun run = RunCli({path.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    AppState state;
    code_check::CodeCheck check;
    Document doc(state, check);
    ScriptedPrompter prompter;
    ASSERT_TRUE(doc.LoadFile(path.string(), true).ok());
    ASSERT_TRUE(doc.Run(prompter).ok());
    const std::vector<std::string> report = doc.ReportLines();
    const auto heading = std::find(report.begin(), report.end(), kDeflectionLimitsHeading);
    ASSERT_NE(heading, report.end());
    // The report's block: the heading, a blank line, then three lines a span.
    ASSERT_GE(report.end() - heading, 8);
    std::string block = std::string(kDeflectionLimitsHeading) + "\n";
    for (auto line = heading + 2; line != heading + 8; ++line) block += *line + "\n";
    EXPECT_NE(run.out.find(block), std::string::npos) << run.out << "\n---\n" << block;
    EXPECT_NE(block.find("SPAN NO.  2"), std::string::npos) << block;
    // The allowed deflections of a 20 ft span: 240 in / 360 and 240 in / 240.
    EXPECT_NE(block.find("Live load L/360 = 0.6667 in"), std::string::npos) << block;
    EXPECT_NE(block.find("Total load L/240 = 1.0000 in"), std::string::npos) << block;
    const std::size_t passes = block.find(", passes"), fails = block.find(", fails");
    if (inertia < 100) {
      EXPECT_NE(fails, std::string::npos) << block;
    } else {
      EXPECT_EQ(fails, std::string::npos) << block;
      EXPECT_NE(passes, std::string::npos) << block;
    }
    EXPECT_NE(block.find("ratio "), std::string::npos);
  }
  const CliRun dead = RunCli({SaveJob(TwoSpans(EndSupport::kPinned, 20, 500, 0), "dead.msb")});
  ASSERT_EQ(dead.status, 0) << dead.err;
  EXPECT_EQ(dead.out.find("DEFLECTION LIMITS"), std::string::npos) << dead.out;
}

}  // namespace
}  // namespace trellis::multi_span
