// The batch tool's report, picture and PDF outputs of a single-span job.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/pdf_check.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(TRELLIS_TEST_DATA_DIR) / "single_span" / "golden";

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a shell command; returns its exit status and, in `out`, what it printed on stdout.
int Shell(const std::string& command, std::string* out = nullptr) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
  int status = ::pclose(pipe);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class OutputCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = trellis::testing::TestDir() / "output_cli";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Cli(const std::string& job, const std::string& args) {
    return std::string(TRELLIS_CLI) + " single-span '" + (kGolden / job).string() + "' " + args;
  }
  fs::path dir_;
};

TEST_F(OutputCli, ReportFileIsTheWindowsTextReport) {
  // A US report lists the code check; an SI one the stress panel.
  for (const char* job : {"heading_many_loads", "si_level_axial"}) {
    fs::path report = dir_ / (std::string(job) + ".txt");
    ASSERT_EQ(
        Shell(Cli(std::string(job) + ".ssb", "--report '" + report.string() + "' >/dev/null")), 0);
    // The report's own lines unchanged, then the ratios of the code check (US) and the
    // reactions and extremes.
    const std::string got = Slurp(report),
                      own = Slurp(kGolden / (std::string(job) + ".expected.txt"));
    ASSERT_GE(got.size(), own.size()) << job;
    EXPECT_EQ(got.substr(0, own.size()), own) << job;
    const std::string added = got.substr(own.size());
    const bool us = std::string(job) == "heading_many_loads";
    EXPECT_EQ(
        added.rfind(us ? "\nRATIO OF ACTUAL TO ALLOWABLE:\n" : "\nREACTIONS AND EXTREMES\n", 0), 0u)
        << added;
    EXPECT_NE(added.find("\nR1 = "), std::string::npos) << job;
  }
  std::string out;
  ASSERT_EQ(Shell(Cli("si_level_axial.ssb", "--report -"), &out), 0);
  EXPECT_NE(out.find(Slurp(kGolden / "si_level_axial.expected.txt")), std::string::npos);
}

// --csv writes the station values with a header naming the units, numbers that read back as the
// run's own; it is one of the command's set of files, written only when every one can be.
TEST_F(OutputCli, CsvHoldsTheStationValuesAndJoinsTheOutputSet) {
  struct Case {
    const char* job;
    const char* header;
  } cases[] = {
      {"simple_point.ssb", "x (ft),shear (lb),moment (ft-lb),deflection (in),rotation (rad)"},
      {"si_level_axial.ssb", "x (m),shear (N),moment (N-m),deflection (cm),rotation (rad)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const fs::path csv = dir_ / "values.csv";
    std::string json;
    ASSERT_EQ(Shell(Cli(c.job, "--stations 20 --json --csv '" + csv.string() + "'"), &json), 0);
    std::istringstream lines(Slurp(csv));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, c.header);
    // Each row against the same run's JSON arrays, number for number.
    const auto column = [&json](const std::string& key) {
      std::vector<double> v;
      const size_t at = json.find("\"" + key + "\":[");
      EXPECT_NE(at, std::string::npos) << key;
      std::istringstream in(json.substr(json.find('[', at) + 1));
      for (double d; in >> d;) {
        v.push_back(d);
        if (in.peek() != ',') break;
        in.ignore();
      }
      return v;
    };
    const std::vector<std::vector<double>> want = {column("x"), column("shear"), column("moment"),
                                                   column("deflection"), column("rotation")};
    size_t rows = 0;
    for (; std::getline(lines, line); ++rows) {
      std::replace(line.begin(), line.end(), ',', ' ');
      std::istringstream row(line);
      for (size_t col = 0; col < want.size(); ++col) {
        double v = 0;
        ASSERT_TRUE(row >> v) << line;
        ASSERT_LT(rows, want[col].size());
        EXPECT_EQ(v, want[col][rows]) << "row " << rows << " column " << col;
      }
    }
    EXPECT_EQ(rows, 21u);
    fs::remove(csv);
  }
  // A report that cannot be written keeps the CSV from being written too, and the old one stays.
  const fs::path csv = dir_ / "kept.csv";
  { std::ofstream(csv) << "old"; }
  EXPECT_EQ(Shell(Cli("simple_point.ssb", "--csv '" + csv.string() + "' --report '" +
                                              (dir_ / "missing" / "r.txt").string() +
                                              "' >/dev/null 2>&1")),
            1);
  EXPECT_EQ(Slurp(csv), "old");
  // And a CSV that cannot be written fails the command with nothing printed.
  std::string out;
  EXPECT_EQ(Shell(Cli("simple_point.ssb",
                      "--csv '" + (dir_ / "missing" / "v.csv").string() + "' 2>/dev/null"),
                  &out),
            1);
  EXPECT_TRUE(out.empty()) << out;
}

