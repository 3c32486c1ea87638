#include "single_span/single_span_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "common/load_cases.h"
#include "common/numbers.h"
#include "common/qt/canvas_widget.h"
#include "common/qt/combinations_dialog.h"
#include "common/qt/printer_dialog.h"
#include "common/qt/widget_helpers.h"
#include "common/qt/window_centring.h"
#include "single_span/input_file.h"

namespace trellis::single_span {
namespace {

// A result diagram asks for room enough to read its curve and labels: on a large screen each
// stands kDiagramHeight high; on a smaller one it gives way, down to its minimum.
constexpr int kDiagramHeight = 280;
class DiagramCanvas : public CanvasWidget {
 public:
  using CanvasWidget::CanvasWidget;
  QSize sizeHint() const override { return {480, kDiagramHeight}; }
};

constexpr LoadKind kKinds[] = {LoadKind::kPoint,
                               LoadKind::kLevelUniform,
                               LoadKind::kSlopedLeftZero,
                               LoadKind::kSlopedRightZero,
                               LoadKind::kPointMoment,
                               LoadKind::kLeftSupportDisp,
                               LoadKind::kRightSupportDisp,
                               LoadKind::kAxial};

struct MemberOption {
  const char* code;
  const char* caption;
  const char* object_name;
};
constexpr MemberOption kMemberOptions[] = {
    {"W", "W, AISC W Shape", "memberTypeW"}, {"C", "C, AISC Channel", "memberTypeC"},
    {"A", "A, AISC Angle", "memberTypeA"},   {"T", "T, AISC T Shape", "memberTypeT"},
    {"P", "P, Pipe", "memberTypeP"},         {"ST", "ST, Structural Tube", "memberTypeST"},
    {"B", "B, Bar or Plate", "memberTypeB"},
};

// Object names of the fifteen code-check fields, in job-file order.
constexpr const char* kCodeCheckNames[kCodeCheckFieldCount] = {
    "bf", "d", "tf", "tw", "t", "area", "sx", "sy", "od", "ry", "rx", "rt", "fy", "k", "av"};

// Marks a stretch in which the program itself changes the list's rows.
struct ListUpdate {
  explicit ListUpdate(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~ListUpdate() { flag_ = was_; }
  bool& flag_;
  bool was_;
};

// The combination sets in the order of their chooser.
constexpr CombinationSet kSetOrder[] = {CombinationSet::kNone, CombinationSet::kAsceAsd,
                                        CombinationSet::kAsceStrength, CombinationSet::kOwn};

// The steel checks in the order of their chooser.
constexpr SteelCheck kSteelChecks[] = {SteelCheck::kAsd9th, SteelCheck::kAisc360Asd,
                                       SteelCheck::kAisc360Lrfd};

int SteelCheckIndexOf(SteelCheck check) {
  for (int i = 0; i < static_cast<int>(std::size(kSteelChecks)); ++i)
    if (kSteelChecks[i] == check) return i;
  return 0;
}

// The results panel's title: the 9th-edition check keeps its own.
QString CheckResultsTitle(SteelCheck check) {
  if (check == SteelCheck::kAsd9th) return "ASD 9th Edition Code Check Results";
  return Q(std::string(SteelCheckName(check)) + " Check Results");
}

int SetIndexOf(CombinationSet set) {
  for (int i = 0; i < static_cast<int>(std::size(kSetOrder)); ++i)
    if (kSetOrder[i] == set) return i;
  return 0;
}

bool IsDisplacement(LoadKind kind) {
  return kind == LoadKind::kLeftSupportDisp || kind == LoadKind::kRightSupportDisp;
}

constexpr const char* kCaseTips[kLoadCaseCount] = {"Dead load", "Live load", "Roof live load",
                                                   "Snow load", "Rain load", "Wind load"};

// A deflection limit box reads as n of L/n: a positive number, wholly.
std::optional<double> LimitOf(const QLineEdit* edit) {
  auto n = ParseStrict(S(edit->text()));
  if (!n || !(*n > 0)) return std::nullopt;
  return n;
}

std::string LimitText(double n) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", n);
  return text;
}

int MemberIndexOf(const std::string& code) {
  for (int i = 0; i < static_cast<int>(std::size(kMemberOptions)); ++i)
    if (code == kMemberOptions[i].code) return i;
  return -1;
}

}  // namespace

SingleSpanWindow::SingleSpanWindow(ToolContext& context, code_check::CodeCheck& code_check,
                                   QWidget* parent)
    : ToolWindow(context, parent),
      document_(context.state, code_check),
      model_(document_.model()),
      units_(context.state.unit_system) {
  Build();
}

void SingleSpanWindow::Build() {
  setObjectName("SingleSpanWindow");
  setWindowTitle("Multi-Load Single Span");
  BuildUi();
  BuildMenus();
  ApplyCaptions();
  ShowModel();
  ShowLoadKind();
  cursor_->setRange(0, model_.job().station_count);
  for (QLineEdit* edit : {a_.edit, b_.edit, p_.edit, w_.edit, m_.edit, disp_.edit})
    ConnectGuarded(edit, &QLineEdit::returnPressed, this, prompter(), [this] {
      if (edit_button_->isEnabled())
        OnEdit();
      else if (add_button_->isEnabled())
        OnAddNew();
    });
  for (QLineEdit* edit :
       {length_edit_, e_edit_, inertia_edit_, unbraced_edit_, live_limit_edit_, total_limit_edit_})
    ConnectGuarded(edit, &QLineEdit::textChanged, this, prompter(), [this] { ShowStaleness(); });
  // Made now, so that it belongs to this window like every other dialog of it.
  combinations_dialog_ = new CombinationsDialog(prompter(), this);
  for (QLineEdit* edit : cc_edits_)
    ConnectGuarded(edit, &QLineEdit::textChanged, this, prompter(), [this] { ShowStaleness(); });
  // The input and the results never give up room to the panels.
  for (const char* name : {"inputArea", "resultsArea"}) {
    QWidget* area = findChild<QWidget*>(name);
    area->setMinimumSize(area->sizeHint());
  }
  for (QLineEdit* edit : heading_edits_) MarkTextBox(edit);
  FinishWindow();
  adjustSize();
  CentreWindow(*this);
}

// ---- building -------------------------------------------------------------------------------

void SingleSpanWindow::BuildUi() {
  auto* central = new QWidget(this);
  central->setObjectName("central");
  auto* row = new QHBoxLayout(central);
  row->addWidget(BuildInputArea(), 0, Qt::AlignTop);
  // The results column runs the window's height: its loads list takes what the window grows by.
  row->addWidget(BuildResultsArea(), 0);

  // The panels open beside the input and the results, each hidden until its command shows it:
  // the properties, the SI stresses and the heading in one column, the diagrams and the
  // code-check list (which grow with the window) in the other. On a screen too small for both
  // columns the panel area scrolls; the input and the results never do.
  panels_content_ = new QWidget;
  panels_content_->setObjectName("panelsContent");
  auto* panels = new QHBoxLayout(panels_content_);
  panels->setContentsMargins(0, 0, 0, 0);
  auto* fixed_column = fixed_column_ = new QVBoxLayout;
  fixed_column->addWidget(BuildCodeCheckPanel());
  fixed_column->addWidget(BuildSiStressPanel());
  fixed_column->addWidget(BuildReportHeadingPanel());
  fixed_column->addStretch(1);
  auto* growing_column = growing_column_ = new QVBoxLayout;
  growing_column->addWidget(BuildDiagramsPanel(), 3);
  growing_column->addWidget(BuildCodeCheckResultsPanel(), 2);
  growing_column->addStretch(0);
  panels->addLayout(fixed_column, 0);
  panels->addLayout(growing_column, 1);
  panels_scroll_ = new QScrollArea(central);
  panels_scroll_->setObjectName("panelsArea");
  panels_scroll_->setWidgetResizable(true);
  panels_scroll_->setFrameShape(QFrame::NoFrame);
  panels_scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  panels_scroll_->setWidget(panels_content_);
  panels_scroll_->hide();
  row->addWidget(panels_scroll_, 1);
  for (QWidget* panel :
       {code_check_panel_, cc_results_panel_, si_panel_, diagrams_panel_, heading_panel_})
    panels_.push_back(panel);
  setCentralWidget(central);
}

QWidget* SingleSpanWindow::BuildInputArea() {
  auto* area = new QWidget;
  area->setObjectName("inputArea");
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);

