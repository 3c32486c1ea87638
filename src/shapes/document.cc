#include "shapes/document.h"

#include <cmath>

#include "common/numbers.h"
#include "common/report_sheet.h"
#include "common/units.h"
#include "shapes/shape_view.h"

namespace trellis::shapes {
namespace {

constexpr double kYield1Kpa = 248184;
constexpr double kYield2Kpa = 344700;

}  // namespace

Document::Document(AppState& state, std::string data_folder)
    : state_(state), units_(state.unit_system), data_folder_(std::move(data_folder)) {}

Outcome Document::LoadFamily(Family family, Prompter& prompter) {
  file_.reset();
  ClearSelection();
  class_text_.clear();
  section_class_.reset();
  const std::string name = Info(family).file;
  while (true) {
    ShapeFileRead r;
    {
      BusyScope busy(prompter);
      r = ReadShapeFile(data_folder_ + name, family);
    }
    if (r.outcome.ok()) {
      file_ = std::move(r.file);
      return Outcome::Ok();
    }
    if (!r.not_opened)
      return Outcome::Failed("The shape file cannot be used: " + r.outcome.message());
    // An empty answer is the current folder, as the data folder starts.
    std::optional<std::string> folder = prompter.Input(kPathPrompt, kPathTitle, data_folder_);
    if (!folder)
      return Outcome::Failed("No shapes were loaded: " + name +
                             " was not found in the data folder \"" + data_folder_ + "\".");
    data_folder_ = *folder;
  }
}

int Document::list_count() const { return file_ ? static_cast<int>(file_->tables.size()) : 0; }

std::string Document::ListCaption(int list) const {
  if (list < 1 || list > list_count()) return "";
  return file_->tables[static_cast<std::size_t>(list - 1)].caption;
}

std::vector<std::string> Document::ListEntries(int list) const {
  if (list < 1 || list > list_count()) return {};
  std::vector<std::string> entries{" "};
  for (const ShapeRecord& r : file_->tables[static_cast<std::size_t>(list - 1)].records)
    entries.push_back(r.designation);
  return entries;
}

std::optional<std::pair<int, int>> Document::Find(const std::string& designation) const {
  for (int list = 1; list <= list_count(); ++list) {
    const auto& records = file_->tables[static_cast<std::size_t>(list - 1)].records;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].designation == designation)
        return std::make_pair(list, static_cast<int>(i) + 1);
  }
  return std::nullopt;
}

void Document::SetYield(YieldOption option, const std::string& typed_text) {
  yield_option_ = option;
  typed_yield_ = typed_text;
}

std::string Document::YieldCaption(YieldOption option, UnitSystem units) {
  const bool si = units == UnitSystem::kSi;
  switch (option) {
    case YieldOption::k36:
      return si ? "Yield = 248184 Kpa" : "Yield = 36 ksi";
    case YieldOption::k50:
      return si ? "Yield=344700 Kpa" : "Yield=50 ksi";
    case YieldOption::kTyped:
      return "Yield = ";
  }
  return "";
}

double Document::YieldKsi() const {
  switch (yield_option_) {
    case YieldOption::k36:
      return 36;
    case YieldOption::k50:
      return 50;
    case YieldOption::kTyped: {
      const double typed = ParseLenient(typed_yield_);
      return units_ == UnitSystem::kSi ? KpaToPsi(typed) / 1000 : typed;
    }
  }
  return 0;
}

const ShapeRecord* Document::selected_record() const {
  if (!file_ || selected_row_ < 1) return nullptr;
  return &file_->tables[static_cast<std::size_t>(selected_list_ - 1)]
              .records[static_cast<std::size_t>(selected_row_ - 1)];
}

void Document::ClearSelection() {
  selected_list_ = selected_row_ = 0;
  designation_.clear();
  lines_.clear();
  section_.reset();
}

