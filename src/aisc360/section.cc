#include "aisc360/section.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

#include "common/numbers.h"
#include "common/record_reader.h"

namespace trellis::aisc360 {

namespace fs = std::filesystem;

namespace {

struct FamilyCode {
  const char* code;
  Family family;
};
constexpr FamilyCode kCodes[] = {
    {"W", Family::kW},         {"M", Family::kM},           {"S", Family::kS},
    {"HP", Family::kHP},       {"C", Family::kC},           {"MC", Family::kMC},
    {"HSS", Family::kHssRect}, {"HSSR", Family::kHssRound}, {"PIPE", Family::kPipe},
    {"L", Family::kAngle},     {"T", Family::kTee},
};

// The numeric fields of a record, in the table's order after the designation and family.
constexpr int kNumbers = 28;
double Section::*const kFields[kNumbers] = {
    &Section::weight, &Section::A,      &Section::d,   &Section::bf,  &Section::tf,   &Section::tw,
    &Section::kdes,   &Section::bf_2tf, &Section::b_t, &Section::h_t, &Section::h_tw, &Section::D_t,
    &Section::Ix,     &Section::Zx,     &Section::Sx,  &Section::rx,  &Section::Iy,   &Section::Zy,
    &Section::Sy,     &Section::ry,     &Section::J,   &Section::Cw,  &Section::rts,  &Section::ho,
    &Section::OD,     &Section::tdes,   &Section::x,   &Section::y,
};

std::string Key(const std::string& designation) {
  std::string key;
  for (char c : designation) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

std::string Where(const std::string& path, int line) {
  return path + ", line " + std::to_string(line);
}

Element Flexure(double lambda, double p, double r, const char* ratio, const char* table_case) {
  Element e{lambda, p, r, Slenderness::kCompact, ratio, table_case};
  if (lambda > r) {
    e.slenderness = Slenderness::kSlender;
  } else if (lambda > p) {
    e.slenderness = Slenderness::kNoncompact;
  }
  return e;
}

Element Compression(double lambda, double r, const char* ratio, const char* table_case) {
  Element e{lambda, 0, r, Slenderness::kCompact, ratio, table_case};
  if (lambda > r) e.slenderness = Slenderness::kSlender;
  return e;
}

}  // namespace

std::string FamilyName(Family family) {
  switch (family) {
    case Family::kW:
      return "W";
    case Family::kM:
      return "M";
    case Family::kS:
      return "S";
    case Family::kHP:
      return "HP";
    case Family::kC:
      return "C";
    case Family::kMC:
      return "MC";
    case Family::kHssRect:
      return "rectangular HSS";
    case Family::kHssRound:
      return "round HSS";
    case Family::kPipe:
      return "pipe";
    case Family::kAngle:
      return "single angle";
    case Family::kTee:
      return "tee";
  }
  return "";
}

bool IsIShape(Family f) {
  return f == Family::kW || f == Family::kM || f == Family::kS || f == Family::kHP;
}

bool IsChannel(Family f) { return f == Family::kC || f == Family::kMC; }

double CommonFy(Family family) {
  switch (family) {
    case Family::kW:
    case Family::kHP:
    case Family::kHssRect:
      return 50;
    case Family::kHssRound:
      return 46;
    case Family::kPipe:
      return 35;
    default:
      return 36;
  }
}

const Section* SectionTable::Find(const std::string& designation) const {
  const std::string key = Key(designation);
  for (const Section& s : sections_) {
    if (Key(s.designation) == key) return &s;
  }
  return nullptr;
}

TableRead ReadSectionTable(const std::string& path) {
  TableRead read;
  std::optional<RecordReader> reader;
  if (Outcome opened = RecordReader::Open(path, reader); !opened.ok()) {
    read.outcome = opened;
    return read;
  }
  std::optional<Field> count_field = reader->NextField();
  std::optional<double> count =
      count_field ? ParseStrict(count_field->text) : std::optional<double>();
  if (!count || *count < 0 || *count != std::floor(*count)) {
    read.outcome = Outcome::Failed(Where(path, 1) + ": the record count is missing.");
    return read;
  }
  reader->NextLine();  // the titles
  std::vector<Section> sections;
  for (int i = 0; i < static_cast<int>(*count); ++i) {
    const int line = reader->SkipBlankLines();
    if (line == 0) {
      read.outcome =
          Outcome::Failed(path + ": the table ends after " + std::to_string(i) + " of its " +
                          std::to_string(static_cast<int>(*count)) + " records.");
      return read;
    }
    Section s;
    std::optional<Field> name = reader->NextField();
    std::optional<Field> code = reader->NextField();
    bool known = false;
    if (code && code->line == line) {
      for (const FamilyCode& c : kCodes) {
        if (code->text == c.code) {
          s.family = c.family;
          known = true;
        }
      }
    }
    if (!name || name->text.empty() || !known) {
      read.outcome = Outcome::Failed(Where(path, line) + ": no designation and family.");
      return read;
    }
    s.designation = name->text;
    for (int f = 0; f < kNumbers; ++f) {
      std::optional<Field> field = reader->NextField();
      std::optional<double> v =
          field && field->line == line ? ParseStrict(field->text) : std::optional<double>();
      if (!v || *v < 0) {
        read.outcome = Outcome::Failed(Where(path, line) + ": field " + std::to_string(f + 3) +
                                       " of " + s.designation + " is not a number.");
        return read;
      }
      s.*kFields[f] = *v;
    }
    sections.push_back(std::move(s));
  }
  read.table = SectionTable(std::move(sections));
  return read;
}

std::vector<std::string> TableCandidates(const std::string& working_dir,
                                         const std::string& program_dir) {
  std::vector<std::string> candidates;
  if (!working_dir.empty()) candidates.push_back((fs::path(working_dir) / kTableFileName).string());
  if (!program_dir.empty()) {
    candidates.push_back((fs::path(program_dir) / ".." / "share" / "trellis" / kTableFileName)
                             .lexically_normal()
                             .string());
  }
  return candidates;
}

std::vector<std::string> ProgramTableCandidates() {
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  const std::string working = ec ? std::string() : here.string();
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return TableCandidates(working, ec ? std::string() : exe.parent_path().string());
}

TableRead FindSectionTable(const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(c, ec)) return ReadSectionTable(c);
  }
  std::string text =
      std::string("The AISC 360-16 property table ") + kTableFileName + " could not be found.";
  if (!candidates.empty()) {
    text += " It was looked for in:";
    for (const std::string& c : candidates) text += "\n" + c;
  }
  TableRead read;
  read.outcome = Outcome::Failed(text);
  return read;
}