  auto* constants = new QGridLayout;
  auto add_constant = [&](QLabel*& label, QLineEdit*& edit, const char* label_name,
                          const char* edit_name, int r) {
    label = MakeLabel(QString(), label_name, area);
    edit = MakeEdit(edit_name, area);
    label->setBuddy(edit);
    constants->addWidget(label, r, 0);
    constants->addWidget(edit, r, 1);
  };
  add_constant(length_label_, length_edit_, "lengthLabel", "lengthEdit", 0);
  add_constant(e_label_, e_edit_, "eLabel", "eEdit", 1);
  add_constant(inertia_label_, inertia_edit_, "inertiaLabel", "inertiaEdit", 2);
  add_constant(unbraced_label_, unbraced_edit_, "unbracedLabel", "unbracedEdit", 3);
  column->addLayout(constants);
  ConnectGuarded(length_edit_, &QLineEdit::editingFinished, this, prompter(),
                 [this] { OnLengthEdited(); });
  connect(unbraced_edit_, &QLineEdit::textEdited, this,
          [this](const QString& t) { Guarded([this, t] { OnUnbracedEdited(t); }); });

  auto* axis_row = new QHBoxLayout;
  axis_group_ = new QButtonGroup(area);
  AddOption(axis_group_, axis_row, "Loads about Strong Axis", "strongAxisOption", 0);
  AddOption(axis_group_, axis_row, "Loads about weak axis", "weakAxisOption", 1);
  column->addLayout(axis_row);
  connect(axis_group_, &QButtonGroup::idClicked, this,
          [this](int id) { Guarded([this, id] { OnAxisChosen(id); }); });

  auto* supports = new QHBoxLayout;
  auto support_frame = [&](const char* title, const char* name, const char* prefix,
                           QButtonGroup*& group) {
    auto* frame = new QGroupBox(title, area);
    frame->setObjectName(name);
    auto* l = new QVBoxLayout(frame);
    group = new QButtonGroup(frame);
    AddOption(group, l, "Fixed", QString(prefix) + "Fixed", static_cast<int>(SupportKind::kFixed));
    AddOption(group, l, "Pinned", QString(prefix) + "Pinned",
              static_cast<int>(SupportKind::kPinned));
    AddOption(group, l, "Free", QString(prefix) + "Free", static_cast<int>(SupportKind::kFree));
    const bool left = &group == &left_group_;
    connect(group, &QButtonGroup::idClicked, this,
            [this, left](int id) { Guarded([this, left, id] { OnSupportChosen(left, id); }); });
    supports->addWidget(frame);
  };
  support_frame("Left Support", "leftSupportFrame", "left", left_group_);
  support_frame("Right Support", "rightSupportFrame", "right", right_group_);
  column->addLayout(supports);

  beam_picture_ = new CanvasWidget(area);
  beam_picture_->setObjectName("beamPicture");
  beam_picture_->setMinimumSize(320, 60);
  // Loads and supports at the very ends of the span are drawn whole.
  beam_picture_->SetHorizontalMargins(6, 6);
  column->addWidget(beam_picture_);

  auto* loads = new QGroupBox("Loads", area);
  loads->setObjectName("loadsFrame");
  auto* loads_layout = new QVBoxLayout(loads);
  auto* kinds = new QGridLayout;
  kind_group_ = new QButtonGroup(loads);
  for (int i = 0; i < 8; ++i) {
    LoadKind kind = kKinds[i];
    auto* option = new QRadioButton(Q(LoadOptionCaption(kind)), loads);
    option->setObjectName(QString("loadKind%1").arg(static_cast<int>(kind)));
    kind_group_->addButton(option, static_cast<int>(kind));
    kinds->addWidget(option, i % 4, i / 4);
  }
  connect(kind_group_, &QButtonGroup::idClicked, this,
          [this](int id) { Guarded([this, id] { OnLoadKindChosen(id); }); });
  auto* kinds_and_sketch = new QHBoxLayout;
  kinds_and_sketch->addLayout(kinds);
  load_sketch_ = new CanvasWidget(loads);
  load_sketch_->setObjectName("loadSketch");
  load_sketch_->setMinimumSize(140, 80);
  kinds_and_sketch->addWidget(load_sketch_, 1);
  loads_layout->addLayout(kinds_and_sketch);

  auto* inputs = new QHBoxLayout;
  {
    // The case of the load being entered, beside its values.
    auto* panel = new QWidget(loads);
    panel->setObjectName("panelCase");
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    QLabel* label = MakeLabel("&Case", "labelCase", panel);
    case_chooser_ = new QComboBox(panel);
    case_chooser_->setObjectName("loadCaseChooser");
    for (LoadCase c : kAllLoadCases) {
      case_chooser_->addItem(Q(LoadCaseName(c)));
      case_chooser_->setItemData(static_cast<int>(CaseIndex(c)), kCaseTips[CaseIndex(c)],
                                 Qt::ToolTipRole);
    }
    label->setBuddy(case_chooser_);
    l->addWidget(label);
    l->addWidget(case_chooser_);
    inputs->addWidget(panel);
    connect(case_chooser_, &QComboBox::activated, this,
            [this](int i) { Guarded([this, i] { OnCaseChosen(i); }); });
  }
  auto input_panel = [&](InputPanel& p, const char* key) {
    p.panel = new QWidget(loads);
    p.panel->setObjectName(QString("panel") + key);
    auto* l = new QVBoxLayout(p.panel);
    l->setContentsMargins(0, 0, 0, 0);
    p.label = MakeLabel(QString(), QString("label") + key, p.panel);
    p.edit = MakeEdit("", p.panel);
    p.edit->setObjectName(QString("edit") + key);
    p.label->setBuddy(p.edit);
    l->addWidget(p.label);
    l->addWidget(p.edit);
    inputs->addWidget(p.panel);
  };
  input_panel(a_, "A");
  input_panel(b_, "B");
  input_panel(p_, "P");
  input_panel(w_, "W");
  input_panel(m_, "M");
  input_panel(disp_, "Disp");
  loads_layout->addLayout(inputs);

  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* caption, const char* name, void (SingleSpanWindow::*slot)()) {
    auto* b = new QPushButton(caption, loads);
    b->setObjectName(name);
    buttons->addWidget(b);
    ConnectGuarded(b, &QPushButton::clicked, this, prompter(), [this, slot] { (this->*slot)(); });
    return b;
  };
  add_button_ = button("Add &New", "addButton", &SingleSpanWindow::OnAddNew);
  edit_button_ = button("&Edit", "editButton", &SingleSpanWindow::OnEdit);
  delete_button_ = button("&Delete", "deleteButton", &SingleSpanWindow::OnDelete);
  clear_button_ = button("C&lear", "clearButton", &SingleSpanWindow::OnClear);
  loads_layout->addLayout(buttons);
  column->addWidget(loads);
  column->addWidget(BuildCombinationsArea(area));
  return area;
}

QWidget* SingleSpanWindow::BuildCombinationsArea(QWidget* parent) {
  auto* frame = new QGroupBox("Load Combinations", parent);
  frame->setObjectName("combinationsFrame");
  auto* grid = new QGridLayout(frame);
  set_chooser_ = new QComboBox(frame);
  set_chooser_->setObjectName("combinationSetChooser");
  for (CombinationSet set : kSetOrder) set_chooser_->addItem(Q(CombinationSetTitle(set)));
  connect(set_chooser_, &QComboBox::activated, this,
          [this](int i) { Guarded([this, i] { OnSetChosen(i); }); });
  combinations_button_ = new QPushButton("C&ombinations\u2026", frame);
  combinations_button_->setObjectName("combinationsButton");
  ConnectGuarded(combinations_button_, &QPushButton::clicked, this, prompter(),
                 [this] { OnCombinations(); });
  grid->addWidget(set_chooser_, 0, 0, 1, 4);
  grid->addWidget(combinations_button_, 0, 4);
  auto limit = [&](const char* caption, const char* label_name, const char* edit_name,
                   QLineEdit*& edit, int c) {
    QLabel* label = MakeLabel(caption, label_name, frame);
    edit = MakeEdit(edit_name, frame);
    edit->setMaximumWidth(70);
    label->setBuddy(edit);
    grid->addWidget(label, 1, c);
    grid->addWidget(edit, 1, c + 1);
  };
  limit("Deflection l&imits: live L/", "liveLimitLabel", "liveLimitEdit", live_limit_edit_, 0);
  limit("total L/", "totalLimitLabel", "totalLimitEdit", total_limit_edit_, 2);
  grid->setColumnStretch(4, 1);
  return frame;
}

