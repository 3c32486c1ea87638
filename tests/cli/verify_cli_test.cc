// `trellis-cli verify`: the built-in table passes on the build, a changed reference fails the case
// it belongs to and no other, a malformed table is refused with its line, and --json gives the
// same cases as the text.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cli_run.h"
#include "support/temp_dir.h"

namespace trellis {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::TempDir;

// The ids in the order the text lists them, with "pass" or "FAIL".
std::vector<std::pair<std::string, std::string>> TextCases(const std::string& out) {
  std::vector<std::pair<std::string, std::string>> cases;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verdict, id;
    words >> verdict >> id;
    if (verdict == "pass" || verdict == "FAIL") cases.emplace_back(id, verdict);
  }
  return cases;
}

TEST(Verify, TheBuiltInTablePassesAndListsEveryCaseWithItsSource) {
  // From a folder that holds no data: the shape tables are found beside the program.
  TempDir elsewhere;
  const CliRun text = RunCli("verify", elsewhere.path().string());
  EXPECT_EQ(text.status, 0) << text.out << text.err;
  EXPECT_EQ(text.err, "");
  const CliRun json = RunCli("verify --json", elsewhere.path().string());
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  const auto& cases = j.at("cases");
  ASSERT_GE(cases.size(), 40u);
  EXPECT_EQ(j.at("failed"), 0);
  EXPECT_EQ(j.at("passed"), cases.size());

  // The text lists the JSON's cases, in the same order, each passing.
  const auto listed = TextCases(text.out);
  ASSERT_EQ(listed.size(), cases.size());
  std::set<std::string> kinds;
  std::map<std::string, double> reference;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.dump());
    EXPECT_EQ(listed[i].first, c.at("id"));
    EXPECT_EQ(listed[i].second, "pass");
    EXPECT_TRUE(c.at("pass").get<bool>());
    // Each verdict holds for the numbers it prints.
    const double ref = c.at("reference"), value = c.at("value"), tol = c.at("tolerance");
    EXPECT_LE(std::fabs(value - ref), tol * std::fabs(ref));
    EXPECT_NEAR(c.at("difference").get<double>(), std::fabs(value - ref) / std::fabs(ref), 1e-15);
    EXPECT_LT(tol, 0.01);
    const std::string source = c.at("source");
    EXPECT_GT(source.size(), 15u);
    EXPECT_NE(text.out.find("Source: " + source), std::string::npos);
    kinds.insert(c.at("kind").get<std::string>());
    reference[c.at("id")] = ref;
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"single-span", "multi-span", "code-check", "section",
                                          "shape", "torsion", "member-check", "beam-check",
                                          "multi-span-check"}));
  // Published figures the table must carry (the beam values worked by hand for its inputs:
  // L = 20 ft, w = 1000 lb/ft).
  const std::map<std::string, double> published = {
      {"ss-uniform-M", 50000},       // wL^2/8
      {"two-span-R-middle", 25000},  // 5wL/4
      {"two-span-M-support", -50000},
      {"ff-uniform-M-end", -33333.333},  // wL^2/12
      {"fa-36-100", 12.98},              // Table C-36
      {"fa-50-200", 3.73},               // Table C-50
      {"w14x22-A", 6.49},                // AISC Shapes Database v16.0
      {"w14x22-Ix", 199},
      {"w14x22-Sx", 29.0},
      {"rect-Ix", 72},             // bd^3/12, b = 4, d = 6
      {"tube-stress", 1.1130435},  // T/(2At)
      {"F.1-1A-Mn", 421},          // AISC Design Examples v15.0
      {"F.1-1A-phiMn", 379},
      {"F.1-1A-MnOmega", 252},
      {"G.1A-Vn", 306},
      {"G.1A-VnOmega", 204},
      {"H.1B-phiPn", 1130},
      {"F.1-1A-multi-Mn", 421},  // the same example through the multi-span tool
      {"F.1-1A-multi-phiMn", 379},
      {"F.1-1A-multi-MnOmega", 252},
  };
  for (const auto& [id, value] : published) {
    ASSERT_TRUE(reference.count(id)) << id;
    EXPECT_NEAR(reference[id], value, 1e-7 * std::fabs(value)) << id;
  }
}