std::string SlendernessName(Slenderness s) {
  switch (s) {
    case Slenderness::kCompact:
      return "compact";
    case Slenderness::kNoncompact:
      return "noncompact";
    case Slenderness::kSlender:
      return "slender";
  }
  return "";
}

Classification Classify(const Section& s, double fy) {
  const double root = std::sqrt(kE / fy);
  Classification c;
  switch (s.family) {
    case Family::kW:
    case Family::kM:
    case Family::kS:
    case Family::kHP:
    case Family::kC:
    case Family::kMC: {
      const bool channel = IsChannel(s.family);
      const double flange = channel ? s.b_t : s.bf_2tf;
      const char* ratio = channel ? "b/t" : "bf/2tf";
      c.flexure_flange = Flexure(flange, 0.38 * root, 1.0 * root, ratio, "Table B4.1b case 10");
      c.flexure_web = Flexure(s.h_tw, 3.76 * root, 5.70 * root, "h/tw", "Table B4.1b case 15");
      c.compression_flange = Compression(flange, 0.56 * root, ratio, "Table B4.1a case 1");
      c.compression_web = Compression(s.h_tw, 1.49 * root, "h/tw", "Table B4.1a case 5");
      break;
    }
    case Family::kHssRect:
      c.flexure_flange = Flexure(s.b_t, 1.12 * root, 1.40 * root, "b/t", "Table B4.1b case 17");
      c.flexure_web = Flexure(s.h_t, 2.42 * root, 5.70 * root, "h/t", "Table B4.1b case 19");
      c.compression_flange = Compression(s.b_t, 1.40 * root, "b/t", "Table B4.1a case 6");
      c.compression_web = Compression(s.h_t, 1.40 * root, "h/t", "Table B4.1a case 6");
      break;
    case Family::kHssRound:
    case Family::kPipe:
      c.flexure_flange =
          Flexure(s.D_t, 0.07 * kE / fy, 0.31 * kE / fy, "D/t", "Table B4.1b case 20");
      c.flexure_web = c.flexure_flange;
      c.compression_flange = Compression(s.D_t, 0.11 * kE / fy, "D/t", "Table B4.1a case 9");
      c.compression_web = c.compression_flange;
      break;
    case Family::kAngle:
      c.flexure_flange = Flexure(s.b_t, 0.54 * root, 0.91 * root, "b/t", "Table B4.1b case 12");
      c.flexure_web = c.flexure_flange;
      c.compression_flange = Compression(s.b_t, 0.45 * root, "b/t", "Table B4.1a case 3");
      c.compression_web = c.compression_flange;
      break;
    case Family::kTee:
      c.flexure_flange =
          Flexure(s.bf_2tf, 0.38 * root, 1.0 * root, "bf/2tf", "Table B4.1b case 10");
      c.flexure_web = Flexure(s.D_t, 0.84 * root, 1.52 * root, "d/t", "Table B4.1b case 14");
      c.compression_flange = Compression(s.bf_2tf, 0.56 * root, "bf/2tf", "Table B4.1a case 1");
      c.compression_web = Compression(s.D_t, 0.75 * root, "d/t", "Table B4.1a case 4");
      break;
  }
  return c;
}

}  // namespace trellis::aisc360