QWidget* SingleSpanWindow::BuildResultsArea() {
  auto* area = new QWidget;
  area->setObjectName("resultsArea");
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(MakeLabel("Applied Loads", "appliedLoadsLabel", area));
  loads_list_ = new QListWidget(area);
  loads_list_->setObjectName("appliedLoadsList");
  loads_list_->setMinimumWidth(180);
  column->addWidget(loads_list_, 1);
  // A click selects a load for editing, and so does moving through the list with the keys; the
  // program's own rebuilding of the rows does not.
  connect(loads_list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Guarded([this, item] { OnListClicked(loads_list_->row(item)); });
  });
  // Moving through the list with the keys selects too; the current row Qt sets when the list
  // merely takes the focus does not.
  connect(loads_list_, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* current, QListWidgetItem* previous) {
            if (updating_list_ || !current || !previous) return;
            Guarded([this, current] { OnListClicked(loads_list_->row(current)); });
          });

  auto* grid = new QGridLayout;
  auto result_field = [&](ResultField& f, const char* key, int r) {
    f.label = MakeLabel(QString(), QString(key) + "Label", area);
    f.value = MakeEdit("", area);
    f.value->setObjectName(QString(key) + "Value");
    f.value->setReadOnly(true);
    // Read-only: Tab goes from input to input.
    f.value->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(f.label, r, 0);
    grid->addWidget(f.value, r, 1);
  };
  result_field(r1_, "r1", 0);
  result_field(r2_, "r2", 1);
  result_field(axial_, "axial", 2);
  result_field(max_moment_, "maxMoment", 3);
  result_field(max_shear_, "maxShear", 4);
  result_field(max_deflection_, "maxDeflection", 5);
  column->addLayout(grid);
  // After a run: the envelope of the combinations with the governing ones named, and the
  // deflection limits.
  combined_list_ = new QListWidget(area);
  combined_list_->setObjectName("combinedResultsList");
  combined_list_->setWordWrap(true);
  combined_list_->setResizeMode(QListView::Adjust);
  combined_list_->setMinimumWidth(180);
  combined_list_->hide();
  column->addWidget(combined_list_, 1);

  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* caption, const char* name, void (SingleSpanWindow::*slot)()) {
    auto* b = new QPushButton(caption, area);
    b->setObjectName(name);
    buttons->addWidget(b);
    ConnectGuarded(b, &QPushButton::clicked, this, prompter(), [this, slot] { (this->*slot)(); });
    return b;
  };
  run_button_ = button("&RUN", "runButton", &SingleSpanWindow::OnRun);
  more_button_ = button("&More", "moreButton", &SingleSpanWindow::OnMore);
  view_diag_button_ = button("&View Diag.", "viewDiagButton", &SingleSpanWindow::OnViewDiagrams);
  view_diag_button_->setEnabled(false);
  stale_note_ = MakeStaleNote(area);
  column->addWidget(stale_note_);
  column->addLayout(buttons);
  return area;
}

QWidget* SingleSpanWindow::BuildCodeCheckPanel() {
  auto* panel = new QGroupBox("Code Check Properties, which may be used by the Program");
  panel->setObjectName("codeCheckPanel");
  code_check_panel_ = panel;
  auto* column = new QVBoxLayout(panel);

  auto* member_row = new QHBoxLayout;
  member_row->addWidget(MakeLabel("Member", "memberLabel", panel));
  section_name_label_ = MakeLabel(QString(), "sectionNameLabel", panel);
  member_row->addWidget(section_name_label_, 1);
  // Which rules "Run Code Check" applies to the member.
  QLabel* check_label = MakeLabel("Desi&gn check", "steelCheckLabel", panel);
  steel_check_chooser_ = new QComboBox(panel);
  steel_check_chooser_->setObjectName("steelCheckChooser");
  for (SteelCheck check : kSteelChecks) steel_check_chooser_->addItem(Q(SteelCheckName(check)));
  check_label->setBuddy(steel_check_chooser_);
  member_row->addWidget(check_label);
  member_row->addWidget(steel_check_chooser_);
  connect(steel_check_chooser_, &QComboBox::activated, this,
          [this](int i) { Guarded([this, i] { OnSteelCheckChosen(i); }); });
  column->addLayout(member_row);

  auto* grid = new QGridLayout;
  for (int i = 0; i < kCodeCheckFieldCount; ++i) {
    cc_labels_[i] = MakeLabel(QString(), QString(kCodeCheckNames[i]) + "Label", panel);
    cc_edits_[i] = MakeEdit("", panel);
    cc_edits_[i]->setObjectName(QString(kCodeCheckNames[i]) + "Edit");
    cc_edits_[i]->setMinimumWidth(80);
    cc_labels_[i]->setBuddy(cc_edits_[i]);
    int r = i % 8, c = (i / 8) * 2;
    grid->addWidget(cc_labels_[i], r, c);
    grid->addWidget(cc_edits_[i], r, c + 1);
  }
  column->addLayout(grid);

  auto* choices = new QHBoxLayout;
  auto* members = new QGroupBox("Valid Member Types", panel);
  members->setObjectName("memberTypesFrame");
  auto* ml = new QVBoxLayout(members);
  member_group_ = new QButtonGroup(members);
  for (int i = 0; i < static_cast<int>(std::size(kMemberOptions)); ++i)
    AddOption(member_group_, ml, kMemberOptions[i].caption, kMemberOptions[i].object_name, i);
  connect(member_group_, &QButtonGroup::idClicked, this,
          [this](int id) { Guarded([this, id] { OnMemberTypeChosen(id); }); });
  choices->addWidget(members);

  auto* right = new QVBoxLayout;
  auto* compact = new QGroupBox("Compact Member", panel);
  compact->setObjectName("compactFrame");
  auto* cl = new QVBoxLayout(compact);
  compact_group_ = new QButtonGroup(compact);
  AddOption(compact_group_, cl, "Yes", "compactYes", 1);
  AddOption(compact_group_, cl, "No", "compactNo", 2);
  connect(compact_group_, &QButtonGroup::idClicked, this,
          [this](int id) { Guarded([this, id] { OnCompactChosen(id); }); });
  right->addWidget(compact);
  auto* recalc = new QPushButton("Recalc. s&hear area", panel);
  recalc->setObjectName("recalcShearAreaButton");
  ConnectGuarded(recalc, &QPushButton::clicked, this, prompter(), [this] { OnRecalcShearArea(); });
  right->addWidget(recalc);
  auto* close = new QPushButton("Close", panel);
  close->setObjectName("codeCheckPanelClose");
  ConnectGuarded(close, &QPushButton::clicked, this, prompter(),
                 [this, panel] { HidePanel(panel); });
  right->addWidget(close);
  right->addStretch(1);
  choices->addLayout(right);
  column->addLayout(choices);
  panel->hide();
  return panel;
}

QWidget* SingleSpanWindow::BuildCodeCheckResultsPanel() {
  auto* panel = new QGroupBox("ASD 9th Edition Code Check Results");
  panel->setObjectName("codeCheckResultsPanel");
  cc_results_panel_ = panel;
  auto* column = new QVBoxLayout(panel);
  cc_results_list_ = new QListWidget(panel);
  cc_results_list_->setObjectName("codeCheckResultsList");
  cc_results_list_->setMinimumWidth(520);
  WrapLines(cc_results_list_);
  column->addWidget(cc_results_list_);
  auto* close = new QPushButton("Close", panel);
  close->setObjectName("codeCheckResultsClose");
  ConnectGuarded(close, &QPushButton::clicked, this, prompter(),
                 [this, panel] { HidePanel(panel); });
  column->addWidget(close, 0, Qt::AlignRight);
  panel->hide();
  return panel;
}

QWidget* SingleSpanWindow::BuildSiStressPanel() {
  auto* panel = new QGroupBox("SI Units Stress Output");
  panel->setObjectName("siStressPanel");
  si_panel_ = panel;
  auto* grid = new QGridLayout(panel);
  auto row = [&](const char* caption, const char* name, int r) {
    grid->addWidget(MakeLabel(caption, QString(name) + "Caption", panel), r, 0);
    QLabel* value = MakeLabel(QString(), QString(name) + "Value", panel);
    grid->addWidget(value, r, 1);
    return value;
  };
  si_bending_ = row("Max. Bending Stress(kpa)", "siBending", 0);
  si_shear_ = row("Max. Shear Stress(kpa)", "siShear", 1);
  si_axial_ = row("Max. Axial Stress(kpa)", "siAxial", 2);
  auto* ok = new QPushButton("OK", panel);
  ok->setObjectName("siStressOk");
  ConnectGuarded(ok, &QPushButton::clicked, this, prompter(), [this, panel] { HidePanel(panel); });
  grid->addWidget(ok, 3, 1, Qt::AlignRight);
  panel->hide();
  return panel;
}