Outcome Document::Select(int list, int row) {
  if (list < 1 || list > list_count()) return Outcome::Failed("No such shape list.");
  const auto& records = file_->tables[static_cast<std::size_t>(list - 1)].records;
  if (row < 0 || row > static_cast<int>(records.size())) return Outcome::Failed("No such shape.");
  if (row == 0) return Outcome::Ok();
  selected_list_ = list;
  selected_row_ = row;
  const ShapeRecord& record = records[static_cast<std::size_t>(row - 1)];
  const Family family = file_->family;
  designation_ = record.designation;
  lines_ = DisplayLines(family, list - 1, record, units_);

  // A section of its own: nothing of an earlier shape can remain in it.
  MemberSection section;
  HandOver(family, record, section);
  const double fy = YieldKsi();
  section.fy = static_cast<float>(fy);
  const Classification rated = ClassifySection(section, fy);
  if (units_ == UnitSystem::kSi) {
    ConvertSectionToSi(section);
    switch (yield_option_) {
      case YieldOption::k36:
        section.fy = static_cast<float>(kYield1Kpa);
        break;
      case YieldOption::k50:
        section.fy = static_cast<float>(kYield2Kpa);
        break;
      case YieldOption::kTyped:
        section.fy = static_cast<float>(ParseLenient(typed_yield_));
        break;
    }
  }
  if (rated.outcome.ok() && rated.section_class) {
    section_class_ = rated.section_class;
    class_text_ = ClassText(*rated.section_class);
  }
  // The class shown is the one handed over.
  if (section_class_) section.compactness_class = *section_class_;
  section_ = std::move(section);
  return rated.outcome;
}

Document::Accepted Document::Accept() {
  // Nothing was chosen: there is nothing to hand over.
  if (!has_selection()) return {};
  if (!(YieldKsi() > 0)) return {Outcome::Failed(kYieldNotPositive), std::nullopt};
  Outcome again = Select(selected_list_, selected_row_);
  return {std::move(again), section_};
}

std::optional<double> Document::Aisc360GradeKsi() {
  if (!has_selection()) return std::nullopt;
  if (!aisc360_table_read_) {
    aisc360_table_read_ = true;
    aisc360::TableRead read = aisc360::ReadSectionTable(data_folder_ + aisc360::kTableFileName);
    if (read.outcome.ok())
      aisc360_table_ = std::make_shared<const aisc360::SectionTable>(std::move(read.table));
  }
  if (!aisc360_table_) return std::nullopt;
  const aisc360::Section* s = aisc360_table_->Find(designation_);
  // Tees are outside the AISC 360-16 check (it refuses them), and their grade is not one of the
  // families': nothing is proposed.
  if (!s || s->family == aisc360::Family::kTee) return std::nullopt;
  return aisc360::CommonFy(s->family);
}

Outcome Document::ProposeAisc360Grade() {
  const std::optional<double> grade = Aisc360GradeKsi();
  if (!grade) return Outcome::Ok();
  if (*grade == 36) {
    SetYield(YieldOption::k36);
  } else if (*grade == 50) {
    SetYield(YieldOption::k50);
  } else {
    // In SI the typed yield is read as kPa by the browser's own factor: its inverse, whole kPa.
    const double typed = units_ == UnitSystem::kSi ? *grade * 1000 / KpaToPsi(1) : *grade;
    SetYield(YieldOption::kTyped, std::to_string(std::llround(typed)));
  }
  return Select(selected_list_, selected_row_);
}

std::vector<std::string> Document::PrintLines() const {
  if (!has_selection()) return {};
  std::vector<std::string> out{designation_, ""};
  out.insert(out.end(), lines_.begin(), lines_.end());
  if (!class_text_.empty()) {
    out.push_back("");
    out.push_back(class_text_);
  }
  return out;
}

Outcome Document::Print(Printer& printer) const {
  if (!has_selection()) return Outcome::Failed("Select a shape to print first.");
  const std::vector<std::string> lines = PrintLines();
  ReportSheet sheet(printer, state_.report_heading, true);
  sheet.Block(static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) sheet.Line(lines[i], i == 0);
  printer.EndDoc();
  return sheet.Result();
}

}  // namespace trellis::shapes
