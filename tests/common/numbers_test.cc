#include "common/numbers.h"

#include <gtest/gtest.h>

namespace trellis {
namespace {

TEST(Numbers, LenientReaderTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"abc", 0},        {"12abc", 12},   {"  3.5", 3.5}, {"-.5", -0.5},
      {".", 0},       {"-", 0},          {"1e3", 1000},   {"2E-2x", 0.02}, {"1e", 1},
      {"+7", 7},      {"1,5", 1},        {"10 ft", 10},   {"1e999", 0},   {"1D2", 100},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLenient(c.text), c.value) << c.text;
}

TEST(Numbers, StrictReaderRefusesAnythingButANumber) {
  EXPECT_EQ(ParseStrict(" 10"), 10);
  EXPECT_EQ(ParseStrict("-.85\r"), -0.85);
  EXPECT_EQ(ParseStrict("2.9E+07"), 2.9e7);
  for (const char* bad : {"", "  ", "abc", "12x", "inf", "nan", "0x10", "1e999"})
    EXPECT_FALSE(ParseStrict(bad).has_value()) << bad;
}

TEST(Numbers, PlainNumberText) {
  struct Case {
    double value;
    bool single;
    const char* text;
  } cases[] = {
      {0, false, " 0"},         {1, false, " 1"},           {10, false, " 10"},
      {0.85, false, " .85"},    {-0.5, false, "-.5"},       {-12.25, false, "-12.25"},
      {500, false, " 500"},     {29000000, false, " 29000000"},
      {1e20, false, " 1E+20"},  {1.5e-7, false, " 1.5E-07"}, {0.1 + 0.2, false, " .3"},
      {1.0 / 3, true, " .3333333"}, {1e15, false, " 1E+15"}, {123456789012345, false, " 123456789012345"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value, c.single), c.text) << c.value;
}

TEST(Numbers, FormatPatternsRoundHalfAwayFromZero) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {2500, "0.00", "2500.00"},      {-1250, "0.00", "-1250.00"},   {2.675, "0.00", "2.68"},
      {-2.675, "0.00", "-2.68"},      {0.005, "0.00", "0.01"},       {-0.004, "0.00", "0.00"},
      {0.125, "0.0000", "0.1250"},    {1.23456, "0.000", "1.235"},   {-0.0000005, "0.000000", "-0.000001"},
      {0.0103506, "0.00000", "0.01035"}, {-0.000025, "0.00000", "-0.00003"},
      {0.5, "0", "1"},                {-0.5, "0", "-1"},             {29000000, "0", "29000000"},
      {29000000, "0.00E+00", "2.90E+07"}, {199900000, "0.000E+00", "1.999E+08"},
      {-0.000123, "0.00E+00", "-1.23E-04"}, {9.996, "0.00E+00", "1.00E+01"}, {0, "0.00E+00", "0.00E+00"},
      {12.345, "#.##", "12.35"},      {0.5, "#.##", ".5"},           {5, "#.##", "5."},
      {0, "#.##", "."},               {963.5432, "##0.##", "963.54"}, {0, "##0.##", "0."},
      {-170.449, "##0.##", "-170.45"}, {3.10, "0.##", "3.1"},       {1234.5678, "0.##", "1234.57"},
      {999.999, "0.00", "1000.00"},
      // Typed halves whose binary value lies just below them still round up, also in the
      // mantissa of the exponent patterns.
      {9.995, "0.00", "10.00"},       {-9.995, "0.00", "-10.00"},    {1.255, "0.00", "1.26"},
      {0.285, "0.00", "0.29"},        {99995000, "0.000E+00", "1.000E+08"},
      {0.000099995, "0.000E+00", "1.000E-04"}, {2.675e9, "0.00E+00", "2.68E+09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

}  // namespace
}  // namespace trellis

namespace trellis {
namespace {

TEST(WithLeadingZero, ABoxShowsAPlainNumberTextWithItsZero) {
  const std::pair<const char*, const char*> cases[] = {
      {" .505", " 0.505"}, {".5", "0.5"},   {"-.5", "-0.5"},     {"+.25", "+0.25"},
      {"16.00", "16.00"},  {" 2", " 2"},    {"1.5E-07", "1.5E-07"}, {" .5E-3 ", " 0.5E-3 "},
      {"", ""},            {"  ", "  "},
      // Not entirely a number: shown as typed, so that its warning stays.
      {".5k", ".5k"},      {" .", " ."},    {"eight", "eight"},
  };
  for (auto [text, shown] : cases) {
    EXPECT_EQ(WithLeadingZero(text), shown) << '"' << text << '"';
    EXPECT_EQ(ParseLenient(WithLeadingZero(text)), ParseLenient(text)) << text;
  }
  // Shown again, a shown text stays as it is.
  for (auto [text, shown] : cases) EXPECT_EQ(WithLeadingZero(shown), shown) << shown;
}

TEST(ReadsWhole, TellsABoxWhoseTextIsNotEntirelyANumber) {
  for (const char* whole : {" 1500", " .0625", "-2", "1.5E3", "1.5D3", "12 ", "", "   ", "+7"})
    EXPECT_TRUE(ReadsWhole(whole)) << whole;
  for (const char* partial : {"5k", "eight", "1,5", ".", "-", "1e", "1.5E3x", "3 4"})
    EXPECT_FALSE(ReadsWhole(partial)) << partial;
}

}  // namespace
}  // namespace trellis