// One case of each kind, with its published figure.
struct KindCase {
  std::string id, line;
  double factor;  // a reference changed by this much must fail
};
const std::vector<KindCase> kKindCases = {
    {"ss",
     "ss | single-span | ends=pinned-pinned L=20 I=100 P=10000 a=10 x=10 | M | 50000 | 1e-9 "
     "| PL/4",
     1.0001},
    {"ms", "ms | multi-span | spans=2 L=20 w=1000 I=100 support=2 | R | 25000 | 1e-6 | 5wL/4",
     1.0001},
    {"fa", "fa | code-check | Fy=36 KLr=100 | Fa | 12.98 | 1.3e-3 | Table C-36", 1.003},
    {"w", "w | shape | designation=W14X22 | Sx | 29.0 | 1e-3 | AISC Shapes Database v16.0", 1.01},
    {"rect", "rect | section | shape=4 d=6 b=4 | Ix | 72 | 1e-9 | bd^3/12", 1.0001},
    {"tube",
     "tube | torsion | section=tube B=4 D=6 t=0.25 T=1000 | stress | 1.1130435 | 1e-7 "
     "| T/(2At)",
     1.0001},
    {"f11a", "f11a | member-check | designation=W18X50 fy=50 | Mn | 421 | 5e-3 | Example F.1-1A",
     1.01},
    {"g1a", "g1a | member-check | designation=W24X62 | Vn/Omega | 204 | 5e-3 | Example G.1A",
     1.006},
    {"msc",
     "msc | multi-span-check | designation=W18X50 fy=50 L=35 w=1.74 | phiMn | 379 | 5e-3 "
     "| Example F.1-1A",
     1.01},
};

std::string ChangeReference(const std::string& line, double factor) {
  // The reference is the fifth field.
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
    fields.push_back(line.substr(start, bar - start));
  fields.push_back(line.substr(start));
  std::ostringstream changed;
  changed.precision(12);
  changed << std::stod(fields[4]) * factor;
  fields[4] = " " + changed.str() + " ";
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "|" : "") + fields[i];
  return out;
}

TEST(Verify, AChangedReferenceFailsThatCaseAndNoOther) {
  TempDir dir;
  std::string table = "# one case of each kind\n\n";
  for (const KindCase& k : kKindCases) table += k.line + "\n";
  dir.Write("cases.txt", table);
  const CliRun all = RunCli("verify --cases '" + dir.File("cases.txt") + "'");
  ASSERT_EQ(all.status, 0) << all.out << all.err;
  EXPECT_EQ(TextCases(all.out).size(), kKindCases.size());

  for (const KindCase& changed : kKindCases) {
    SCOPED_TRACE(changed.id);
    std::string lines;
    for (const KindCase& k : kKindCases)
      lines += (&k == &changed ? ChangeReference(k.line, changed.factor) : k.line) + "\n";
    dir.Write("changed.txt", lines);
    const CliRun r = RunCli("verify --cases '" + dir.File("changed.txt") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "verify: case " + changed.id + " failed\n");
    for (const auto& [id, verdict] : TextCases(r.out))
      EXPECT_EQ(verdict, id == changed.id ? "FAIL" : "pass") << id;
    EXPECT_NE(r.out.find("1 failed"), std::string::npos);
    const CliRun json = RunCli("verify --json --cases '" + dir.File("changed.txt") + "'");
    EXPECT_EQ(json.status, 1);
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    for (const auto& c : parsed.at("cases"))
      EXPECT_EQ(c.at("pass").get<bool>(), c.at("id") != changed.id) << c.dump();
  }
}