QWidget* SingleSpanWindow::BuildDiagramsPanel() {
  auto* panel = new QGroupBox("Diagrams");
  panel->setObjectName("diagramsPanel");
  diagrams_panel_ = panel;
  auto* column = new QVBoxLayout(panel);
  {
    auto* row = new QHBoxLayout;
    QLabel* label = MakeLabel("Sho&w", "diagramChooserLabel", panel);
    diagram_chooser_ = new QComboBox(panel);
    diagram_chooser_->setObjectName("diagramChooser");
    diagram_chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(diagram_chooser_);
    row->addWidget(label);
    row->addWidget(diagram_chooser_);
    row->addStretch(1);
    column->addLayout(row);
    connect(diagram_chooser_, &QComboBox::activated, this,
            [this](int i) { Guarded([this, i] { OnDiagramChosen(i); }); });
    // Shown after a run with a combination set.
    label->hide();
    diagram_chooser_->hide();
  }
  // The plots and the cursor bar share one grid column, so that the bar is exactly as wide as
  // the plots; the maxima stand in the column beside them.
  auto* plots = new QGridLayout;
  constexpr const char* kTitles[] = {"Shear", "Moment", "Deflected Shape"};
  constexpr const char* kNames[] = {"shearDiagram", "momentDiagram", "deflectionDiagram"};
  for (int i = 0; i < 3; ++i) {
    plots->addWidget(MakeLabel(kTitles[i], QString(kNames[i]) + "Title", panel), 2 * i, 0);
    diagrams_[i] = new DiagramCanvas(panel);
    diagrams_[i]->setObjectName(kNames[i]);
    diagrams_[i]->setMinimumSize(360, 90);
    connect(diagrams_[i], &CanvasWidget::MouseMovedTo, this,
            [this](double x, double) { Guarded([this, x] { OnDiagramMouse(x); }); });
    plots->addWidget(diagrams_[i], 2 * i + 1, 0);
    plots->setRowStretch(2 * i + 1, 1);
    auto* max = new QVBoxLayout;
    diagram_max_captions_[i] = MakeLabel(QString(), QString(kNames[i]) + "MaxCaption", panel);
    diagram_max_values_[i] = MakeLabel(QString(), QString(kNames[i]) + "MaxValue", panel);
    diagram_max_captions_[i]->setMinimumWidth(
        diagram_max_captions_[i]->fontMetrics().horizontalAdvance("Max. Moment(ft-lbs)MM"));
    max->addStretch(1);
    max->addWidget(diagram_max_captions_[i]);
    max->addWidget(diagram_max_values_[i]);
    max->addStretch(1);
    plots->addLayout(max, 2 * i + 1, 1);
  }
  plots->setColumnStretch(0, 1);
  cursor_ = new QScrollBar(Qt::Horizontal, panel);
  cursor_->setObjectName("diagramCursor");
  // Left/Right one station, Page Up/Down ten, Home/End the ends.
  cursor_->setSingleStep(1);
  cursor_->setPageStep(10);
  cursor_->setFocusPolicy(Qt::StrongFocus);
  cursor_->setInvertedControls(false);  // a scroll bar's keys run backwards otherwise
  connect(cursor_, &QScrollBar::valueChanged, this,
          [this](int v) { Guarded([this, v] { OnCursorMoved(v); }); });
  plots->addWidget(cursor_, 6, 0);
  column->addLayout(plots, 1);
  AlignPlotsWithScrollBar(*cursor_, {diagrams_.begin(), diagrams_.end()});

  auto* readout = new QGridLayout;
  auto value = [&](const char* caption, const char* name, int c) {
    readout->addWidget(MakeLabel(caption, QString(name) + "Caption", panel), 0, c);
    QLabel* v = MakeLabel(QString(), name, panel);
    readout->addWidget(v, 1, c);
    return v;
  };
  cursor_x_ = value("X", "cursorPosition", 0);
  cursor_unit_ = MakeLabel(QString(), "cursorPositionUnit", panel);
  readout->addWidget(cursor_unit_, 1, 1);
  cursor_shear_ = value("V at X", "cursorShear", 2);
  cursor_moment_ = value("M at X", "cursorMoment", 3);
  cursor_deflection_ = value("y at X", "cursorDeflection", 4);
  cursor_rotation_ = value("Rot. at X(rad)", "cursorRotation", 5);
  column->addLayout(readout);

  auto* close = new QPushButton("Close", panel);
  close->setObjectName("diagramsClose");
  ConnectGuarded(close, &QPushButton::clicked, this, prompter(),
                 [this, panel] { HidePanel(panel); });
  column->addWidget(close, 0, Qt::AlignRight);
  panel->hide();
  return panel;
}

QWidget* SingleSpanWindow::BuildReportHeadingPanel() {
  auto* panel = new QGroupBox("Report Heading");
  panel->setObjectName("reportHeadingPanel");
  heading_panel_ = panel;
  auto* column = new QVBoxLayout(panel);
  for (int i = 0; i < 4; ++i) {
    heading_edits_[i] = MakeEdit("", panel);
    heading_edits_[i]->setObjectName(QString("headingEdit%1").arg(i + 1));
    column->addWidget(heading_edits_[i]);
  }
  auto* ok = new QPushButton("OK", panel);
  ok->setObjectName("reportHeadingOk");
  ConnectGuarded(ok, &QPushButton::clicked, this, prompter(), [this] { OnReportHeadingOk(); });
  column->addWidget(ok, 0, Qt::AlignRight);
  panel->hide();
  return panel;
}

void SingleSpanWindow::BuildMenus() {
  const auto action = [this](QMenu* menu, const char* caption, const char* name,
                             std::function<void()> run, QKeySequence shortcut = {},
                             std::function<bool()> enabled = {}) {
    return AddAction(menu, ActionSpec{caption, name, shortcut, std::move(run), std::move(enabled)});
  };

  QMenu* files = menuBar()->addMenu("&Files");
  files->setObjectName("filesMenu");
  action(files, "Save", "actionSave", [this] { OnSaveJob(); }, QKeySequence::Save);
  action(files, "Load", "actionLoad", [this] { OnLoadJob(); }, QKeySequence::Open);
  action(files, "Export values\u2026", "actionExportValues", [this] { OnExportValues(); });

  QMenu* youngs = menuBar()->addMenu("&Youngs Modulus");
  youngs->setObjectName("youngsMenu");
  constexpr std::pair<YoungsMaterial, const char*> kMaterials[] = {
      {YoungsMaterial::kCarbonSteel, "actionCarbonSteel"},
      {YoungsMaterial::kStainlessSteel, "actionStainlessSteel"},
      {YoungsMaterial::kTungsten, "actionTungsten"},
      {YoungsMaterial::kAluminum, "actionAluminum"}};
  for (auto [material, name] : kMaterials)
    action(youngs, YoungsMenuCaption(material).data(), name,
           [this, material = material] { OnYoungs(material); });

  QMenu* accuracy = menuBar()->addMenu("&Accuracy");
  accuracy->setObjectName("accuracyMenu");
  action(accuracy, "General", "actionAccuracyGeneral", [this] { OnAccuracyGeneral(); });
  action(accuracy, "Uniform Conversion", "actionUniformConversion",
         [this] { OnUniformConversion(); });

  // A section tool this build lacks keeps its item disabled.
  action(
      nullptr, "&Shape Data Base", "actionShapeDataBase",
      [this] { OpenSectionTool(tool_id::kShapeBrowser); }, {},
      [this] { return context().Offers(tool_id::kShapeBrowser); });
  action(
      nullptr, "Sec&tion Prop. Calc.", "actionSectionPropCalc",
      [this] { OpenSectionTool(tool_id::kSectionProps); }, {},
      [this] { return context().Offers(tool_id::kSectionProps); });
  // The code check works in US units, the SI stresses in SI, as the window was opened.
  action(
      nullptr, "Run Code Chec&k", "actionRunCodeCheck", [this] { OnRunCodeCheck(); }, {},
      [this] { return Document::CodeCheckAvailable(model_.job()); });
  action(
      nullptr, "Ma&x Stress (SI units)", "actionMaxStressSi", [this] { OnMaxStressSi(); }, {},
      [this] { return InputCaptionsFor(units_).max_stress_enabled; });

  QMenu* print = menuBar()->addMenu("&Print");
  print->setObjectName("printMenu");
  QMenu* diagrams = print->addMenu("Print Diagrams");
  diagrams->setObjectName("printDiagramsMenu");
  action(diagrams, "Default Printer", "actionPrintDiagramsDefault",
         [this] { OnPrintDiagrams(PrintChoice::kDefaultPrinter); });
  action(diagrams, "Windows Print Control", "actionPrintDiagramsDialog",
         [this] { OnPrintDiagrams(PrintChoice::kPrintDialog); });
  QMenu* report = print->addMenu("Print Report");
  report->setObjectName("printReportMenu");
  action(
      report, "Default Printer", "actionPrintReportDefault",
      [this] { OnPrintReport(PrintChoice::kDefaultPrinter); }, QKeySequence::Print);
  action(report, "Windows Print Control", "actionPrintReportDialog",
         [this] { OnPrintReport(PrintChoice::kPrintDialog); });
  action(print, "Create Report Heading", "actionCreateReportHeading", [this] {
    const ReportHeading& heading = model_.job().heading;
    for (int i = 0; i < 4; ++i) heading_edits_[i]->setText(Q(heading[i]));
    ShowPanel(heading_panel_);
  });
  action(print, "Report to Text File", "actionReportToFile", [this] { OnReportToFile(); });
}