// With a combination set the CSV goes on, after today's five columns, with the envelope's largest
// and smallest shear, moment and deflection at each station, number for number the JSON's
// "envelope"; with "none" it is today's five columns alone. 500 lb dead and 1000 lb live at the
// middle of 10 ft: under 1.2D + 1.6L the midspan moment is 2200 x 2.5 = 5500 ft-lb, under D 1250.
TEST_F(OutputCli, CsvOfACombinationSetAddsTheEnvelopeColumns) {
  const std::string today = "x (ft),shear (lb),moment (ft-lb),deflection (in),rotation (rad)";
  const std::string loads =
      R"({"trellis": "single-span", "version": 1, "units": "US", "length": 10, "E": 29000000,
          "I": 100, "left": "pinned", "right": "pinned",
          "loads": [{"kind": "point", "P": 500, "a": 5, "case": "D"},
                    {"kind": "point", "P": 1000, "a": 5, "case": "L"}],
          "combinations": )";
  struct Case {
    const char* combinations;
    bool envelope;
  } cases[] = {
      {R"([{"name": "1.2D + 1.6L", "factors": {"D": 1.2, "L": 1.6}},
           {"name": "D", "factors": {"D": 1.0}}])",
       true},
      {R"("ASCE7-16 ASD")", true},
      {R"("none")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combinations);
    const fs::path job = dir_ / "job.ssj", csv = dir_ / "values.csv";
    std::ofstream(job) << loads << c.combinations << "}\n";
    std::string out;
    ASSERT_EQ(Shell(std::string(TRELLIS_CLI) + " single-span '" + job.string() +
                        "' --stations 20 --json --csv '" + csv.string() + "'",
                    &out),
              0);
    const nlohmann::json json = nlohmann::json::parse(out);
    std::vector<std::vector<double>> want;
    for (const char* key : {"x", "shear", "moment", "deflection", "rotation"})
      want.push_back(json.at(key).get<std::vector<double>>());
    std::string header = today;
    if (c.envelope) {
      header +=
          ",largest shear (lb),smallest shear (lb),largest moment (ft-lb),smallest moment (ft-lb),"
          "largest deflection (in),smallest deflection (in)";
      for (const char* key : {"shear_max", "shear_min", "moment_max", "moment_min",
                              "deflection_max", "deflection_min"})
        want.push_back(json.at("envelope").at(key).get<std::vector<double>>());
    }
    std::istringstream lines(Slurp(csv));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, header);
    size_t rows = 0;
    for (; std::getline(lines, line); ++rows) {
      std::replace(line.begin(), line.end(), ',', ' ');
      std::istringstream row(line);
      for (size_t col = 0; col < want.size(); ++col) {
        double v = 0;
        ASSERT_TRUE(row >> v) << line;
        ASSERT_LT(rows, want[col].size());
        EXPECT_EQ(v, want[col][rows]) << "row " << rows << " column " << col;
      }
      std::string more;
      EXPECT_FALSE(row >> more) << "row " << rows << " has more columns: " << more;
      if (rows == 10 && c.envelope && c.combinations[0] == '[') {
        EXPECT_NEAR(want[7][rows], 5500, 1e-6);  // the largest moment
        EXPECT_NEAR(want[8][rows], 1250, 1e-6);  // the smallest
      }
    }
    EXPECT_EQ(rows, 21u);
  }
}

