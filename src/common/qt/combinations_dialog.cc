#include "common/qt/combinations_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "common/numbers.h"
#include "common/qt/widget_helpers.h"
#include "common/qt/window_centring.h"

namespace trellis {
namespace {

constexpr int kColumnCount = 1 + static_cast<int>(kLoadCaseCount);

std::string Quoted(const std::string& s) { return "\u201c" + s + "\u201d"; }

std::string TrimmedText(const QTableWidgetItem* item) {
  return item ? S(item->text().trimmed()) : std::string();
}

// The rows a set shows: the published lists in full, the loads as entered as one row of factor 1.
std::vector<Combination> RowsOf(const CombinationChoice& choice) {
  switch (choice.set) {
    case CombinationSet::kAsceAsd:
      return AsceAsdCombinations();
    case CombinationSet::kAsceStrength:
      return AsceStrengthCombinations();
    case CombinationSet::kOwn:
      return choice.own;
    case CombinationSet::kNone:
      break;
  }
  Combination as_entered{std::string(kAsEnteredName), {}};
  for (LoadCase c : kAllLoadCases) as_entered.factors[c] = 1;
  return {as_entered};
}

const char* NoteOf(CombinationSet set) {
  switch (set) {
    case CombinationSet::kAsceAsd:
    case CombinationSet::kAsceStrength:
      return "The published combinations, each of \u201cLr or S or R\u201d and \u201cL or "
             "0.5W\u201d "
             "and each direction of W a row of its own. A RUN sets the factor of a case without "
             "loads to 0 and leaves out the rows that then repeat another.";
    case CombinationSet::kOwn:
      return "Type a name and a factor per case (blank for 0). A combination naming a case "
             "without loads is kept and left out at RUN with a note.";
    case CombinationSet::kNone:
      break;
  }
  return "The loads as entered, factor 1 on every case.";
}

}  // namespace

std::string FactorCellText(double factor) {
  if (factor == 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", factor);
  return text;
}

CombinationsDialog::CombinationsDialog(Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
  setObjectName("CombinationsDialog");
  setWindowTitle("Combinations");
  // Modal to its window: the window's messages open over it and give the focus back to it.
  setWindowModality(Qt::WindowModal);

  auto* v = new QVBoxLayout(this);
  title_ = new QLabel;
  title_->setObjectName("combinationsSetTitle");
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  note_ = new QLabel;
  note_->setObjectName("combinationsNote");
  note_->setWordWrap(true);

  table_ = new QTableWidget(0, kColumnCount);
  table_->setObjectName("combinationsTable");
  QStringList headers{"Combination"};
  for (LoadCase c : kAllLoadCases) headers << Q(LoadCaseName(c));
  table_->setHorizontalHeaderLabels(headers);
  table_->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  for (int col = 1; col < kColumnCount; ++col)
    table_->horizontalHeader()->setSectionResizeMode(col, QHeaderView::Fixed);
  table_->verticalHeader()->setVisible(true);
  // Rows as tall as their text, so that a whole published set fits at once.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setMinimumSize(560, 340);

  add_ = new QPushButton("&Add");
  add_->setObjectName("combinationAdd");
  remove_ = new QPushButton("&Remove");
  remove_->setObjectName("combinationRemove");
  ok_ = new QPushButton("OK");
  ok_->setObjectName("combinationsOk");
  ok_->setDefault(true);
  cancel_ = new QPushButton("Cancel");
  cancel_->setObjectName("combinationsCancel");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  v->addWidget(title_);
  v->addWidget(note_);
  v->addWidget(table_, 1);
  v->addLayout(buttons);

  connect(add_, &QPushButton::clicked, this,
          [this] { RunGuarded(prompter_, [this] { OnAdd(); }); });
  connect(remove_, &QPushButton::clicked, this,
          [this] { RunGuarded(prompter_, [this] { OnRemove(); }); });
  connect(ok_, &QPushButton::clicked, this, [this] { RunGuarded(prompter_, [this] { OnOk(); }); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, [this] { on_ok_ = nullptr; });
}

void CombinationsDialog::Edit(const CombinationChoice& choice,
                              std::function<void(const CombinationChoice&)> on_ok) {
  set_ = choice.set;
  on_ok_ = std::move(on_ok);
  title_->setText(Q(CombinationSetTitle(set_)));
  note_->setText(NoteOf(set_));
  table_->setEditTriggers(editable() ? QAbstractItemView::AllEditTriggers
                                     : QAbstractItemView::NoEditTriggers);
  add_->setVisible(editable());
  remove_->setVisible(editable());
  cancel_->setVisible(editable());
  ok_->setText(editable() ? "OK" : "Close");
  Fill(RowsOf(choice));
  open();
  raise();
  activateWindow();
}

void CombinationsDialog::Fill(const std::vector<Combination>& rows) {
  table_->setRowCount(0);
  for (const Combination& c : rows) AddRow(c);
  table_->resizeColumnsToContents();
  for (int col = 1; col < kColumnCount; ++col)
    table_->setColumnWidth(col, std::max(table_->columnWidth(col), 56));
  if (table_->rowCount() > 0) table_->setCurrentCell(0, kNameColumn);
}

void CombinationsDialog::AddRow(const Combination& c) {
  const int row = table_->rowCount();
  table_->insertRow(row);
  auto make = [&](const std::string& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setTextAlignment(align | Qt::AlignVCenter);
    if (!editable()) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
  };
  table_->setItem(row, kNameColumn, make(c.name, Qt::AlignLeft));
  for (LoadCase lc : kAllLoadCases)
    table_->setItem(row, FactorColumn(lc), make(FactorCellText(c.factors[lc]), Qt::AlignRight));
}

Outcome CombinationsDialog::ReadOwnList(CombinationChoice* out) const {
  CombinationChoice choice{CombinationSet::kOwn, {}};
  if (table_->rowCount() == 0)
    return Outcome::Failed("The list holds no combination: add one, or choose another set.");
  for (int row = 0; row < table_->rowCount(); ++row) {
    Combination c;
    c.name = TrimmedText(table_->item(row, kNameColumn));
    const std::string which = "Combination " + std::to_string(row + 1);
    if (c.name.empty()) return Outcome::Failed(which + " has no name.");
    for (LoadCase lc : kAllLoadCases) {
      const std::string text = TrimmedText(table_->item(row, FactorColumn(lc)));
      if (text.empty()) continue;
      auto value = ParseStrict(text);
      if (!value)
        return Outcome::Failed("The factor of " + std::string(LoadCaseName(lc)) + " in " +
                               Quoted(c.name) + " is not a number: " + Quoted(text) + ".");
      c.factors[lc] = *value;
    }
    if (c.factors == CaseFactors{})
      return Outcome::Failed(Quoted(c.name) + " gives no case a factor.");
    if (std::any_of(choice.own.begin(), choice.own.end(),
                    [&](const Combination& o) { return o.name == c.name; }))
      return Outcome::Failed("The name " + Quoted(c.name) +
                             " is there twice: each combination needs a name of its own.");
    choice.own.push_back(std::move(c));
  }
  *out = std::move(choice);
  return {};
}

void CombinationsDialog::OnAdd() {
  if (!editable()) return;
  // A name not yet in the list, and D at 1 so that the new row reads as it stands.
  std::string name;
  for (int k = table_->rowCount() + 1;; ++k) {
    name = "Combination " + std::to_string(k);
    bool taken = false;
    for (int row = 0; row < table_->rowCount(); ++row)
      taken = taken || TrimmedText(table_->item(row, kNameColumn)) == name;
    if (!taken) break;
  }
  Combination c{name, {}};
  c.factors[LoadCase::kD] = 1;
  AddRow(c);
  const int row = table_->rowCount() - 1;
  table_->setCurrentCell(row, kNameColumn);
  table_->scrollToItem(table_->item(row, kNameColumn));
  // The name is typed over at once, once the new row has been laid out.
  QTimer::singleShot(0, table_, [this, row] {
    if (table_->isVisible() && row < table_->rowCount())
      table_->editItem(table_->item(row, kNameColumn));
  });
}

void CombinationsDialog::OnRemove() {
  if (!editable()) return;
  const int row = table_->currentRow();
  if (row < 0 || row >= table_->rowCount()) {
    prompter_.Message("Choose the combination to remove first.", "Combinations");
    return;
  }
  table_->removeRow(row);
  if (table_->rowCount() > 0)
    table_->setCurrentCell(std::min(row, table_->rowCount() - 1), kNameColumn);
}

void CombinationsDialog::OnOk() {
  if (!editable()) {
    accept();
    return;
  }
  // A cell still being typed in counts as typed.
  if (QWidget* editor = table_->focusWidget(); editor && editor != table_) table_->setFocus();
  CombinationChoice edited;
  Outcome read = ReadOwnList(&edited);
  if (!read.ok()) {
    prompter_.Message(read.message(), "Combinations");
    return;
  }
  auto on_ok = std::move(on_ok_);
  on_ok_ = nullptr;
  accept();
  if (on_ok) on_ok(edited);
}

void CombinationsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreWindow(*this);
}

}  // namespace trellis
