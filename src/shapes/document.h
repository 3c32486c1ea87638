#pragma once
// The shape browser's model: the loaded family and its lists, the selected shape with its display
// lines and class, the yield choice, and the member section the selection makes, which the window
// hands to the tool that asked for it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aisc360/section.h"
#include "common/app_state.h"
#include "common/outcome.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "shapes/shape_data.h"

namespace trellis::shapes {

inline constexpr char kPathPrompt[] = "ENTER PATH TO BEAM.EXE, i.e. C:\\TRELLIS\\";
inline constexpr char kPathTitle[] = "RESET PATH";

enum class YieldOption { k36, k50, kTyped };

class Document {
 public:
  // `data_folder` is the text the file name is appended to: empty for the current folder, else
  // ending in a path separator. The unit system is taken once, as the window is loaded.
  Document(AppState& state, std::string data_folder);

  // Reads the family's file into the lists. A file that cannot be opened asks for the data folder
  // until it opens or the user cancels; a damaged file is refused whole. Either way the lists are
  // left empty and the outcome says why.
  Outcome LoadFamily(Family family, Prompter& prompter);

  bool loaded() const { return file_.has_value(); }
  Family family() const { return file_ ? file_->family : Family::kW; }
  int list_count() const;
  // Lists 1 to 4. The caption is empty for a list the family does not have.
  std::string ListCaption(int list) const;
  // A single-space entry first, so that position k shows record k; empty for a list not in use.
  std::vector<std::string> ListEntries(int list) const;
  // The position of `designation` in a list of the loaded family (list, row), if it is there.
  std::optional<std::pair<int, int>> Find(const std::string& designation) const;

  void SetYield(YieldOption option, const std::string& typed_text = "");
  YieldOption yield_option() const { return yield_option_; }
  // The option captions of the unit system the window was loaded with.
  static std::string YieldCaption(YieldOption option, UnitSystem units);
  // The yield the section is rated with, in ksi.
  double YieldKsi() const;

  // Shows record `row` (from 1) of list `list` and makes its member section. Row 0, the blank
  // entry, selects nothing. Failed when the section cannot be rated: the section is made all the
  // same, and the class (text and value) stays as it was.
  Outcome Select(int list, int row);
  bool has_selection() const { return selected_row_ > 0; }
  int selected_list() const { return selected_list_; }
  int selected_row() const { return selected_row_; }
  const std::string& designation() const { return designation_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& class_text() const { return class_text_; }
  std::optional<std::int16_t> section_class() const { return section_class_; }
  const ShapeRecord* selected_record() const;

  // The selected shape's section as the beam tools take it: every geometric field set (0 where
  // the family has none), in the window's units (SI converted), with the yield and the class;
  // E, K and Cm not given. None before a shape is selected.
  const std::optional<MemberSection>& selected_section() const { return section_; }

  // "OK": selects the current shape again, so that the section carries the yield now chosen, and
  // gives the section to hand over (none when no shape is selected). A yield not above zero is
  // refused: nothing is handed over.
  struct Accepted {
    Outcome outcome;
    std::optional<MemberSection> section;
  };
  Accepted Accept();

  // For a job checked to AISC 360-16: the selected shape's family grade (the Manual's Table 2-4:
  // W and HP 50 ksi, rectangular HSS 50, round HSS 46, pipe 35, M, S, channels and angles 36),
  // when the shape is in the AISC 360-16 table (AISC360.CSV in the data folder); none for a shape
  // of a table of one's own, for tees (the check does not cover them), or when that table cannot
  // be read.
  std::optional<double> Aisc360GradeKsi();
  // Proposes that grade: the yield option becomes 36 or 50 ksi, or the typed yield the grade (in
  // kPa for SI), and the shape is rated with it again. Changes nothing when there is no grade.
  Outcome ProposeAisc360Grade();
  const std::string& typed_yield() const { return typed_yield_; }

  // "&Print": the designation, its property lines and the class.
  std::vector<std::string> PrintLines() const;
  Outcome Print(Printer& printer) const;

  UnitSystem units() const { return units_; }
  const std::string& data_folder() const { return data_folder_; }

 private:
  void ClearSelection();

  AppState& state_;
  UnitSystem units_;
  std::string data_folder_;
  std::optional<ShapeFile> file_;
  YieldOption yield_option_ = YieldOption::k36;
  std::string typed_yield_;
  int selected_list_ = 0;
  int selected_row_ = 0;
  std::string designation_;
  std::vector<std::string> lines_;
  std::string class_text_;
  std::optional<std::int16_t> section_class_;
  std::optional<MemberSection> section_;
  // The AISC 360-16 table, read on first need; nullptr when it cannot be read.
  std::shared_ptr<const aisc360::SectionTable> aisc360_table_;
  bool aisc360_table_read_ = false;
};

}  // namespace trellis::shapes