TEST_F(OutputCli, UnwritableReportFailsAndWritesNothing) {
  fs::path report = dir_ / "missing" / "r.txt";
  std::string out;
  EXPECT_EQ(Shell(Cli("simple_point.ssb", "--report '" + report.string() + "' 2>&1"), &out), 1);
  EXPECT_NE(out.find("missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("R1(lbs)"), std::string::npos) << "results printed despite the failure";
  EXPECT_FALSE(fs::exists(report));
}

// The folder --svg made for the pictures goes again when the set is not written; a folder that
// was there stays.
TEST_F(OutputCli, AFailedSetRemovesThePictureFolderItMade) {
  const fs::path made = dir_ / "new", pictures = made / "pictures";
  const std::string report = "--report '" + (dir_ / "missing" / "r.txt").string() + "'";
  std::string out;
  EXPECT_EQ(
      Shell(Cli("simple_point.ssb", "--svg '" + pictures.string() + "' " + report + " 2>&1"), &out),
      1);
  EXPECT_NE(out.find("r.txt"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(made));
  fs::create_directories(pictures);
  EXPECT_EQ(Shell(Cli("simple_point.ssb",
                      "--svg '" + pictures.string() + "' " + report + " 2>/dev/null >/dev/null")),
            1);
  EXPECT_TRUE(fs::is_directory(pictures));
  EXPECT_TRUE(fs::is_empty(pictures));
}

// Replacing a report breaks its hard links; the command says so.
TEST_F(OutputCli, AReplacedReportWithAnotherNameIsNoted) {
  const fs::path report = dir_ / "r.txt", other = dir_ / "r_link.txt";
  std::ofstream(report) << "old report\n";
  fs::create_hard_link(report, other);
  std::string err;
  ASSERT_EQ(
      Shell(Cli("simple_point.ssb", "--report '" + report.string() + "' 2>&1 >/dev/null"), &err),
      0);
  EXPECT_EQ(err, report.string() +
                     " had 1 other name (hard links); they keep the old content, because a file "
                     "is replaced by a new one written beside it.\n");
  EXPECT_EQ(Slurp(other), "old report\n");
  EXPECT_NE(Slurp(report), "old report\n");
}

TEST_F(OutputCli, SvgWritesTheFourScreenPictures) {
  fs::path svg = dir_ / "pictures";
  ASSERT_EQ(Shell(Cli("propped_sloped.ssb", "--svg '" + svg.string() + "' >/dev/null")), 0);
  for (const char* name : {"shear.svg", "moment.svg", "deflection.svg", "beam.svg"}) {
    std::string text = Slurp(svg / name);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u) << name;
    EXPECT_NE(text.find("</svg>"), std::string::npos) << name;
    EXPECT_NE(text.find("stroke=\"#0000ff\""), std::string::npos) << name;  // zero line or axis
  }
  // 500 stations: the diagrams hold the zero line and 500 segments.
  std::string shear = Slurp(svg / "shear.svg");
  size_t lines = 0;
  for (size_t at = shear.find("<line"); at != std::string::npos; at = shear.find("<line", at + 1))
    ++lines;
  EXPECT_EQ(lines, 501u);
  std::string beam = Slurp(svg / "beam.svg");
  EXPECT_NE(beam.find("stroke=\"#008000\""), std::string::npos);  // the supports
  EXPECT_NE(beam.find("stroke=\"#ff0000\""), std::string::npos);  // the loads
  EXPECT_NE(beam.find("stroke-dasharray"), std::string::npos);    // the displacement
}

// Each output replaces its file only when every step of the command has succeeded; the pictures
// are one set, written whole or not at all.
TEST_F(OutputCli, AFailingStepLeavesEveryOldOutputInPlace) {
  // The job with Fy 0: the code check stops.
  std::istringstream lines(Slurp(kGolden / "heading_many_loads.ssb"));
  std::ostringstream no_fy;
  int n = 0;
  for (std::string line; std::getline(lines, line);) no_fy << (++n == 22 ? "0" : line) << "\n";
  const fs::path job = dir_ / "no_fy.ssb";
  std::ofstream(job, std::ios::binary) << no_fy.str();

  const fs::path report = dir_ / "r.txt", pictures = dir_ / "pictures";
  std::ofstream(report) << "old report\n";
  fs::create_directories(pictures / "beam.svg");  // a folder where a picture goes
  for (const char* name : {"shear.svg", "moment.svg", "deflection.svg"})
    std::ofstream(pictures / name) << "old " << name;

  struct Case {
    std::string args;
    std::string error;
  };
  const std::string run = std::string(TRELLIS_CLI) + " single-span ";
  const std::string good = "'" + (kGolden / "heading_many_loads.ssb").string() + "' ";
  const Case cases[] = {
      {run + "'" + job.string() + "' --report '" + report.string() + "' --code-check",
       "CODE CHECK IS MISSING Fy!"},
      {run + good + "--report '" + report.string() + "' --pdf '" +
           (dir_ / "none" / "p.pdf").string() + "'",
       (dir_ / "none" / "p.pdf").string()},
      {run + good + "--report '" + report.string() + "' --svg '" + pictures.string() + "'",
       "Cannot write " + (pictures / "beam.svg").string() + ": Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(Shell(c.args + " 2>&1", &out), 1);
    const std::size_t first = out.find(c.error);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(c.error, first + 1), std::string::npos) << "said twice: " << out;
    EXPECT_EQ(out.find("R1(lbs)"), std::string::npos) << out;
    EXPECT_EQ(Slurp(report), "old report\n");
    for (const char* name : {"shear.svg", "moment.svg", "deflection.svg"})
      EXPECT_EQ(Slurp(pictures / name), std::string("old ") + name);
    for (const fs::path& d : {dir_, pictures})
      for (const auto& e : fs::directory_iterator(d))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

TEST_F(OutputCli, PdfHoldsTheReportAndTheDiagramPage) {
  if (Shell("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  fs::path pdf = dir_ / "job.pdf";
  std::string out;
  // No display: the tool must not need one.
  int status = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                         Cli("heading_many_loads.ssb", "--pdf '" + pdf.string() + "' 2>&1"),
                     &out);
  if (status == 1 && out.find("built without Qt") != std::string::npos)
    GTEST_SKIP() << "this build has no PDF output";
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("XDG_RUNTIME_DIR"), std::string::npos) << out;
  ASSERT_EQ(Shell("pdftotext -layout '" + pdf.string() + "' -", &out), 0);
  std::vector<std::string> pages;
  std::istringstream in(out);
  for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(pages.front().find("Trellis Beam Design, V 3.6 - Results"), std::string::npos);
  EXPECT_NE(pages.front().find("ACME STRUCTURAL"), std::string::npos);
  const std::string& diagrams = pages.back();
  for (const char* text : {"SHEAR DIAGRAM", "MOMENT DIAGRAM", "DEFLECTED SHAPE", "BEAM SYSTEM",
                           "Max. Moment = -2160.00 ft-lbs", "Checked by R.T."})
    EXPECT_NE(diagrams.find(text), std::string::npos) << text;
  // Every report line made it to paper: the last load is on a later page than the first.
  EXPECT_NE(out.find("( 12) Point Load = 125.00(lbs)"), std::string::npos);
}

TEST_F(OutputCli, PdfPagesAreLetterForUsAndA4ForSiWithThreeQuarterInchMargins) {
  if (Shell("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  struct Case {
    const char* job;
    double width, height;  // points
  };
  for (const Case& c :
       {Case{"heading_many_loads.ssb", 612, 792}, Case{"si_level_axial.ssb", 595, 842}}) {
    SCOPED_TRACE(c.job);
    const fs::path pdf = dir_ / "margins.pdf";
    std::string out;
    const int status = Shell(Cli(c.job, "--pdf '" + pdf.string() + "' 2>&1"), &out);
    if (status == 1 && out.find("built without Qt") != std::string::npos)
      GTEST_SKIP() << "this build has no PDF output";
    ASSERT_EQ(status, 0) << out;
    const std::vector<trellis::testing::PdfPage> pages = trellis::testing::PdfPages(pdf.string());
    ASSERT_GE(pages.size(), 2u);
    for (const trellis::testing::PdfPage& page : pages) {
      EXPECT_NEAR(page.width, c.width, 1);
      EXPECT_NEAR(page.height, c.height, 1);
    }
    const std::vector<trellis::testing::PdfWord> words = trellis::testing::PdfWords(pdf.string());
    ASSERT_FALSE(words.empty());
    double left = 1e9, top = 1e9;
    for (const trellis::testing::PdfWord& w : words) {
      left = std::min(left, w.x_min);
      top = std::min(top, w.y_min);
    }
    EXPECT_GE(left, 0.75 * 72 - 0.5);  // the text box starts at least 0.75 in from the edge
    EXPECT_GE(top, 0.75 * 72 - 0.5);
  }
}

}  // namespace