void SingleSpanWindow::ApplyCaptions() {
  InputCaptions c = InputCaptionsFor(units_);
  length_label_->setText(Q(c.length));
  e_label_->setText(Q(c.e));
  inertia_label_->setText(Q(c.inertia));
  unbraced_label_->setText(Q(c.unbraced));
  a_.label->setText(Q(c.a));
  b_.label->setText(Q(c.b));
  p_.label->setText(Q(c.p));
  w_.label->setText(Q(c.w));
  m_.label->setText(Q(c.m));
  disp_.label->setText(Q(c.disp));
  for (int i = 0; i < kCodeCheckFieldCount; ++i) cc_labels_[i]->setText(Q(c.code_check[i]));

  ResultCaptions r = ResultCaptionsFor(units_);
  r1_.label->setText(Q(r.r1));
  r2_.label->setText(Q(r.r2));
  axial_.label->setText(Q(r.axial));
  max_moment_.label->setText(Q(r.max_moment));
  max_shear_.label->setText(Q(r.max_shear));
  max_deflection_.label->setText(Q(r.max_deflection));
  diagram_max_captions_[0]->setText(Q(r.max_shear));
  diagram_max_captions_[1]->setText(Q(r.max_moment));
  diagram_max_captions_[2]->setText(Q(r.max_deflection));
  cursor_unit_->setText(Q(r.position_unit));
}

void SingleSpanWindow::ShowPanel(QWidget* panel) {
  panel->show();
  FitPanels();
  auto bring_into_view = [this, panel] {
    panels_scroll_->ensureWidgetVisible(panel, 0, 0);
    panels_scroll_->horizontalScrollBar()->setValue(0);
  };
  bring_into_view();
  // Once the window system has given the window its new size the panels may stand in another
  // arrangement: the panel just opened is brought into view again then.
  QTimer::singleShot(0, panel, [this, bring_into_view] {
    Guarded([this, bring_into_view] {
      panels_content_->layout()->activate();
      bring_into_view();
    });
  });
}

void SingleSpanWindow::HidePanel(QWidget* panel) {
  panel->hide();
  FitPanels();
}

// Side by side where the panel area is wide enough for both columns, one under the other (and
// scrolling down) where it is not, so that no panel is cut off at the side.
void SingleSpanWindow::ArrangePanels() {
  auto* box = static_cast<QBoxLayout*>(panels_content_->layout());
  const int both = fixed_column_->sizeHint().width() + growing_column_->minimumSize().width() +
                   box->spacing() + panels_scroll_->verticalScrollBar()->sizeHint().width();
  const int room = panels_scroll_->width();
  const auto direction = room >= both ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (box->direction() != direction) box->setDirection(direction);
}

void SingleSpanWindow::resizeEvent(QResizeEvent* e) {
  ToolWindow::resizeEvent(e);
  if (panels_scroll_->isVisible()) ArrangePanels();
}

void SingleSpanWindow::FitPanels() {
  static_cast<QBoxLayout*>(panels_content_->layout())->setDirection(QBoxLayout::LeftToRight);
  panels_content_->layout()->activate();
  bool any = false;
  for (QWidget* panel : panels_) any = any || !panel->isHidden();
  panels_scroll_->setVisible(any);
  const QSize content = panels_content_->sizeHint();
  const int scroll_bar = panels_scroll_->verticalScrollBar()->sizeHint().width();
  // Below this the panels scroll sideways rather than push the input off the window.
  constexpr int kNarrowestPanels = 320;
  panels_scroll_->setMinimumWidth(any ? std::min(content.width() + scroll_bar, kNarrowestPanels)
                                      : 0);
  KeepMinimumSize(*this);

  // The window keeps the size the user gave it, growing only as far as the open panels need and
  // the screen allows.
  QSize want = isVisible() ? size() : sizeHint();
  if (any) {
    QLayout* row = centralWidget()->layout();
    int beside = row->contentsMargins().left() + row->contentsMargins().right();
    for (int i = 0; i < row->count(); ++i) {
      QWidget* w = row->itemAt(i)->widget();
      if (w && w != panels_scroll_) beside += w->sizeHint().width() + row->spacing();
    }
    const int menu = menuBar()->sizeHint().height();
    want = want.expandedTo(QSize(beside + content.width() + scroll_bar,
                                 menu + content.height() + 2 * row->spacing() + 24));
  }
  ResizeWithinScreen(*this, want);
  centralWidget()->layout()->activate();
  ArrangePanels();
}

// ---- widgets <-> model ----------------------------------------------------------------------

LoadFields SingleSpanWindow::TypedLoadFields() const {
  const LoadFields& kept = model_.fields();
  return LoadFields{NumberTextFrom(a_.edit, kept.a), NumberTextFrom(b_.edit, kept.b),
                    NumberTextFrom(p_.edit, kept.p), NumberTextFrom(w_.edit, kept.w),
                    NumberTextFrom(m_.edit, kept.m), NumberTextFrom(disp_.edit, kept.disp)};
}

void SingleSpanWindow::PullPlainTexts() {
  SingleSpanJob& job = model_.mutable_job();
  job.e_text = NumberTextFrom(e_edit_, job.e_text);
  job.inertia_text = NumberTextFrom(inertia_edit_, job.inertia_text);
  for (int i = 0; i < kCodeCheckFieldCount; ++i)
    job.code_check_texts[i] = NumberTextFrom(cc_edits_[i], job.code_check_texts[i]);
  // A limit box that does not read keeps the job's limit (RUN and Save say why).
  if (auto n = LimitOf(live_limit_edit_)) job.deflection_limits.live = *n;
  if (auto n = LimitOf(total_limit_edit_)) job.deflection_limits.total = *n;
  model_.SetFields(TypedLoadFields());
}

void SingleSpanWindow::PullTexts() {
  PullPlainTexts();
  MessageLog shown(&prompter());
  const std::string unbraced = NumberTextFrom(unbraced_edit_, model_.job().unbraced_text);
  if (unbraced != model_.job().unbraced_text) model_.ChangeUnbracedLength(unbraced, shown);
  const std::string length = NumberTextFrom(length_edit_, model_.job().length_text);
  if (length != model_.job().length_text) {
    // A refused change puts the current length back; the command then goes on with it.
    model_.ChangeLength(length, shown);
    ShowNumberText(length_edit_, model_.job().length_text);
    ShowList();
    RedrawBeamPicture();
  }
  dialogs_shown_ += shown.dialogs();
}

void SingleSpanWindow::ShowModel() {
  const SingleSpanJob& job = model_.job();
  ShowNumberText(length_edit_, job.length_text);
  ShowNumberText(e_edit_, job.e_text);
  ShowNumberText(inertia_edit_, job.inertia_text);
  ShowNumberText(unbraced_edit_, job.unbraced_text);
  for (int i = 0; i < kCodeCheckFieldCount; ++i)
    ShowNumberText(cc_edits_[i], job.code_check_texts[i]);
  CheckOnly(axis_group_, job.axis);
  CheckOnly(left_group_, static_cast<int>(job.left));
  CheckOnly(right_group_, static_cast<int>(job.right));
  CheckOnly(member_group_, MemberIndexOf(MemberTypeCode(job.member_type)));
  CheckOnly(compact_group_, job.compact_choice);
  section_name_label_->setText(Q(job.section_name));
  steel_check_chooser_->setCurrentIndex(SteelCheckIndexOf(job.steel_check));
  ShowCombinations();
  ShowList();
  ShowLoadFields();
  RedrawBeamPicture();
  ShowStaleness();
}

void SingleSpanWindow::ShowLoadFields() {
  const LoadFields& f = model_.fields();
  ShowNumberText(a_.edit, f.a);
  ShowNumberText(b_.edit, f.b);
  ShowNumberText(p_.edit, f.p);
  ShowNumberText(w_.edit, f.w);
  ShowNumberText(m_.edit, f.m);
  ShowNumberText(disp_.edit, f.disp);
  if (!model_.selected_load()) {
    ListUpdate guard(updating_list_);
    loads_list_->setCurrentRow(-1);
  }
  add_button_->setEnabled(model_.add_enabled());
  edit_button_->setEnabled(model_.edit_enabled());
  delete_button_->setEnabled(model_.delete_enabled());
  ShowLoadKind();
}