TEST(Verify, ACaseTheProgramCannotWorkFailsWithWhy) {
  struct Unworkable {
    std::string line, why;
  };
  const std::vector<Unworkable> cases = {
      {"gone | shape | designation=W99X999 | A | 1 | 1e-3 | s", "no shape W99X999 in I.CSV"},
      {"gone | single-span | ends=hinged-pinned L=20 I=1 P=1 a=10 | R1 | 1 | 1e-3 | s",
       "unknown ends \"hinged-pinned\""},
      {"gone | single-span | ends=pinned-pinned L=20 I=1 P=1 a=10 stations=0.5 | R1 | 1 | 1e-3 | s",
       "input stations must be a whole number from 1 to"},
      {"gone | single-span | ends=pinned-pinned L=20 I=1 P=1 a=10 x=10.01 | M | 1 | 1e-3 | s",
       "x is not at a station of the run"},
      {"gone | multi-span | spans=51 L=20 w=1 I=1 | R | 1 | 1e-3 | s",
       "input spans must be a whole number from 2 to 50"},
      {"gone | section | shape=4 d=6 | Ix | 1 | 1e-3 | s", "shape 4 needs b"},
      {"gone | torsion | section=rect B=2 T=1000 | stress | 1 | 1e-3 | s",
       "ERROR! You need a B, D  or Torsion value"},
      {"gone | torsion | section=rect B=2 D=1 T=1000 | rotation | 1 | 1e-3 | s",
       "no rotation for this section"},
      {"gone | beam-check | designation=CUSTOM L=20 w=1 | Cb | 1 | 1e-3 | s",
       "\"CUSTOM\" is not a shape of the AISC Shapes Database"},
      {"gone | beam-check | designation=L4X4X1/2 L=20 w=1 | ratio | 1 | 1e-3 | s",
       "L4X4X1/2: flexure of single angles (F10) is not covered"},
      {"gone | multi-span-check | designation=CUSTOM L=35 w=1 | Mn | 1 | 1e-3 | s",
       "\"CUSTOM\" is not a shape of the AISC Shapes Database"},
      {"gone | multi-span-check | designation=W18X50 L=35 lb=36 w=1 | Mn | 1 | 1e-3 | s",
       "lb must be from 0 to L"},
      {"gone | multi-span-check | designation=W18X50 method=both L=35 w=1 | Mn | 1 | 1e-3 | s",
       "method must be asd or lrfd"},
  };
  TempDir dir;
  for (const Unworkable& c : cases) {
    SCOPED_TRACE(c.line);
    dir.Write("cases.txt", c.line + "\n" + kKindCases[0].line + "\n");
    const CliRun r = RunCli("verify --cases '" + dir.File("cases.txt") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Not worked: " + c.why), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "verify: case gone failed\n");
    EXPECT_EQ(TextCases(r.out),
              (std::vector<std::pair<std::string, std::string>>{{"gone", "FAIL"}, {"ss", "pass"}}));
    const CliRun json = RunCli("verify --json --cases '" + dir.File("cases.txt") + "'");
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    const auto& first = parsed.at("cases").at(0);
    EXPECT_TRUE(first.at("value").is_null());
    EXPECT_FALSE(first.at("pass").get<bool>());
    EXPECT_EQ(first.at("note").get<std::string>().rfind(c.why, 0), 0u) << first.dump();
  }
}

TEST(Verify, AMalformedTableIsRefusedNamingItsLineAndNothingRuns) {
  const std::string good = kKindCases[0].line;
  struct Bad {
    std::string line, message;
  };
  const std::vector<Bad> bad = {
      {"x | single-span | L=20 | M | 1 | 1e-3", "expected 7 fields"},
      {"x y | single-span | ends=pinned-pinned L=20 I=1 | M | 1 | 1e-3 | s", "the id \"x y\""},
      {"x | beam | L=20 | M | 1 | 1e-3 | s", "unknown kind \"beam\""},
      {"x | single-span | ends=pinned-pinned L=20 I=1 Q=3 | M | 1 | 1e-3 | s",
       "has no input \"Q\""},
      {"x | single-span | ends=pinned-pinned L=twenty I=1 | M | 1 | 1e-3 | s",
       "the input L is not a number"},
      {"x | single-span | ends=pinned-pinned L=20 L=30 I=1 | M | 1 | 1e-3 | s", "given twice"},
      {"x | single-span | ends=pinned-pinned L | M | 1 | 1e-3 | s", "\"L\" is not NAME=VALUE"},
      {"x | single-span | ends=pinned-pinned L=20 | M | 1 | 1e-3 | s", "needs the input I"},
      {"x | single-span | ends=pinned-pinned L=20 I=1 | Mx | 1 | 1e-3 | s", "no quantity \"Mx\""},
      {"x | single-span | ends=pinned-pinned L=20 I=1 | M | 5O000 | 1e-3 | s",
       "the reference is not a number"},
      {"x | single-span | ends=pinned-pinned L=20 I=1 | M | 1 | -1 | s", "the tolerance"},
      {"x | single-span | ends=pinned-pinned L=20 I=1 | M | 1 | 1e-3 | ", "the source is empty"},
      {good, "the id \"ss\" is used twice"},
  };
  TempDir dir;
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.line);
    // The bad line is line 3, after a comment and a good case.
    dir.Write("bad.txt", "# table\n" + good + "\n" + b.line + "\n");
    const CliRun r = RunCli("verify --cases '" + dir.File("bad.txt") + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("bad.txt, line 3: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
  }
  const CliRun missing = RunCli("verify --cases '" + dir.File("none.txt") + "'");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
  dir.Write("empty.txt", "# nothing\n\n");
  const CliRun empty = RunCli("verify --cases '" + dir.File("empty.txt") + "'");
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("no cases"), std::string::npos) << empty.err;
}

}  // namespace
}  // namespace trellis
