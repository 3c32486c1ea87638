#include "common/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace trellis {
namespace {

// Decimal digits of |value| rounded half away from zero to `decimals` places after the point.
// The rounding works on the value's 15-significant-digit decimal form, the precision a double
// holds for every value typed with up to 15 digits, so that a typed 2.675 or 9.995 rounds up as
// it reads instead of by the binary value just below it.
struct Decimal {
  std::string digits;  // no leading zeros except a single "0"
  int point = 0;       // digits before the decimal point
};

constexpr int kSignificantDigits = 15;

// |value| as its first kSignificantDigits decimal digits and the power of ten of the first one.
void SignificantDigits(double value, std::string& mant, int& exp10) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, std::fabs(value));
  // buf: d.dddddddddddddde[+-]XX
  mant.assign(1, buf[0]);
  mant.append(buf + 2, buf + 1 + kSignificantDigits);
  exp10 = std::atoi(buf + 2 + kSignificantDigits);
}

// Returns |value| as digits with `point` digits before the decimal point, rounded to `decimals`
// places after it.
Decimal RoundFixed(double value, int decimals) {
  std::string mant;
  int exp10 = 0;
  SignificantDigits(value, mant, exp10);
  // value = 0.mant * 10^(exp10 + 1)
  int point = exp10 + 1;
  int keep = point + decimals;  // digits of mant to keep
  std::string digits;
  if (keep < 0) {
    digits = "0";
    keep = 0;
  } else {
    digits = mant.substr(0, std::min<size_t>(keep, mant.size()));
    while (static_cast<int>(digits.size()) < keep) digits += '0';
    bool round_up = keep < static_cast<int>(mant.size()) && mant[keep] >= '5';
    if (round_up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  // Pad at the left so that there are `point` integer digits (at least one).
  if (point <= 0) {
    digits.insert(0, static_cast<size_t>(-point + 1), '0');
    point = 1;
  }
  while (static_cast<int>(digits.size()) < point + decimals) digits += '0';
  // Strip superfluous leading zeros of the integer part.
  while (point > 1 && digits[0] == '0') {
    digits.erase(0, 1);
    --point;
  }
  return {digits, point};
}

bool AllZero(const std::string& s) {
  for (char c : s)
    if (c != '0') return false;
  return true;
}

// Fixed pattern with `min_int` integer digits shown at least (0 or 1), `min_dec` decimals always
// shown and up to `max_dec` decimals; `always_point` keeps the decimal point even when no decimals
// remain (as "#.##" does).
std::string Fixed(double value, int min_int, int min_dec, int max_dec, bool always_point) {
  Decimal d = RoundFixed(value, max_dec);
  std::string int_part = d.digits.substr(0, d.point);
  std::string dec_part = d.digits.substr(d.point);
  while (static_cast<int>(dec_part.size()) > min_dec && !dec_part.empty() && dec_part.back() == '0')
    dec_part.pop_back();
  if (min_int == 0 && int_part == "0") int_part.clear();
  bool negative = value < 0 && !(AllZero(d.digits));
  std::string out = negative ? "-" : "";
  out += int_part;
  if (!dec_part.empty() || always_point) out += "." + dec_part;
  return out;
}

std::string Scientific(double value, int decimals) {
  if (value == 0 || !std::isfinite(value)) {
    std::string out = "0.";
    out.append(decimals, '0');
    return out + "E+00";
  }
  // The mantissa is rounded on the value's own decimal digits; dividing by a power of ten first
  // would put 99995000 just below 9.9995 and round it down.
  std::string mant;
  int exp10 = 0;
  SignificantDigits(value, mant, exp10);
  std::string digits = mant.substr(0, static_cast<size_t>(decimals) + 1);
  if (mant[static_cast<size_t>(decimals) + 1] >= '5') {
    int i = decimals;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {  // 9.995 -> 10.00: renormalise
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exp10;
    }
  }
  std::string out = value < 0 ? "-" : "";
  out += digits.substr(0, 1);
  out += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  return out + e;
}

}  // namespace

namespace {

// Where the lenient reader's number lies in `text`: [start, end); start == end when there is
// none (the reader then gives 0).
void LenientSpan(std::string_view text, size_t& start, size_t& end) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  start = end = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mant_start = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  }
  size_t mant_len = i - mant_start;
  if (mant_len == 0 || (mant_len == 1 && text[mant_start] == '.')) return;
  end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t exp_start = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > exp_start) end = j;
  }
}

}  // namespace

double ParseLenient(std::string_view text) {
  size_t start = 0, end = 0;
  LenientSpan(text, start, end);
  if (start == end) return 0;
  std::string number(text.substr(start, end - start));
  for (char& c : number)
    if (c == 'd' || c == 'D') c = 'E';
  double v = std::strtod(number.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

std::string WithLeadingZero(std::string_view text) {
  std::string out(text);
  if (!ReadsWhole(out)) return out;
  size_t at = 0;
  while (at < out.size() && (out[at] == ' ' || out[at] == '\t')) ++at;
  if (at < out.size() && (out[at] == '-' || out[at] == '+')) ++at;
  if (at + 1 < out.size() && out[at] == '.' && out[at + 1] >= '0' && out[at + 1] <= '9')
    out.insert(at, 1, '0');
  return out;
}

bool ReadsWhole(std::string_view text) {
  size_t last = text.size();
  while (last > 0 && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  size_t start = 0, end = 0;
  LenientSpan(text, start, end);
  if (last <= start) return true;  // only blanks: an empty box
  return start < end && end == last;
}

std::optional<double> ParseStrict(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
  if (b == e) return std::nullopt;
  std::string s(text.substr(b, e - b));
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  // strtod also accepts hex and "inf"/"nan": files hold plain decimal numbers only.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
          c == 'e' || c == 'E'))
      return std::nullopt;
  return v;
}

namespace {

std::string PlainDigits(double value, int digits) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value > 0 ? " Inf" : "-Inf";
  if (value == 0) return " 0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, value);
  std::string s = buf;
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  return (negative ? "-" : " ") + s;
}

}  // namespace

std::string PlainNumber(double value, bool single_precision) {
  return PlainDigits(value, single_precision ? 7 : 15);
}

std::string ExactPlainNumber(double value) {
  std::string text = PlainDigits(value, 15);
  for (int digits = 16; digits <= 17 && std::isfinite(value) && ParseLenient(text) != value;
       ++digits)
    text = PlainDigits(value, digits);
  return text;
}

std::string FormatNumber(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
  if (pattern == "0.00E+00") return Scientific(value, 2);
  if (pattern == "0.000E+00") return Scientific(value, 3);
  if (pattern == "0") return Fixed(value, 1, 0, 0, false);
  if (pattern == "0.00") return Fixed(value, 1, 2, 2, false);
  if (pattern == "0.000") return Fixed(value, 1, 3, 3, false);
  if (pattern == "0.0000") return Fixed(value, 1, 4, 4, false);
  if (pattern == "0.00000") return Fixed(value, 1, 5, 5, false);
  if (pattern == "0.000000") return Fixed(value, 1, 6, 6, false);
  if (pattern == "#.##") return Fixed(value, 0, 0, 2, true);
  if (pattern == "##0.##" || pattern == "0.##") return Fixed(value, 1, 0, 2, true);
  // Unknown patterns fall back to two decimals rather than failing in the middle of a report.
  return Fixed(value, 1, 2, 2, false);
}

}  // namespace trellis