void SingleSpanWindow::ShowLoadKind() {
  LoadKind kind = model_.current_kind();
  CheckOnly(kind_group_, static_cast<int>(kind));
  LoadPanels panels = model_.visible_panels();
  a_.panel->setVisible(panels.a);
  b_.panel->setVisible(panels.b);
  p_.panel->setVisible(panels.p);
  w_.panel->setVisible(panels.w);
  m_.panel->setVisible(panels.m);
  disp_.panel->setVisible(panels.disp);
  // A support displacement counts in every combination: it has no case to choose.
  case_chooser_->setCurrentIndex(
      static_cast<int>(CaseIndex(IsDisplacement(kind) ? LoadCase::kD : model_.current_case())));
  case_chooser_->setEnabled(!IsDisplacement(kind));
  case_chooser_->setToolTip(IsDisplacement(kind)
                                ? "A support displacement counts in every combination"
                                : "The case of the load entered: Add New and Edit give it");
  load_sketch_->SetDraw([kind](Canvas& canvas) { DrawLoadSketch(canvas, kind); });
}

void SingleSpanWindow::ShowList() {
  ListUpdate guard(updating_list_);
  std::vector<std::string> lines = model_.ListLines();
  const std::vector<AppliedLoad>& loads = model_.job().loads;
  // Each load with its case; a support displacement, which counts in every combination, without.
  for (std::size_t i = 0; i < lines.size() && i < loads.size(); ++i)
    if (!IsDisplacement(loads[i].kind))
      lines[i] += " [" + std::string(LoadCaseName(loads[i].load_case)) + "]";
  loads_list_->clear();
  for (const std::string& line : lines) loads_list_->addItem(Q(line));
  if (auto selected = model_.selected_load(); selected && *selected < lines.size())
    loads_list_->setCurrentRow(static_cast<int>(*selected));
}

void SingleSpanWindow::RedrawBeamPicture() {
  const SingleSpanJob& job = model_.job();
  double length = ParseLenient(job.length_text);
  beam_picture_->SetDraw(
      [length, left = job.left, right = job.right, loads = job.loads](Canvas& canvas) {
        DrawBeamSystem(canvas, length, left, right, loads);
      });
}

// ---- what the user did ----------------------------------------------------------------------

void SingleSpanWindow::OnLoadKindChosen(int kind) {
  model_.SetFields(TypedLoadFields());
  model_.SelectKind(static_cast<LoadKind>(kind));
  ShowLoadKind();
}

void SingleSpanWindow::OnSupportChosen(bool left, int kind) {
  PullTexts();
  // Only the end that was clicked: setting the other end as well would re-derive K in between.
  if (left)
    model_.SetLeftSupport(static_cast<SupportKind>(kind));
  else
    model_.SetRightSupport(static_cast<SupportKind>(kind));
  ShowModel();
}

void SingleSpanWindow::OnAxisChosen(int axis) {
  PullTexts();
  model_.SetAxis(axis);
  ShowModel();
}

void SingleSpanWindow::OnMemberTypeChosen(int index) {
  PullTexts();
  if (index >= 0 && index < static_cast<int>(std::size(kMemberOptions)))
    model_.SetMemberType(kMemberOptions[index].code);
  ShowModel();
}

void SingleSpanWindow::OnCompactChosen(int choice) {
  PullTexts();
  model_.SetCompactChoice(choice);
  ShowModel();
}

void SingleSpanWindow::OnLengthEdited() {
  // A question box opened from here takes the focus and would finish the editing again.
  if (in_length_change_) return;
  if (NumberTextFrom(length_edit_, model_.job().length_text) == model_.job().length_text) return;
  in_length_change_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{in_length_change_};
  // Editing L ends when the user presses RUN. A box the change brings up (the length Caution)
  // takes the release of that press, so the click would be lost: it is made here once the box
  // is answered.
  const bool run_pressed = QApplication::focusWidget() == run_button_ &&
                           (QGuiApplication::mouseButtons() & Qt::LeftButton);
  const int dialogs_before = dialogs_shown_;
  PullTexts();
  ShowModel();
  if (run_pressed && dialogs_shown_ != dialogs_before) {
    const int runs = run_count_;
    QTimer::singleShot(0, this, [this, runs] {
      Guarded([this, runs] {
        run_button_->setDown(false);
        if (run_count_ == runs) OnRun();
      });
    });
  }
}

void SingleSpanWindow::OnUnbracedEdited(const QString& text) {
  PullPlainTexts();
  model_.ChangeUnbracedLength(S(text), prompter());
}

void SingleSpanWindow::OnAddNew() {
  PullTexts();
  if (model_.AddNew(TypedLoadFields(), prompter()).ok()) ShowModel();
}

void SingleSpanWindow::OnListClicked(int row) {
  if (row < 0) return;
  if (model_.SelectLoad(static_cast<std::size_t>(row))) ShowLoadFields();
}

void SingleSpanWindow::OnEdit() {
  PullTexts();
  if (model_.Edit(TypedLoadFields(), prompter()).ok()) ShowModel();
}

void SingleSpanWindow::OnDelete() {
  if (model_.Delete()) ShowModel();
}

void SingleSpanWindow::OnClear() {
  model_.Clear();
  ShowLoadFields();
}

void SingleSpanWindow::OnRun() {
  PullTexts();
  if (!CheckLimitTexts().ok()) return;
  if (!document_.Run(prompter()).ok()) return;
  ++run_count_;
  result_ = document_.shared_results();
  combined_ = document_.shared_combined();
  run_input_ = Document::RunInputsOf(model_.job()).analysis;
  run_length_ = document_.run_length();
  FillDiagramChooser();
  ShowResults();
  DrawDiagrams();
  ShowDerived();
  view_diag_button_->setEnabled(true);
  // The read-out belongs to the run now shown, at the station the cursor stands on.
  OnCursorMoved(cursor_->value());
  ShowStaleness();
}

SingleSpanJob SingleSpanWindow::TypedJob() const {
  SingleSpanJob job = model_.job();
  job.length_text = NumberTextFrom(length_edit_, job.length_text);
  job.e_text = NumberTextFrom(e_edit_, job.e_text);
  job.inertia_text = NumberTextFrom(inertia_edit_, job.inertia_text);
  job.unbraced_text = NumberTextFrom(unbraced_edit_, job.unbraced_text);
  for (int i = 0; i < kCodeCheckFieldCount; ++i)
    job.code_check_texts[i] = NumberTextFrom(cc_edits_[i], job.code_check_texts[i]);
  // A limit box that does not read matches no run.
  job.deflection_limits.live = LimitOf(live_limit_edit_).value_or(std::nan(""));
  job.deflection_limits.total = LimitOf(total_limit_edit_).value_or(std::nan(""));
  return job;
}

// Results that no longer match what the boxes hold are greyed with a note; a change to a
// code-check field alone greys only the code-check list and the SI stresses.
void SingleSpanWindow::ShowStaleness() {
  if (!result_) {
    ShowStaleNote(stale_note_, false, document_.StaleNote());
    return;
  }
  const SingleSpanJob typed = TypedJob();
  const RunInputs run_inputs = Document::RunInputsOf(typed);
  const bool results_stale = !document_.CurrentFor(run_inputs);
  const bool check_stale = !document_.CheckCurrentFor(run_inputs, Document::CheckInputsOf(typed));
  const QString note = Q(document_.StaleNote());
  for (ResultField* f : {&r1_, &r2_, &axial_, &max_moment_, &max_shear_, &max_deflection_})
    ShowStale(f->value, results_stale, note);
  for (CanvasWidget* d : diagrams_) ShowStale(d, results_stale, note);
  for (QLabel* l : diagram_max_values_) ShowStale(l, results_stale, note);
  for (QLabel* l : {cursor_x_, cursor_shear_, cursor_moment_, cursor_deflection_, cursor_rotation_})
    ShowStale(l, results_stale, note);
  ShowStale(combined_list_, results_stale, note);
  ShowStale(diagram_chooser_, results_stale, note);
  ShowStaleNote(stale_note_, results_stale, document_.StaleNote());
  ShowStale(cc_results_list_, check_stale, note);
  for (QLabel* l : {si_bending_, si_shear_, si_axial_}) ShowStale(l, check_stale, note);
}

