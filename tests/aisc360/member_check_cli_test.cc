// `trellis-cli member-check`: its options, exit statuses and JSON, the published figures of the
// AISC Design Examples through the command, and the calculation it prints.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/cli_run.h"

namespace trellis {
namespace {

using testing::CliRun;
using testing::RunCli;

nlohmann::json Json(const std::string& args) {
  const CliRun r = RunCli("member-check " + args + " --json");
  EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
  EXPECT_EQ(r.err, "") << args;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
}

TEST(MemberCheckCommand, UsageErrorsExitTwoAndPrintNothing) {
  const std::vector<std::string> cases = {
      "member-check W24X62",                        // --method is required
      "member-check W24X62 --method allowable",     // not a method
      "member-check --method asd",                  // no designation
      "member-check W24X62 --method asd --fy abc",  // not a number
      "member-check W24X62 --method asd --fy inf",  // not finite
      "member-check W24X62 --method asd --mx nan",
      "member-check W24X62 --method asd --v 1e999",
      "member-check W24X62 --method asd --vy nan",
      "member-check W24X62 --method asd --lb ''",
      "member-check W24X62 --method asd --bogus 3",
      "member-check W14X99 --method lrfd --p -400",           // compression: Lcx, Lcy
      "member-check W14X99 --method lrfd --p -400 --lcx 14",  // ... both of them
      "member-check W14X99 --method lrfd --p -400 --lcy 14",
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(r.err.empty());
  }
  // Lengths are not needed for tension, nor without axial force.
  EXPECT_EQ(RunCli("member-check W14X99 --method lrfd --p 400").status, 0);
}

TEST(MemberCheckCommand, RefusalsExitOneWithTheReason) {
  struct Case {
    std::string args, message;
  };
  const std::vector<Case> cases = {
      {"W99X1 --method asd", "no shape \"W99X1\""},
      {"C10X15.3 --method asd --p -10 --lcx 10 --lcy 10",
       "compression of channels (flexural-torsional buckling, E4) is not covered"},
      // W16x26's web and HSS10x6x3/16's walls are slender in compression (E7).
      {"W16X26 --method asd --p -10 --lcx 5 --lcy 5",
       "compression of a member with a slender element (E7; h/tw"},
      {"HSS10X6X3/16 --method lrfd --p -10 --lcx 5 --lcy 5", "slender element (E7"},
      {"L4X4X1/2 --method asd --p -10 --lcx 5 --lcy 5", "single angles"},
      {"W24X62 --method asd --fy 0", "--fy must be greater than 0"},
      {"W24X62 --method asd --lb -1", "--lb must be 0 or more"},
      {"W24X62 --method asd --p -10 --lcx 0 --lcy 10", "--lcx and --lcy greater than 0"},
      {"W24X62 --method asd --cb 0.5", "--cb must be 1.0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    for (const char* json : {"", " --json"}) {
      const CliRun r = RunCli("member-check " + c.args + json);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_TRUE(r.out.empty()) << r.out;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
}

TEST(MemberCheckCommand, JsonCarriesEveryCheckWithThePublishedFigures) {
  // G.1A (AISC Design Examples v15.0): W24x62, Vn = 306, Vn/Omega = 204 kips.
  const nlohmann::json asd = Json("W24X62 --method asd --v 100 --mx 100");
  ASSERT_FALSE(asd.is_null());
  for (const char* key :
       {"flexure", "minor_flexure", "shear", "compression", "interaction", "ratio"})
    EXPECT_TRUE(asd.contains(key)) << key;
  for (const char* key : {"Mn", "available", "limit_state", "Lp", "Lr", "Cb"})
    EXPECT_TRUE(asd.at("flexure").contains(key)) << key;
  for (const char* key : {"Mn", "available"}) EXPECT_TRUE(asd.at("minor_flexure").contains(key));
  EXPECT_NEAR(asd.at("shear").at("Vn").get<double>(), 306, 0.005 * 306);
  EXPECT_NEAR(asd.at("shear").at("available").get<double>(), 204, 0.005 * 204);
  EXPECT_EQ(asd.at("shear").at("Cv1").get<double>(), 1.0);
  EXPECT_TRUE(asd.at("compression").is_null());
  EXPECT_EQ(asd.at("flexure").at("limit_state"), "yielding");  // continuously braced
  EXPECT_EQ(asd.at("flexure").at("Cb").get<double>(), 1.0);
  // The largest of the ratios; no axial force and Mx/Mcx < 0.2: H1-1b is Mx/Mcx.
  const double mx = 100 / asd.at("flexure").at("available").get<double>();
  const double v = 100 / asd.at("shear").at("available").get<double>();
  EXPECT_EQ(asd.at("interaction").at("equation"), "H1-1b");
  EXPECT_NEAR(asd.at("interaction").at("ratio").get<double>(), mx, 1e-9);
  EXPECT_NEAR(asd.at("ratio").get<double>(), std::max(mx, v), 1e-9);
  EXPECT_NEAR(Json("W24X62 --method lrfd").at("shear").at("available").get<double>(), 306,
              0.005 * 306);

  // H.1B: W14x99, Lc = 14 ft, phi Pn = 1,130 kips; Pr = 400, Mrx = 250, Mry = 80 kip-ft.
  const nlohmann::json h =
      Json("W14X99 --method lrfd --p -400 --mx 250 --my 80 --lb 14 --lcx 14 --lcy 14");
  ASSERT_FALSE(h.is_null());
  const double pc = h.at("compression").at("available");
  const double mcx = h.at("flexure").at("available");
  const double mcy = h.at("minor_flexure").at("available");
  EXPECT_NEAR(pc, 1130, 0.005 * 1130);
  EXPECT_NEAR(h.at("compression").at("Pn").get<double>() * 0.9, pc, 1e-9);
  EXPECT_NEAR(h.at("compression").at("Fcr").get<double>() * 29.1, h.at("compression").at("Pn"),
              0.01 * 29.1);
  EXPECT_EQ(h.at("interaction").at("equation"), "H1-1a");
  const double h11a = 400 / pc + 8.0 / 9.0 * (250 / mcx + 80 / mcy);
  EXPECT_NEAR(h.at("interaction").at("ratio").get<double>(), h11a, 1e-9);
  EXPECT_NEAR(h.at("ratio").get<double>(), h11a, 1e-9);  // the interaction governs here
}

TEST(MemberCheckCommand, ShearParallelToTheFlangesWithVy) {
  // G.6 (AISC Design Examples v15.0; quoted by the SDC Verifier benchmark "Example G.6" and the
  // STAAD.Pro verification "AISC 360-16 Shear Weak Axis"): W21X48, weak-axis shear, Vn =
  // 2 x 0.6 Fy bf tf Cv2 = 210 kips, phi Vn = 189 kips, Vn/Omega = 126 kips. Vu = 120 kips.
  const nlohmann::json w = Json("W21X48 --method lrfd --vy 120");
  ASSERT_FALSE(w.is_null());
  ASSERT_TRUE(w.at("minor_shear").is_object());
  EXPECT_NEAR(w.at("minor_shear").at("Vn").get<double>(), 210, 0.005 * 210);
  EXPECT_NEAR(w.at("minor_shear").at("available").get<double>(), 189, 0.005 * 189);
  EXPECT_EQ(w.at("minor_shear").at("Cv2").get<double>(), 1.0);
  EXPECT_NEAR(Json("W21X48 --method asd --vy 80").at("minor_shear").at("available").get<double>(),
              126, 0.005 * 126);
  // Its ratio joins the largest ratio, and no interaction: no moment, no axial force.
  EXPECT_NEAR(w.at("ratio").get<double>(), 120 / w.at("minor_shear").at("available").get<double>(),
              1e-9);
  EXPECT_EQ(w.at("governing"), "minor_shear");
  EXPECT_TRUE(w.at("interaction").is_null());
  // Shear in both directions: each its own ratio, not combined.
  const nlohmann::json both = Json("W21X48 --method lrfd --v 100 --vy 150");
  const double major = 100 / both.at("shear").at("available").get<double>();
  const double minor = 150 / both.at("minor_shear").at("available").get<double>();
  EXPECT_NEAR(both.at("ratio").get<double>(), std::max(major, minor), 1e-9);
  // Without --vy there is no minor shear.
  EXPECT_TRUE(Json("W21X48 --method lrfd --v 100").at("minor_shear").is_null());

  // G.7 (Design Examples v13.0, the same rule as G6 of AISC 360-16; quoted by the STAAD.Pro
  // verification "AISC 360-05 C Weak Axis Shear G.7"): C9X20, A36: phi Vn = 42.6, Vn/Omega = 28.3.
  const nlohmann::json c = Json("C9X20 --method lrfd --vy 10");
  ASSERT_FALSE(c.is_null());
  EXPECT_NEAR(c.at("minor_shear").at("available").get<double>(), 42.6, 0.005 * 42.6);
  EXPECT_NEAR(Json("C9X20 --method asd --vy 10").at("minor_shear").at("available").get<double>(),
              28.3, 0.005 * 28.3);

  // A rectangular HSS resists it with its other pair of walls: G4 with h = b, the flat width
  // across (B - 3t), written out here: Aw = 2 b t, Cv2 = 1 for these walls (the database rounds
  // b/t and h/t to three figures, hence 0.5 %).
  const nlohmann::json hss = Json("HSS8X4X1/4 --method lrfd --v 1 --vy 1");
  ASSERT_FALSE(hss.is_null());
  const double t = 0.233, b = 4 - 3 * t, h = 8 - 3 * t;
  EXPECT_NEAR(hss.at("minor_shear").at("Vn").get<double>(), 0.6 * 50 * 2 * b * t,
              0.005 * 0.6 * 50 * 2 * b * t);
  EXPECT_NEAR(hss.at("shear").at("Vn").get<double>(), 0.6 * 50 * 2 * h * t,
              0.005 * 0.6 * 50 * 2 * h * t);

  // Refused for what the check does not cover, with the reason.
  const CliRun angle = RunCli("member-check L4X4X1/2 --method asd --vy 5");
  EXPECT_EQ(angle.status, 1);
  EXPECT_NE(angle.err.find("shear of single angles (G3)"), std::string::npos) << angle.err;

  // The text shows it as a calculation.
  const CliRun text = RunCli("member-check W21X48 --method lrfd --vy 120");
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* part : {"Shear parallel to the flanges", "(G6-1) Vn = 2 x 0.6 Fy bf tf Cv2",
                           "phi Vn = 0.9 x", "required 120 kips"})
    EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
}

TEST(MemberCheckCommand, ARatioAboveOneIsStillCheckedAndExitsZero) {
  const CliRun r = RunCli("member-check W24X62 --method asd --v 1000 --json");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_NEAR(j.at("ratio").get<double>(), 1000 / j.at("shear").at("available").get<double>(),
              1e-9);
  EXPECT_GT(j.at("ratio").get<double>(), 1);
}

TEST(MemberCheckCommand, TheFamilysCommonGradeIsTheDefaultYield) {
  struct Case {
    const char* designation;
    double fy;
  };
  const std::vector<Case> cases = {
      {"W24X62", 50},    {"HSS6X4X3/8", 50}, {"HSS10.000X0.250", 46},
      {"Pipe10STD", 35}, {"C10X15.3", 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    const nlohmann::json j = Json(std::string("'") + c.designation + "' --method asd");
    if (j.is_null()) continue;
    EXPECT_EQ(j.at("Fy").get<double>(), c.fy);
  }
  EXPECT_EQ(Json("W24X62 --method asd --fy 65").at("Fy").get<double>(), 65);
}

TEST(MemberCheckCommand, TheTextIsTheCalculationWithItsEquationNumbers) {
  const CliRun c =
      RunCli("member-check W14X99 --method lrfd --p -400 --mx 250 --lb 14 --lcx 14 --lcy 14");
  ASSERT_EQ(c.status, 0) << c.err;
  for (const char* text : {"W14X99", "AISC 360-16 LRFD, Fy = 50 ksi", "(G2-1) Vn = 0.6 Fy Aw Cv1",
                           "(E3-4) Fe = pi^2 E / (Lc/r)^2", "(E3-2)", "(E3-1) Pn = Fcr Ag",
                           "phi Pn = 0.9 x", "(H1-1a)", "Largest ratio"})
    EXPECT_NE(c.out.find(text), std::string::npos) << text << "\n" << c.out;
  // Tension: yielding only, and the output says rupture was not checked.
  const CliRun t = RunCli("member-check W14X99 --method asd --p 300 --mx 100 --lb 20");
  ASSERT_EQ(t.status, 0) << t.err;
  for (const char* text : {"(D2-1) Pn = Fy Ag", "Pn/Omega =", "not checked", "(H1.2)"})
    EXPECT_NE(t.out.find(text), std::string::npos) << text << "\n" << t.out;
}

}  // namespace
}  // namespace trellis
