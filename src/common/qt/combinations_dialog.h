#pragma once
// "Combinations": the load combinations of a job's chosen set as a table, one row a combination,
// its name and a factor column per load case. The published sets (and the loads as entered) are
// shown for reading, each expanded alternative a row of its own; a list of the job's own is
// edited here: rows added, removed and renamed, factors typed. OK hands the list back only when
// every row reads (a factor that is not a number is refused with a message and the dialog stays
// open with the text as typed); Cancel hands nothing back.
//
// The dialog knows nothing of the tool that opens it: it takes and returns a CombinationChoice.

#include <QDialog>
#include <functional>

#include "common/load_cases.h"
#include "common/outcome.h"
#include "common/prompter.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace trellis {

class CombinationsDialog : public QDialog {
  Q_OBJECT
 public:
  // Messages go through `prompter` (the owning window's), so they open over this dialog.
  CombinationsDialog(Prompter& prompter, QWidget* parent);

  // Opens the dialog (modal to its window, returning at once) on `choice`. For a list of the
  // job's own, OK calls `on_ok` once with the edited choice; for the other sets OK only closes.
  void Edit(const CombinationChoice& choice, std::function<void(const CombinationChoice&)> on_ok);

  // The rows of a job's own list as the table holds them, or the refusal of the first row that
  // does not read: an empty or repeated name, a factor that is not a number, a row with no
  // factor, or no row at all.
  Outcome ReadOwnList(CombinationChoice* out) const;

  // The set shown.
  CombinationSet set() const { return set_; }
  bool editable() const { return set_ == CombinationSet::kOwn; }

  // The table's texts: column 0 the name, then one column per case in kAllLoadCases order.
  static constexpr int kNameColumn = 0;
  static int FactorColumn(LoadCase c) { return 1 + static_cast<int>(CaseIndex(c)); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill(const std::vector<Combination>& rows);
  void AddRow(const Combination& c);
  void OnAdd();
  void OnRemove();
  void OnOk();

  Prompter& prompter_;
  CombinationSet set_ = CombinationSet::kNone;
  std::function<void(const CombinationChoice&)> on_ok_;
  QLabel* title_ = nullptr;
  QLabel* note_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// A factor as the table shows it: "1.2", "-0.6", "1"; empty for 0.
std::string FactorCellText(double factor);

}  // namespace trellis