void SingleSpanWindow::ShowResults() {
  ResultTexts t = FormatResults(*result_);
  r1_.value->setText(Q(t.r1));
  r2_.value->setText(Q(t.r2));
  axial_.value->setText(Q(t.axial));
  max_moment_.value->setText(Q(t.max_moment));
  max_shear_.value->setText(Q(t.max_shear));
  max_deflection_.value->setText(Q(t.max_deflection));
  combined_list_->clear();
  if (combined_)
    for (const std::string& line : CombinedResultLines(*combined_, units_))
      combined_list_->addItem(Q(line));
  combined_list_->setVisible(combined_ != nullptr);
}

void SingleSpanWindow::DrawDiagrams() {
  if (!result_) return;
  constexpr DiagramKind kKindsDrawn[] = {DiagramKind::kShear, DiagramKind::kMoment,
                                         DiagramKind::kDeflection};
  const bool envelope = combined_ && combined_->set != CombinationSet::kNone &&
                        diagram_choice_ == 0 && !combined_->envelope.x.empty();
  const std::shared_ptr<const AnalysisResult> shown =
      diagram_choice_ > 0 && chosen_run_ ? chosen_run_ : result_;
  for (int i = 0; i < 3; ++i) {
    DiagramKind kind = kKindsDrawn[i];
    DiagramScale previous = diagram_scales_[i];
    if (envelope) {
      diagram_scales_[i] = NextEnvelopeScale(combined_->envelope, kind, previous);
      diagrams_[i]->SetDraw(
          [run = combined_, kind, previous, length = run_length_, units = units_](Canvas& canvas) {
            DrawEnvelopeDiagram(canvas, run->envelope, kind, previous, length, units);
          });
      continue;
    }
    diagram_scales_[i] = NextDiagramScale(*shown, kind, previous);
    diagrams_[i]->SetDraw(
        [result = shown, kind, previous, length = run_length_, units = units_](Canvas& canvas) {
          DrawResultDiagram(canvas, *result, kind, previous, length, units);
        });
  }
  // Beside each picture: the largest value of what it shows; of an envelope, the largest and
  // the smallest.
  if (envelope) {
    const DiagramExtremes& e = combined_->envelope.extremes;
    diagram_max_values_[0]->setText(
        Q(Fixed2(e.shear.max.value) + "\n" + Fixed2(e.shear.min.value)));
    diagram_max_values_[1]->setText(
        Q(Fixed2(e.moment.max.value) + "\n" + Fixed2(e.moment.min.value)));
    diagram_max_values_[2]->setText(Q(FormatNumber(e.deflection.max.value, "0.0000") + "\n" +
                                      FormatNumber(e.deflection.min.value, "0.0000")));
  } else {
    ResultTexts t = FormatResults(*shown);
    diagram_max_values_[0]->setText(Q(t.max_shear));
    diagram_max_values_[1]->setText(Q(t.max_moment));
    diagram_max_values_[2]->setText(Q(t.max_deflection));
  }
}

void SingleSpanWindow::FillDiagramChooser() {
  const QString before = diagram_choice_ >= 0 ? diagram_chooser_->currentText() : QString();
  diagram_chooser_->clear();
  chosen_run_.reset();
  // After a run with a combination set: the envelope, each case and each combination. Without
  // one: the loads as entered and each case, when there is more than one.
  const bool named = combined_ && combined_->set != CombinationSet::kNone;
  const bool offered =
      combined_ && !combined_->combinations.empty() && (named || combined_->cases.size() > 1);
  diagram_chooser_->setVisible(offered);
  findChild<QLabel*>("diagramChooserLabel")->setVisible(offered);
  if (!offered) {
    diagram_choice_ = -1;
    return;
  }
  diagram_chooser_->addItem(named ? "Envelope" : "As entered");
  for (const CaseResult& c : combined_->cases)
    diagram_chooser_->addItem(Q("Case " + std::string(LoadCaseName(c.load_case))));
  if (named)
    for (const CombinationResult& c : combined_->combinations)
      diagram_chooser_->addItem(Q(c.combination.name));
  const int again = before.isEmpty() ? -1 : diagram_chooser_->findText(before);
  diagram_choice_ = again > 0 ? again : 0;
  diagram_chooser_->setCurrentIndex(diagram_choice_);
  chosen_run_ = ChosenRun();
  if (diagram_choice_ > 0 && !chosen_run_) {
    diagram_choice_ = 0;
    diagram_chooser_->setCurrentIndex(0);
  }
}

std::shared_ptr<const AnalysisResult> SingleSpanWindow::ChosenRun() {
  if (!combined_ || diagram_choice_ <= 0) return nullptr;
  auto k = static_cast<std::size_t>(diagram_choice_ - 1);
  if (k < combined_->cases.size())
    return std::shared_ptr<const AnalysisResult>(combined_, &combined_->cases[k].result);
  k -= combined_->cases.size();
  if (k >= combined_->combinations.size()) return nullptr;
  // The combination's factored loads (the support displacements with factor 1), run as the
  // combined run formed them.
  AnalysisInput in = run_input_;
  in.loads = FactoredLoads(run_input_.loads, combined_->combinations[k].combination.factors);
  AnalysisResult run;
  {
    BusyScope busy(prompter());
    run = RunAnalysis(in);
  }
  if (!run.outcome.ok()) {
    prompter().Message(run.outcome.message());
    return nullptr;
  }
  return std::make_shared<const AnalysisResult>(std::move(run));
}

void SingleSpanWindow::OnDiagramChosen(int index) {
  if (!combined_ || index < 0) return;
  diagram_choice_ = index;
  chosen_run_ = ChosenRun();
  if (index > 0 && !chosen_run_) {
    diagram_choice_ = 0;
    diagram_chooser_->setCurrentIndex(0);
  }
  DrawDiagrams();
  OnCursorMoved(cursor_->value());
}

void SingleSpanWindow::OnSteelCheckChosen(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kSteelChecks))) return;
  PullTexts();
  document_.SetSteelCheck(kSteelChecks[index]);
  // "Run Code Check" is offered to an SI job for the AISC 360-16 checks.
  RefreshActions();
  ShowStaleness();
}

void SingleSpanWindow::OnCaseChosen(int index) {
  if (index < 0 || index >= static_cast<int>(kLoadCaseCount)) return;
  model_.SelectCase(kAllLoadCases[static_cast<std::size_t>(index)]);
}

void SingleSpanWindow::OnSetChosen(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kSetOrder))) return;
  PullTexts();
  const CombinationSet set = kSetOrder[index];
  SingleSpanJob& job = model_.mutable_job();
  if (job.combinations.set == set) return;
  if (job.combinations.set == CombinationSet::kOwn) kept_own_ = job.combinations.own;
  if (set == CombinationSet::kOwn) {
    std::vector<Combination> own = kept_own_;
    if (own.empty()) {
      // A first list of its own starts as the set chosen before (the allowable-stress set after
      // none), reduced to the job's cases, to be edited.
      CasesPresent present;
      for (const AppliedLoad& l : job.loads)
        if (!IsDisplacement(l.kind)) present.Add(l.load_case);
      const CombinationSet from = job.combinations.set == CombinationSet::kNone
                                      ? CombinationSet::kAsceAsd
                                      : job.combinations.set;
      own = CombinationsFor(CombinationChoice{from, {}}, present).combinations;
    }
    job.combinations = CombinationChoice{CombinationSet::kOwn, std::move(own)};
  } else {
    job.combinations = CombinationChoice{set, {}};
  }
  ShowCombinations();
  ShowStaleness();
  if (set == CombinationSet::kOwn) OnCombinations();
}

void SingleSpanWindow::OnCombinations() {
  combinations_dialog_->Edit(model_.job().combinations, [this](const CombinationChoice& edited) {
    Guarded([this, &edited] {
      model_.mutable_job().combinations = edited;
      kept_own_ = edited.own;
      ShowCombinations();
      ShowStaleness();
    });
  });
}

void SingleSpanWindow::ShowCombinations() {
  const SingleSpanJob& job = model_.job();
  set_chooser_->setCurrentIndex(SetIndexOf(job.combinations.set));
  set_chooser_->setToolTip(Q(CombinationSetTitle(job.combinations.set)));
  // A box that reads as the job's limit keeps its text ("360.0" stays).
  for (auto [edit, n] : {std::pair{live_limit_edit_, job.deflection_limits.live},
                         std::pair{total_limit_edit_, job.deflection_limits.total}})
    if (LimitOf(edit) != n) edit->setText(Q(LimitText(n)));
}

Outcome SingleSpanWindow::CheckLimitTexts() {
  for (auto [edit, what] :
       {std::pair{live_limit_edit_, "live-load"}, std::pair{total_limit_edit_, "total-load"}}) {
    if (LimitOf(edit)) continue;
    const std::string text = "The " + std::string(what) +
                             " deflection limit is L/n with n a positive number, not \u201c" +
                             S(edit->text()) + "\u201d.";
    prompter().Message(text, "Load Combinations");
    edit->setFocus();
    return Outcome::Failed(text);
  }
  return {};
}

