#include "shapes/shape_data.h"

#include <stdexcept>

#include "common/record_reader.h"

namespace trellis::shapes {
namespace {

constexpr Quantity kL = Quantity::kLength;
constexpr Quantity kA2 = Quantity::kArea;
constexpr Quantity kS3 = Quantity::kModulus;
constexpr Quantity kI4 = Quantity::kInertia;
constexpr Quantity kWt = Quantity::kWeight;

const Field kArea{"A", "AREA = ", "AREA(cm^2) = ", kA2};
const Field kDepth{"d", "D = ", "D(cm) = ", kL};
const Field kTw{"tw", "Tw = ", "Tw(cm) = ", kL};
const Field kBf{"bf", "Bf = ", "Bf(cm) = ", kL};
const Field kTf{"tf", "Tf = ", "Tf(cm) = ", kL};
const Field kWall{"t", "T = ", "T(cm) = ", kL};
const Field kIx{"Ix", "Ix = ", "Ix(cm^4) = ", kI4};
const Field kSx{"Sx", "Sx = ", "Sx(cm^3) = ", kS3};
const Field kRx{"rx", "Rx = ", "Rx(cm) = ", kL};
const Field kIy{"Iy", "Iy = ", "Iy(cm^4) = ", kI4};
const Field kSy{"Sy", "Sy = ", "Sy(cm^3) = ", kS3};
const Field kRy{"ry", "Ry = ", "Ry(cm) = ", kL};
const Field kZx{"Zx", "Zx = ", "Zx(cm^3) = ", kS3};
const Field kZy{"Zy", "Zy = ", "Zy(cm^3) = ", kS3};
const Field kWeightLb{"weight", "WT(lb/ft) = ", "WT(N/m) = ", kWt};

const std::array<FamilyInfo, 6> kInfo = {{
    {"W",
     "W,M,S,HP",
     "I.CSV",
     {"'W' MEMBERS", "'M' MEMBERS", "'S' MEMBERS", "'HP' MEMBERS"},
     {kArea,
      kDepth,
      kTw,
      kBf,
      kTf,
      {"rT", "Rt = ", "Rt(cm) = ", kL},
      kIx,
      kSx,
      kRx,
      kIy,
      kSy,
      kRy,
      kZx,
      kZy}},
    {"C",
     "C, MC",
     "C.CSV",
     {"'C' MEMBERS", "'MC' MEMBERS"},
     {kArea,
      kDepth,
      kTw,
      kBf,
      kTf,
      {"xbar", "Xb = ", "Xb(cm) = ", kL},
      {"e0", "E0 = ", "E0(cm) = ", kL},
      kIx,
      kSx,
      kRx,
      kIy,
      kSy,
      kRy}},
    {"T",
     "WT,MT,ST",
     "T.CSV",
     {"'WT' MEMBERS", "'MT' MEMBERS", "'ST' MEMBERS"},
     {kArea,
      kDepth,
      kTw,
      kBf,
      kTf,
      {"ybar", "Y = ", "Y(cm) = ", kL},
      kIx,
      kSx,
      kRx,
      kIy,
      kSy,
      kRy}},
    {"A",
     "Ang.",
     "L.CSV",
     {"ANGLES"},
     {kArea,
      kDepth,
      kBf,
      kWall,
      {"weight", "WT(LB/FT) = ", "WT(N/m) = ", kWt},
      {"xbar", "X = ", "X(cm) = ", kL},
      {"ybar", "Y = ", "Y(cm) = ", kL},
      kIx,
      kSx,
      kRx,
      kIy,
      kSy,
      kRy,
      {"rz", "Rz = ", "Rz(cm) = ", kL}}},
    {"P",
     "Pipe",
     "PIPE.CSV",
     {"STANDARD PIPE", "EXTRA STRONG PIPE", "DOUBLE-EXTRA STRONG PIPE", "ROUND HSS"},
     {kArea,
      {"OD", "OD = ", "OD(cm) = ", kL},
      {"ID", "ID = ", "ID(cm) = ", kL},
      kWall,
      kWeightLb,
      {"I", "I = ", "I(cm^4) = ", kI4},
      {"S", "S = ", "S(cm^3) = ", kS3},
      {"r", "R = ", "R(cm) = ", kL}}},
    {"ST",
     "Tube",
     "HSS.CSV",
     {"SQUARE HSS", "RECTANGULAR HSS"},
     {kArea,
      kDepth,
      kWall,
      kBf,
      kWeightLb,
      {"J", "J = ", "J(cm^4) = ", kI4},
      kIx,
      kSx,
      kRx,
      kIy,
      kSy,
      kRy,
      kZx,
      kZy}},
}};

}  // namespace

const FamilyInfo& Info(Family family) { return kInfo[static_cast<std::size_t>(family)]; }

bool FamilyFromCode(const std::string& code, Family& family) {
  for (Family f : kFamilies)
    if (code == Info(f).code) {
      family = f;
      return true;
    }
  return false;
}

double ShapeRecord::Get(const FamilyInfo& info, const std::string& key) const {
  for (std::size_t i = 0; i < info.fields.size() && i < values.size(); ++i)
    if (key == info.fields[i].key) return values[i];
  throw std::out_of_range("no field " + key + " in a " + std::string(info.code) + " record");
}

ReadResult ReadShapeFile(const std::string& path, Family family, ShapeFile& out) {
  std::vector<RecordValue> values;
  RecordFileResult file = ReadRecordFile(path, values);
  if (file.status == RecordFileResult::Status::kCannotOpen) return {false, file.error};
  if (!file.ok()) return {true, file.error};

  const FamilyInfo& info = Info(family);
  ShapeFile read;
  read.family = family;
  RecordCursor in(values);
  for (std::size_t t = 0; t < info.list_captions.size() && in.ok(); ++t) {
    ShapeTable table;
    table.caption = info.list_captions[t];
    const std::string caption = table.caption;
    long long count = 0;
    if (!in.Integer("the number of " + caption, 0, kMaxTableRecords, count)) break;
    if (t == 0) in.Skip("the column titles", static_cast<int>(info.fields.size()));
    table.records.reserve(static_cast<std::size_t>(count));
    for (long long r = 0; r < count && in.ok(); ++r) {
      ShapeRecord record;
      const std::string which = caption + " record " + std::to_string(r + 1);
      if (!in.Text("the designation of " + which, record.designation, false)) break;
      record.values.resize(info.fields.size());
      for (std::size_t f = 0; f < info.fields.size(); ++f)
        if (!in.Number(std::string(info.fields[f].key) + " of " + record.designation,
                       record.values[f]))
          break;
      table.records.push_back(std::move(record));
    }
    read.tables.push_back(std::move(table));
  }
  if (!in.ok()) return {true, path + ", " + in.error() + "."};
  out = std::move(read);
  return {};
}

}  // namespace trellis::shapes
