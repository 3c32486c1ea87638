#pragma once
// The steel shape families, the fields of their records and the reading of their data files.
// One file per family; each holds one table per browser list: the first table's record count, one
// title per numeric field (ignored), the records; each later table its count and its records.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/outcome.h"

namespace trellis::shapes {

enum class Family { kW, kC, kT, kA, kP, kSt };

inline constexpr std::array<Family, 6> kFamilies = {Family::kW, Family::kC, Family::kT,
                                                    Family::kA, Family::kP, Family::kSt};
inline constexpr int kMaxLists = 4;

// What a field measures; decides its SI conversion.
enum class Quantity { kLength, kArea, kModulus, kInertia, kWeight };

struct Property {
  const char* key;       // name in the batch tool's JSON
  const char* us_label;  // display line label, US
  const char* si_label;  // display line label, SI
  Quantity quantity;
};

struct FamilyInfo {
  const char* code;    // the member type the family's shapes carry: "W", "C", "T", "A", "P", "ST"
  const char* button;  // the browser's family button caption
  const char* file;    // data file name
  std::vector<const char*> list_captions;  // one per list (and table in the file)
  std::vector<Property> fields;            // numeric fields after the designation, in file order
};

const FamilyInfo& Info(Family family);
// The family whose code is `code` ("W", "C", "T", "A", "P", "ST"); false when none.
bool FamilyFromCode(const std::string& code, Family& family);

struct ShapeRecord {
  std::string designation;
  std::vector<double> values;  // in the order of FamilyInfo::fields, US units
  // The value of the field named `key`; throws std::out_of_range for a key the family lacks.
  double Get(const FamilyInfo& info, const std::string& key) const;
};

struct ShapeTable {
  std::string caption;
  std::vector<ShapeRecord> records;
};

struct ShapeFile {
  Family family = Family::kW;
  std::vector<ShapeTable> tables;  // one per list
};

// A table may hold at most this many records; a larger count is taken for a damaged file.
inline constexpr long long kMaxTableRecords = 5000;

// A read and how it went: `file` is set exactly when `outcome` is Ok; otherwise the outcome is
// Failed with what is wrong, naming the file, line and field. `not_opened` tells a file that could
// not be opened at all (not found, no access) from a damaged one, because the browser asks for
// another data folder only in the first case.
struct ShapeFileRead {
  Outcome outcome;
  std::optional<ShapeFile> file;
  bool not_opened = false;
};

// Reads the whole file at `path`.
ShapeFileRead ReadShapeFile(const std::string& path, Family family);
// The same for the text of a file; a fault's message starts with what is wrong.
ShapeFileRead ReadShapeText(std::string content, Family family);

}  // namespace trellis::shapes