void SingleSpanWindow::OnMore() { ShowPanel(code_check_panel_); }

void SingleSpanWindow::OnViewDiagrams() {
  if (!result_) return;
  // The read-out is filled first, so that the panel is sized for its texts.
  if (cursor_->value() == 0)
    OnCursorMoved(0);
  else
    cursor_->setValue(0);
  ShowPanel(diagrams_panel_);
}

void SingleSpanWindow::OnCursorMoved(int station) {
  if (!result_) return;
  for (CanvasWidget* d : diagrams_) d->SetCursorX(station);
  const bool envelope = combined_ && combined_->set != CombinationSet::kNone &&
                        diagram_choice_ == 0 && !combined_->envelope.x.empty();
  CursorTexts t = envelope
                      ? FormatEnvelopeCursor(combined_->envelope, run_length_, station)
                      : FormatCursor(diagram_choice_ > 0 && chosen_run_ ? *chosen_run_ : *result_,
                                     run_length_, station);
  cursor_x_->setText(Q(t.x));
  cursor_shear_->setText(Q(t.shear));
  cursor_moment_->setText(Q(t.moment));
  cursor_deflection_->setText(Q(t.deflection));
  cursor_rotation_->setText(Q(t.rotation));
}

void SingleSpanWindow::OnDiagramMouse(double x) {
  if (!result_ || !std::isfinite(x)) return;
  cursor_->setValue(static_cast<int>(std::lround(std::clamp(x, 0.0, 1e9))));
}

void SingleSpanWindow::OnYoungs(YoungsMaterial material) {
  PullTexts();
  model_.SelectYoungsModulus(material);
  ShowModel();
}

void SingleSpanWindow::OnAccuracyGeneral() {
  if (model_.AskStationCount(prompter()).ok()) cursor_->setRange(0, model_.job().station_count);
  ShowStaleness();
}

void SingleSpanWindow::OnUniformConversion() {
  (void)model_.AskSplitCount(prompter());  // a refusal has been shown
  ShowStaleness();
}

void SingleSpanWindow::OnRecalcShearArea() {
  PullTexts();
  model_.RecalcShearArea();
  ShowModel();
}

void SingleSpanWindow::OnReportHeadingOk() {
  ReportHeading heading;
  for (int i = 0; i < 4; ++i) heading[i] = S(heading_edits_[i]->text());
  document_.SetReportHeading(heading);
  HidePanel(heading_panel_);
}

void SingleSpanWindow::OnPrintDiagrams(PrintChoice choice) {
  PullTexts();
  if (!document_.RequireCurrent(prompter()).ok()) return;
  // Letter for a US job, A4 for SI, with 0.75 in margins (the print dialog can change them).
  std::unique_ptr<Printer> printer =
      StartPrintJob(choice, prompter(), this, "Single span diagrams", model_.job().unit_system);
  if (!printer) return;
  (void)document_.PrintDiagrams(*printer, prompter());
}

void SingleSpanWindow::OnPrintReport(PrintChoice choice) {
  PullTexts();
  if (!document_.RequireCurrent(prompter()).ok()) return;
  std::unique_ptr<Printer> printer =
      StartPrintJob(choice, prompter(), this, "Single span report", model_.job().unit_system);
  if (!printer) return;
  (void)document_.PrintReport(*printer, prompter());
}

void SingleSpanWindow::OnReportToFile() {
  PullTexts();
  (void)document_.SaveReport(prompter());
}

void SingleSpanWindow::OnExportValues() {
  PullTexts();
  (void)document_.ExportValues(prompter());
}

void SingleSpanWindow::OnRunCodeCheck() {
  PullTexts();
  const Outcome checked = document_.RunCodeCheck(prompter());
  // The computed rT may have reached the job even when the check stopped later.
  ShowModel();
  if (!checked.ok()) return;
  static_cast<QGroupBox*>(cc_results_panel_)->setTitle(CheckResultsTitle(model_.job().steel_check));
  ShowDerived();
  ShowStaleness();
  diagrams_panel_->hide();
  ShowPanel(cc_results_panel_);
}

void SingleSpanWindow::OnMaxStressSi() {
  PullTexts();
  if (!document_.ComputeSiStresses(prompter()).ok()) return;
  ShowDerived();
  ShowStaleness();
  ShowPanel(si_panel_);
}

// The code-check list and the SI boxes hold what belongs to the run on screen, or nothing.
void SingleSpanWindow::ShowDerived() {
  cc_results_list_->clear();
  for (const std::string& line : document_.code_check_lines()) cc_results_list_->addItem(Q(line));
  const std::optional<SiStresses>& si = document_.si_stresses();
  si_bending_->setText(si ? Q(Fixed2(si->bending)) : QString());
  si_shear_->setText(si ? Q(Fixed2(si->shear)) : QString());
  si_axial_->setText(si ? Q(Fixed2(si->axial)) : QString());
}

void SingleSpanWindow::OnSaveJob() {
  PullTexts();
  if (!CheckLimitTexts().ok()) return;
  (void)document_.SaveJob(prompter());
}

void SingleSpanWindow::OnLoadJob() {
  if (!document_.LoadJob(prompter()).ok()) return;
  kept_own_.clear();
  RefreshActions();
  cursor_->setRange(0, model_.job().station_count);
  ClearResults();
  ShowModel();
}

void SingleSpanWindow::ClearResults() {
  result_.reset();
  combined_.reset();
  chosen_run_.reset();
  diagram_choice_ = -1;
  FillDiagramChooser();
  combined_list_->clear();
  combined_list_->hide();
  ShowStale(combined_list_, false, QString());
  ShowStale(diagram_chooser_, false, QString());
  run_length_ = 0;
  diagram_scales_ = {};
  for (ResultField* f : {&r1_, &r2_, &axial_, &max_moment_, &max_shear_, &max_deflection_}) {
    f->value->clear();
    ShowStale(f->value, false, QString());
  }
  cursor_->setValue(0);
  for (CanvasWidget* d : diagrams_) {
    d->SetDraw({});
    d->SetCursorX(-1);
    ShowStale(d, false, QString());
  }
  for (QLabel* l : diagram_max_values_) {
    l->clear();
    ShowStale(l, false, QString());
  }
  for (QLabel* l :
       {cursor_x_, cursor_shear_, cursor_moment_, cursor_deflection_, cursor_rotation_}) {
    l->clear();
    ShowStale(l, false, QString());
  }
  ShowDerived();
  ShowStale(cc_results_list_, false, QString());
  for (QLabel* l : {si_bending_, si_shear_, si_axial_}) ShowStale(l, false, QString());
  view_diag_button_->setEnabled(false);
  // The panels that only show results close with them.
  bool hidden = false;
  for (QWidget* panel : {diagrams_panel_, cc_results_panel_, si_panel_}) {
    hidden = hidden || !panel->isHidden();
    panel->hide();
  }
  if (hidden) FitPanels();
}

void SingleSpanWindow::OpenSectionTool(std::string_view tool) {
  // The section tool hands its section over on its OK; the window may be gone by then.
  QPointer<SingleSpanWindow> self(this);
  SectionReceiver receiver = [self](const MemberSection& section) {
    if (self) self->ReceiveSection(section);
  };
  // A job checked to AISC 360-16 asks the browser for the family's grade as the yield.
  receiver.aisc360 = model_.job().steel_check != SteelCheck::kAsd9th;
  context().Open(tool, std::move(receiver));
}

void SingleSpanWindow::ReceiveSection(const MemberSection& section) {
  if (ending()) return;
  Guarded([this, &section] {
    // What was typed goes into the job first, so that the section changes only what it brings.
    PullPlainTexts();
    model_.ApplySection(section);
    ShowModel();
  });
}

bool SingleSpanWindow::ConfirmQuit() {
  if (!document_.ModifiedFor(TypedJob())) return true;
  switch (prompter().AskSaveDiscardCancel(kUnsavedJobQuestion, "Multi-Load Single Span")) {
    case SaveChoice::kSave:
      PullTexts();
      if (!CheckLimitTexts().ok()) return false;
      return document_.SaveJob(prompter()).ok();
    case SaveChoice::kDiscard:
      return true;
    case SaveChoice::kCancel:
      return false;
  }
  return false;
}

// ---- events ---------------------------------------------------------------------------------

bool SingleSpanWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The report heading is the program's: another tool (or its job) may have changed it.
    Guarded([this] { document_.Activate(); });
  }
  return ToolWindow::event(e);
}

void SingleSpanWindow::Guarded(const std::function<void()>& action) {
  RunGuarded(prompter(), action);
}

}  // namespace trellis::single_span
