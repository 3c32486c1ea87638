#include "multi_span/multi_span_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "aisc360/section.h"
#include "common/numbers.h"
#include "common/steel_check.h"
#include "common/qt/canvas_widget.h"
#include "common/qt/combinations_dialog.h"
#include "common/qt/widget_helpers.h"
#include "common/qt/window_centring.h"
#include "multi_span/curve_integrations_dialog.h"
#include "multi_span/diagrams.h"
#include "multi_span/multi_span_output_window.h"

namespace trellis::multi_span {
namespace {

// Keeps a sketch's far-end supports whole: the margins either side of the drawing follow the
// picture's size, since a support's circle is sized by the picture (`margin` from its size).
class EndsWhole : public QObject {
 public:
  EndsWhole(CanvasWidget& picture, std::function<int(QSize)> margin)
      : QObject(&picture), picture_(picture), margin_(std::move(margin)) {
    picture.installEventFilter(this);
    Apply();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &picture_ && event->type() == QEvent::Resize) Apply();
    return false;
  }

 private:
  void Apply() {
    const int m = margin_(picture_.size());
    picture_.SetHorizontalMargins(m, m);
  }
  CanvasWidget& picture_;
  std::function<int(QSize)> margin_;
};

struct MemberOption {
  const char* code;
  const char* caption;
};
constexpr MemberOption kMemberOptions[] = {
    {"W", "W, AISC W Shape"}, {"C", "C, AISC Channel"}, {"A", "A, AISC Angle"},
    {"T", "T, AISC T Shape"}, {"P", "P, Pipe"},         {"ST", "ST, Structural Tube"},
    {"B", "B, Bar or Plate"},
};

constexpr struct {
  Material material;
  const char* caption;
} kMaterials[] = {{Material::kCarbonSteel, "Carbon Steel"},
                  {Material::kStainlessSteel, "Stainless Steel"},
                  {Material::kTungsten, "Tungsten"},
                  {Material::kAluminum, "Aluminum"}};

constexpr int kFixedId = static_cast<int>(EndSupport::kFixed);
constexpr int kPinnedId = static_cast<int>(EndSupport::kPinned);
constexpr int kNoneId = static_cast<int>(EndSupport::kNone);

QLabel* Readout(const char* name) {
  auto* l = new QLabel;
  l->setObjectName(name);
  l->setMinimumWidth(36);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

QPushButton* Button(const QString& caption, const char* name) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  return b;
}

// A chooser of the load cases, D first (a new load is dead load unless chosen otherwise).
QComboBox* CaseChooser(const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  for (LoadCase c : kAllLoadCases) box->addItem(Q(std::string(LoadCaseName(c))));
  return box;
}

LoadCase ChosenCase(const QComboBox* box) {
  return kAllLoadCases[static_cast<std::size_t>(std::clamp(box->currentIndex(), 0,
                                                           static_cast<int>(kLoadCaseCount) - 1))];
}

// The combination sets of the chooser, in its order.
// The steel checks of the chooser, in its order; the 9th-edition check is the default.
constexpr SteelCheck kChecks[] = {SteelCheck::kAsd9th, SteelCheck::kAisc360Asd,
                                  SteelCheck::kAisc360Lrfd};

constexpr CombinationSet kSets[] = {CombinationSet::kNone, CombinationSet::kAsceAsd,
                                    CombinationSet::kAsceStrength, CombinationSet::kOwn};

// One command of the menus: caption, object name, standard shortcut (if any) and action.
ActionSpec Command(const char* caption, const char* name, QKeySequence shortcut,
                   std::function<void()> run) {
  return ActionSpec{caption, name, shortcut, std::move(run), {}};
}
ActionSpec Command(const char* caption, const char* name, std::function<void()> run) {
  return Command(caption, name, QKeySequence(), std::move(run));
}

}  // namespace

MultiSpanWindow::MultiSpanWindow(ToolContext& context, code_check::CodeCheck& check,
                                 QWidget* parent)
    : ToolWindow(context, parent), doc_(std::make_unique<Document>(context.state, check)) {
  setObjectName("MultiSpanWindow");
  setWindowTitle("Multi Span Beams");
  BuildUi();
  BuildMenus();
  // Made now, so that its box is a number box of this window like every other.
  integrations_ = new CurveIntegrationsDialog(*doc_, prompter(), this);
  // The AISC 360-16 property table: in the working folder, or installed beside the program.
  doc_->SetAisc360TablePlaces(aisc360::TableCandidates(
      QDir::currentPath().toStdString(), QCoreApplication::applicationDirPath().toStdString()));
  ShowSupports();
  ShowCombinations();
  ShowSpan();
  FinishWindow();
  adjustSize();
}

OutputWindow* MultiSpanWindow::output_window() const { return output_; }

CurveIntegrationsDialog* MultiSpanWindow::integrations_dialog() const { return integrations_; }

void MultiSpanWindow::BuildUi() {
  auto* central = new QWidget;
  auto* outer = new QHBoxLayout(central);
  auto* main = new QVBoxLayout;

  beam_picture_ = new CanvasWidget;
  beam_picture_->setObjectName("beamSystemPicture");
  beam_picture_->setMinimumHeight(70);
  main->addWidget(beam_picture_, 2);

  auto* nav = new QHBoxLayout;
  nav->addWidget(new QLabel("No. of Spans"));
  span_count_ = Readout("spanCount");
  nav->addWidget(span_count_);
  nav->addSpacing(16);
  nav->addWidget(new QLabel("Span No."));
  auto* prev_span = Button("<", "spanPrevious");
  span_number_ = Readout("spanNumber");
  auto* next_span = Button(">", "spanNext");
  nav->addWidget(prev_span);
  nav->addWidget(span_number_);
  nav->addWidget(next_span);
  nav->addStretch();
  update_span_ = Button("&Update Span", "updateSpan");
  load_same_ = Button("Load &Same ", "loadSame");
  nav->addWidget(update_span_);
  nav->addWidget(load_same_);
  main->addLayout(nav);

  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildSpanBox(), 3);
  auto* right = new QVBoxLayout;
  right->addWidget(BuildLoadBox());
  right->addWidget(BuildSupports());
  right->addStretch();
  run_ = Button("&Run", "run");
  run_->setMinimumHeight(32);
  right->addWidget(run_);
  middle->addLayout(right, 2);
  auto* cases = new QVBoxLayout;
  cases->addWidget(BuildUniformLoads(), 1);
  cases->addWidget(BuildCombinations());
  middle->addLayout(cases, 2);
  main->addLayout(middle);

  span_picture_ = new CanvasWidget;
  span_picture_->setObjectName("currentSpanPicture");
  span_picture_->setMinimumHeight(70);
  main->addWidget(span_picture_, 2);
  // The beam sketch's circles have a radius of an eighth of its height, the span sketch's a
  // hundredth of its width; a fixed end's line is 3 pixels wide.
  new EndsWhole(*beam_picture_, [](QSize s) { return static_cast<int>(std::ceil(s.height() / 8.0)) + 2; });
  new EndsWhole(*span_picture_, [](QSize s) { return static_cast<int>(std::ceil(s.width() / 100.0)) + 2; });
  outer->addLayout(main, 1);

  auto* panels = new QVBoxLayout;
  panels->addWidget(BuildMemberPanel());
  panels->addWidget(BuildHeadingPanel());
  panels->addStretch();
  outer->addLayout(panels);
  setCentralWidget(central);

  ConnectGuarded(prev_span, &QPushButton::clicked, this, prompter(), [this] {
    doc_->PreviousSpan();
    ShowSpan();
  });
  ConnectGuarded(next_span, &QPushButton::clicked, this, prompter(), [this] {
    doc_->NextSpan();
    ShowSpan();
  });
  ConnectGuarded(update_span_, &QPushButton::clicked, this, prompter(), [this] { OnUpdateSpan(); });
  ConnectGuarded(load_same_, &QPushButton::clicked, this, prompter(), [this] { OnLoadSame(); });
  ConnectGuarded(run_, &QPushButton::clicked, this, prompter(), [this] { OnRun(); });
}

QWidget* MultiSpanWindow::BuildSpanBox() {
  const bool si = doc_->units() == UnitSystem::kSi;
  auto* box = new QGroupBox("Span");
  box->setObjectName("spanBox");
  auto* grid = new QGridLayout(box);
  for (const SpanField* field : SpanBoxes()) {
    auto* label = new QLabel(si ? field->si_caption : field->us_caption);
    label->setObjectName(QString(field->box_name) + "Label");
    auto* edit = new QLineEdit;
    edit->setObjectName(field->box_name);
    edit->setMinimumWidth(80);
    label->setBuddy(edit);
    edits_[static_cast<std::size_t>(field->id)] = edit;
    const int row = field->box % 7, column = (field->box / 7) * 2;
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    ConnectGuarded(edit, &QLineEdit::returnPressed, this, prompter(), [this] { OnUpdateSpan(); });
  }
  ConnectGuarded(Box(SpanFieldId::kLength), &QLineEdit::textEdited, this, prompter(), [this] {
    doc_->LengthEdited();
    ShowEnabling();
  });

  auto* axis = new QHBoxLayout;
  axis_group_ = new QButtonGroup(box);
  auto* strong = new QRadioButton("Strong Axis");
  strong->setObjectName("axisStrong");
  auto* weak = new QRadioButton("Weak Axis");
  weak->setObjectName("axisWeak");
  axis_group_->addButton(strong, 0);
  axis_group_->addButton(weak, 1);
  axis->addWidget(strong);
  axis->addWidget(weak);
  grid->addLayout(axis, 7, 0, 1, 2);
  auto* compact = new QHBoxLayout;
  compact_group_ = new QButtonGroup(box);
  auto* c1 = new QRadioButton("Compact");
  c1->setObjectName("compact");
  auto* c2 = new QRadioButton("Non-Compact");
  c2->setObjectName("nonCompact");
  compact_group_->addButton(c1, 1);
  compact_group_->addButton(c2, 2);
  compact->addWidget(c1);
  compact->addWidget(c2);
  grid->addLayout(compact, 7, 2, 1, 2);

  auto* member = new QHBoxLayout;
  member->addWidget(new QLabel("Member Type"));
  member_type_ = Readout("memberType");
  member->addWidget(member_type_);
  auto* select = Button("S&elect", "selectMemberType");
  member->addWidget(select);
  member->addSpacing(12);
  shape_name_ = Readout("shapeName");
  shape_name_->setMinimumWidth(90);
  member->addWidget(shape_name_, 1);
  grid->addLayout(member, 8, 0, 1, 4);

  auto* tools = new QHBoxLayout;
  section_props_button_ = Button("Sect. Prop. Calc", "sectionPropsButton");
  shape_browser_button_ = Button("Shape Data Base", "shapeBrowserButton");
  tools->addWidget(section_props_button_);
  tools->addWidget(shape_browser_button_);
  tools->addStretch();
  grid->addLayout(tools, 9, 0, 1, 4);

  connect(axis_group_, &QButtonGroup::idClicked, this,
          [this](int id) { RunGuarded(prompter(), [this, id] { OnAxis(id == 1); }); });
  ConnectGuarded(select, &QPushButton::clicked, this, prompter(), [this] { OnSelectMemberType(); });
  ConnectGuarded(section_props_button_, &QPushButton::clicked, this, prompter(),
                 [this] { OnOpenSectionTool(tool_id::kSectionProps); });
  ConnectGuarded(shape_browser_button_, &QPushButton::clicked, this, prompter(),
                 [this] { OnOpenSectionTool(tool_id::kShapeBrowser); });
  return box;
}

QWidget* MultiSpanWindow::BuildLoadBox() {
  const bool si = doc_->units() == UnitSystem::kSi;
  auto* box = new QGroupBox("Point Loads");
  box->setObjectName("loadBox");
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel("Load No."), 0, 0);
  auto* prev = Button("<", "loadPrevious");
  load_number_ = Readout("loadNumber");
  auto* next = Button(">", "loadNext");
  auto* nav = new QHBoxLayout;
  nav->addWidget(prev);
  nav->addWidget(load_number_);
  nav->addWidget(next);
  grid->addLayout(nav, 0, 1);
  auto* p_label = new QLabel(si ? "N" : "lbs");
  load_p_ = new QLineEdit;
  load_p_->setObjectName("loadP");
  p_label->setBuddy(load_p_);
  auto* x_label = new QLabel(si ? "X(m)" : "X(ft)");
  load_x_ = new QLineEdit;
  load_x_->setObjectName("loadX");
  x_label->setBuddy(load_x_);
  grid->addWidget(p_label, 1, 0);
  grid->addWidget(load_p_, 1, 1);
  grid->addWidget(x_label, 2, 0);
  grid->addWidget(load_x_, 2, 1);
  auto* case_label = new QLabel("Case");
  load_case_ = CaseChooser("loadCase");
  case_label->setBuddy(load_case_);
  grid->addWidget(case_label, 3, 0);
  grid->addWidget(load_case_, 3, 1);
  grid->addWidget(new QLabel("# of Point Loads"), 4, 0);
  load_count_ = Readout("pointLoadCount");
  grid->addWidget(load_count_, 4, 1);
  update_load_ = Button("Update &Load", "updateLoad");
  grid->addWidget(update_load_, 5, 1);

  ConnectGuarded(prev, &QPushButton::clicked, this, prompter(), [this] {
    doc_->PreviousLoad();
    ShowLoad();
    AfterEdit();
  });
  ConnectGuarded(next, &QPushButton::clicked, this, prompter(), [this] {
    doc_->NextLoad();
    ShowLoad();
    AfterEdit();
  });
  ConnectGuarded(update_load_, &QPushButton::clicked, this, prompter(), [this] { OnUpdateLoad(); });
  for (QLineEdit* e : {load_p_, load_x_}) {
    ConnectGuarded(e, &QLineEdit::returnPressed, this, prompter(), [this] {
      if (update_load_->isEnabled()) OnUpdateLoad();
    });
  }
  return box;
}

QWidget* MultiSpanWindow::BuildSupports() {
  auto* row = new QWidget;
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  const auto group = [&](const char* caption, const char* prefix, QButtonGroup** out, bool left) {
    auto* box = new QGroupBox(caption);
    auto* v = new QVBoxLayout(box);
    *out = new QButtonGroup(box);
    for (auto [text, id] : {std::pair{"Fixed", kFixedId}, std::pair{"Pinned", kPinnedId},
                            std::pair{"None", kNoneId}}) {
      auto* option = new QRadioButton(text);
      option->setObjectName(QString(prefix) + text);
      (*out)->addButton(option, id);
      v->addWidget(option);
    }
    connect(*out, &QButtonGroup::idClicked, this, [this, left](int id) {
      RunGuarded(prompter(), [this, left, id] { OnSupport(left, id); });
    });
    h->addWidget(box);
  };
  group("Far Left Support", "left", &left_group_, true);
  group("Far Right Support", "right", &right_group_, false);
  return row;
}

QWidget* MultiSpanWindow::BuildUniformLoads() {
  const bool si = doc_->units() == UnitSystem::kSi;
  auto* box = new QGroupBox("Uniform Loads");
  box->setObjectName("uniformLoadsBox");
  auto* grid = new QGridLayout(box);
  uniform_list_ = new QListWidget;
  uniform_list_->setObjectName("uniformLoadList");
  uniform_list_->setMinimumHeight(60);
  grid->addWidget(uniform_list_, 0, 0, 1, 4);
  auto* w_label = new QLabel(si ? "w (N/m)" : "w (lb/ft)");
  uniform_w_ = new QLineEdit;
  uniform_w_->setObjectName("uniformW");
  uniform_w_->setMinimumWidth(70);
  w_label->setBuddy(uniform_w_);
  auto* case_label = new QLabel("Case");
  uniform_case_ = CaseChooser("uniformCase");
  case_label->setBuddy(uniform_case_);
  grid->addWidget(w_label, 1, 0);
  grid->addWidget(uniform_w_, 1, 1);
  grid->addWidget(case_label, 1, 2);
  grid->addWidget(uniform_case_, 1, 3);
  auto* buttons = new QHBoxLayout;
  auto* add = Button("A&dd", "uniformAdd");
  uniform_change_ = Button("Chan&ge", "uniformChange");
  uniform_remove_ = Button("Re&move", "uniformRemove");
  buttons->addWidget(add);
  buttons->addWidget(uniform_change_);
  buttons->addWidget(uniform_remove_);
  grid->addLayout(buttons, 2, 0, 1, 4);
  grid->setRowStretch(0, 1);

  ConnectGuarded(add, &QPushButton::clicked, this, prompter(),
                 [this] { OnUniformEdit(UniformEdit::kAdd); });
  ConnectGuarded(uniform_change_, &QPushButton::clicked, this, prompter(),
                 [this] { OnUniformEdit(UniformEdit::kChange); });
  ConnectGuarded(uniform_remove_, &QPushButton::clicked, this, prompter(),
                 [this] { OnUniformEdit(UniformEdit::kRemove); });
  ConnectGuarded(uniform_w_, &QLineEdit::returnPressed, this, prompter(),
                 [this] { OnUniformEdit(UniformEdit::kAdd); });
  connect(uniform_list_, &QListWidget::currentRowChanged, this,
          [this](int row) { RunGuarded(prompter(), [this, row] { OnUniformSelected(row); }); });
  return box;
}

QWidget* MultiSpanWindow::BuildCombinations() {
  auto* box = new QGroupBox("Load Combinations");
  box->setObjectName("combinationsBox");
  auto* v = new QVBoxLayout(box);
  combination_set_ = new QComboBox;
  combination_set_->setObjectName("combinationSet");
  for (CombinationSet set : kSets) combination_set_->addItem(Q(CombinationSetTitle(set)));
  auto* set_row = new QHBoxLayout;
  set_row->addWidget(combination_set_, 1);
  auto* table = Button("Com&binations...", "combinationsButton");
  set_row->addWidget(table);
  v->addLayout(set_row);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Patterned:"));
  for (LoadCase c : kAllLoadCases) {
    auto* check = new QCheckBox(Q(std::string(LoadCaseName(c))));
    check->setObjectName(QString("patterned") + Q(std::string(LoadCaseName(c))));
    patterned_[CaseIndex(c)] = check;
    row->addWidget(check);
    connect(check, &QCheckBox::clicked, this, [this, c](bool on) {
      RunGuarded(prompter(), [this, c, on] { OnPatterned(c, on); });
    });
  }
  row->addStretch();
  v->addLayout(row);
  auto* limits = new QHBoxLayout;
  limits->addWidget(new QLabel("Deflection limits:"));
  const auto limit_box = [&](const char* caption, const char* name) {
    auto* label = new QLabel(caption);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaximumWidth(60);
    label->setBuddy(edit);
    limits->addWidget(label);
    limits->addWidget(edit);
    ConnectGuarded(edit, &QLineEdit::returnPressed, this, prompter(), [this] {
      if (TakeDeflectionLimits()) AfterEdit();
    });
    return edit;
  };
  live_limit_ = limit_box("live L/", "liveDeflectionLimit");
  total_limit_ = limit_box("total L/", "totalDeflectionLimit");
  limits->addStretch();
  v->addLayout(limits);
  auto* check_row = new QHBoxLayout;
  auto* check_label = new QLabel("Steel chec&k");
  steel_check_ = new QComboBox;
  steel_check_->setObjectName("steelCheck");
  for (SteelCheck c : kChecks) steel_check_->addItem(Q(SteelCheckName(c)));
  check_label->setBuddy(steel_check_);
  check_row->addWidget(check_label);
  check_row->addWidget(steel_check_);
  check_row->addStretch();
  v->addLayout(check_row);
  connect(steel_check_, &QComboBox::activated, this, [this](int i) {
    RunGuarded(prompter(), [this, i] {
      if (i < 0 || i >= static_cast<int>(std::size(kChecks))) return;
      doc_->SetSteelCheck(kChecks[i]);
      AfterEdit();
    });
  });
  ConnectGuarded(table, &QPushButton::clicked, this, prompter(),
                 [this] { OnShowCombinations(doc_->combinations()); });
  connect(combination_set_, &QComboBox::activated, this,
          [this](int i) { RunGuarded(prompter(), [this, i] { OnCombinationSet(i); }); });
  return box;
}

QWidget* MultiSpanWindow::BuildMemberPanel() {
  member_panel_ = new QGroupBox("Valid Member Types");
  member_panel_->setObjectName("memberTypePanel");
  auto* v = new QVBoxLayout(member_panel_);
  member_group_ = new QButtonGroup(member_panel_);
  int id = 0;
  for (const MemberOption& o : kMemberOptions) {
    auto* option = new QRadioButton(o.caption);
    option->setObjectName(QString("memberType") + o.code);
    member_group_->addButton(option, id++);
    v->addWidget(option);
  }
  v->addWidget(new QLabel("Pick closest shape."));
  auto* ok = Button("OK", "memberTypeOk");
  v->addWidget(ok, 0, Qt::AlignRight);
  member_panel_->hide();
  // Clicking an option writes its code at once.
  connect(member_group_, &QButtonGroup::idClicked, this,
          [this](int i) { member_type_->setText(kMemberOptions[i].code); });
  connect(ok, &QPushButton::clicked, this, [this] {
    const int i = member_group_->checkedId();
    if (i >= 0) member_type_->setText(kMemberOptions[i].code);
    member_panel_->hide();
  });
  return member_panel_;
}

QWidget* MultiSpanWindow::BuildHeadingPanel() {
  heading_panel_ = new QGroupBox("Report Heading");
  heading_panel_->setObjectName("reportHeadingPanel");
  auto* v = new QVBoxLayout(heading_panel_);
  for (int i = 0; i < 4; ++i) {
    heading_edits_[i] = new QLineEdit;
    heading_edits_[i]->setObjectName(QString("headingLine%1").arg(i + 1));
    heading_edits_[i]->setMinimumWidth(220);
    MarkTextBox(heading_edits_[i]);
    v->addWidget(heading_edits_[i]);
  }
  auto* ok = Button("OK", "headingOk");
  v->addWidget(ok, 0, Qt::AlignRight);
  heading_panel_->hide();
  ConnectGuarded(ok, &QPushButton::clicked, this, prompter(), [this] { OnHeadingOk(); });
  return heading_panel_;
}

void MultiSpanWindow::BuildMenus() {
  QMenu* files = menuBar()->addMenu("&Files");
  AddAction(files, Command("Save", "saveJob", QKeySequence::Save, [this] { OnSave(); }));
  AddAction(files, Command("Load", "loadJob", QKeySequence::Open, [this] { OnLoad(); }));
  AddAction(nullptr, Command("&Integrations", "integrations", [this] {
              integrations_->open();
              integrations_->raise();
              integrations_->activateWindow();
            }));
  QMenu* youngs = menuBar()->addMenu("&Young's Modulus");
  for (const auto& m : kMaterials) {
    const Material material = m.material;
    AddAction(youngs, Command(m.caption, m.caption, [this, material] {
                Box(SpanFieldId::kE)->setText(Q(YoungsModulusText(material, doc_->units())));
              }));
  }
  AddAction(nullptr, Command("He&ader", "header", [this] {
              for (int i = 0; i < 4; ++i) heading_edits_[i]->setText(Q(doc_->heading()[i]));
              heading_panel_->show();
              FitToContents(*this);
              heading_edits_[0]->setFocus();
            }));
  AddAction(nullptr, Command("&Help", "help", [this] { context().Help(prompter()); }));
}

SpanForm MultiSpanWindow::ReadForm() const {
  SpanForm f;
  for (const SpanField* field : SpanBoxes()) f.*(field->form) = S(Box(field->id)->text());
  f.shape_name = S(shape_name_->text());
  f.member_type = S(member_type_->text());
  f.compact_selected = compact_group_->checkedId() == 1;
  f.non_compact_selected = compact_group_->checkedId() == 2;
  f.strong_axis_selected = axis_group_->checkedId() != 1;
  return f;
}

void MultiSpanWindow::FillBoxes(const SpanForm& f) {
  for (const SpanField* field : SpanBoxes()) Box(field->id)->setText(Q(f.*(field->form)));
  shape_name_->setText(Q(f.shape_name));
  member_type_->setText(Q(f.member_type));
  if (QAbstractButton* b = compact_group_->button(f.compact_selected       ? 1
                                                  : f.non_compact_selected ? 2
                                                                           : -1)) {
    b->setChecked(true);
  }
  axis_group_->button(f.strong_axis_selected ? 0 : 1)->setChecked(true);
  Box(SpanFieldId::kUniformLoad)
      ->setToolTip("The span's first uniform load; the list of uniform loads holds them all");
}

void MultiSpanWindow::ShowSpan() {
  span_count_->setText(QString::number(doc_->model().span_count));
  span_number_->setText(QString::number(doc_->current_span()));
  FillBoxes(doc_->Form());
  ShowLoad();
  ShowUniformLoads();
  ShowEnabling();
  Redraw();
}

void MultiSpanWindow::ShowLoad() {
  load_number_->setText(QString::number(doc_->current_load()));
  load_p_->setText(Q(PlainNumber(doc_->load_p(), true)));
  load_x_->setText(Q(PlainNumber(doc_->load_x(), true)));
  load_count_->setText(QString::number(doc_->span().point_load_count));
  load_case_->setCurrentIndex(static_cast<int>(CaseIndex(doc_->load_case())));
}

void MultiSpanWindow::ShowUniformLoads() {
  const std::vector<Span::CaseUniform> loads = doc_->UniformLoads();
  const int row = uniform_list_->currentRow();
  {
    const QSignalBlocker quiet(uniform_list_);
    uniform_list_->clear();
    const QString unit = doc_->units() == UnitSystem::kSi ? " N/m" : " lb/ft";
    for (const Span::CaseUniform& u : loads) {
      uniform_list_->addItem(Q(PlainNumber(u.w, true)).trimmed() + unit + "   " +
                             Q(std::string(LoadCaseName(u.load_case))));
    }
    if (row >= 0 && row < uniform_list_->count()) uniform_list_->setCurrentRow(row);
  }
  const bool selected = uniform_list_->currentRow() >= 0;
  uniform_change_->setEnabled(selected);
  uniform_remove_->setEnabled(selected);
}

void MultiSpanWindow::ShowCombinations() {
  const Model& m = doc_->model();
  for (int i = 0; i < static_cast<int>(std::size(kSets)); ++i) {
    if (kSets[i] == m.combinations.set) combination_set_->setCurrentIndex(i);
  }
  for (LoadCase c : kAllLoadCases) patterned_[CaseIndex(c)]->setChecked(m.patterned[CaseIndex(c)]);
  for (int i = 0; i < static_cast<int>(std::size(kChecks)); ++i) {
    if (kChecks[i] == m.check) steel_check_->setCurrentIndex(i);
  }
  live_limit_->setText(Q(PlainNumber(m.deflection_limits.live)).trimmed());
  total_limit_->setText(Q(PlainNumber(m.deflection_limits.total)).trimmed());
}

bool MultiSpanWindow::TakeDeflectionLimits() {
  const DeflectionLimits& now = doc_->deflection_limits();
  // Boxes that still show the job's limits change nothing (and keep the job's exact values).
  if (S(live_limit_->text()) == S(Q(PlainNumber(now.live)).trimmed()) &&
      S(total_limit_->text()) == S(Q(PlainNumber(now.total)).trimmed())) {
    return true;
  }
  return doc_->SetDeflectionLimits(S(live_limit_->text()), S(total_limit_->text()), prompter()).ok();
}

void MultiSpanWindow::ShowSupports() {
  const auto show = [](QButtonGroup* g, EndSupport code) {
    g->button(static_cast<int>(code))->setChecked(true);
    for (QAbstractButton* b : g->buttons()) {
      b->setStyleSheet(g->id(b) == static_cast<int>(code) ? "color: rgb(0, 0, 255);" : "");
    }
  };
  show(left_group_, doc_->model().left_end_support);
  show(right_group_, doc_->model().right_end_support);
}

void MultiSpanWindow::ShowEnabling() {
  update_load_->setEnabled(doc_->update_load_allowed());
  load_same_->setEnabled(doc_->current_span() != 1);
  section_props_button_->setEnabled(context().Offers(tool_id::kSectionProps));
  shape_browser_button_->setEnabled(context().Offers(tool_id::kShapeBrowser));
}

void MultiSpanWindow::Redraw() {
  const int span = doc_->current_span();
  beam_picture_->SetDraw([this, span](Canvas& c) { DrawBeamSystemSketch(c, doc_->model(), span); });
  span_picture_->SetDraw(
      [this, span](Canvas& c) { DrawCurrentSpanSketch(c, doc_->model(), span); });
}

void MultiSpanWindow::AfterEdit() {
  Redraw();
  if (output_) output_->ShowState();
}

void MultiSpanWindow::OnUpdateSpan() {
  (void)doc_->UpdateSpan(ReadForm(), prompter());
  ShowUniformLoads();  // the box is the list's first load
  ShowEnabling();
  AfterEdit();
}

void MultiSpanWindow::OnLoadSame() {
  if (doc_->LoadSame(prompter()).ok()) ShowSpan();
  AfterEdit();
}

void MultiSpanWindow::OnUpdateLoad() {
  if (!doc_->update_load_allowed()) return;
  (void)doc_->UpdateLoad(S(load_x_->text()), S(load_p_->text()), ChosenCase(load_case_),
                         prompter());
  ShowLoad();
  AfterEdit();
}

void MultiSpanWindow::OnUniformSelected(int row) {
  const std::vector<Span::CaseUniform> loads = doc_->UniformLoads();
  if (row >= 0 && row < static_cast<int>(loads.size())) {
    const Span::CaseUniform& u = loads[static_cast<std::size_t>(row)];
    uniform_w_->setText(Q(PlainNumber(u.w, true)).trimmed());
    uniform_case_->setCurrentIndex(static_cast<int>(CaseIndex(u.load_case)));
  }
  const bool selected = row >= 0;
  uniform_change_->setEnabled(selected);
  uniform_remove_->setEnabled(selected);
}

void MultiSpanWindow::OnUniformEdit(UniformEdit edit) {
  std::vector<Span::CaseUniform> loads = doc_->UniformLoads();
  const int row = uniform_list_->currentRow();
  const bool on_row = row >= 0 && row < static_cast<int>(loads.size());
  if (edit != UniformEdit::kAdd && !on_row) return;
  if (edit == UniformEdit::kRemove) {
    loads.erase(loads.begin() + row);
  } else {
    const std::optional<double> w = ParseStrict(S(uniform_w_->text()));
    if (!w) {
      prompter().Message("The uniform load must be a number (" +
                         std::string(doc_->units() == UnitSystem::kSi ? "N/m" : "lb/ft") + ").");
      return;
    }
    // Beyond what the job keeps: not a usable number, refused by the document.
    const float value = std::fabs(*w) > std::numeric_limits<float>::max()
                            ? std::numeric_limits<float>::infinity()
                            : static_cast<float>(*w);
    const Span::CaseUniform u{value, ChosenCase(uniform_case_)};
    if (edit == UniformEdit::kAdd) {
      loads.push_back(u);
    } else {
      loads[static_cast<std::size_t>(row)] = u;
    }
  }
  const bool first_changed = edit == UniformEdit::kAdd ? loads.size() == 1 : row == 0;
  if (!doc_->SetUniformLoads(loads, prompter()).ok()) return;
  // The span box shows the first load; it follows only when the list changed that one, so that
  // what is typed in the other boxes stays.
  if (first_changed) {
    Box(SpanFieldId::kUniformLoad)->setText(Q(doc_->Form().uniform_load));
  }
  {
    const QSignalBlocker quiet(uniform_list_);
    uniform_list_->setCurrentRow(-1);
  }
  ShowUniformLoads();
  if (edit == UniformEdit::kAdd) uniform_list_->setCurrentRow(uniform_list_->count() - 1);
  AfterEdit();
}

void MultiSpanWindow::OnCombinationSet(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kSets))) return;
  const CombinationSet set = kSets[index];
  if (set == doc_->combinations().set) return;
  if (set == CombinationSet::kOwn) {
    // A list of the job's own is made in the table; until its OK the job keeps its set.
    ShowCombinations();
    OnShowCombinations(CombinationChoice{CombinationSet::kOwn, {}});
    return;
  }
  // The document patterns L when a job first combines its cases and patterns nothing yet.
  doc_->SetCombinations(CombinationChoice{set, {}});
  ShowCombinations();
  AfterEdit();
}

void MultiSpanWindow::OnShowCombinations(const CombinationChoice& choice) {
  if (!combinations_dialog_) combinations_dialog_ = new CombinationsDialog(prompter(), this);
  QPointer<MultiSpanWindow> self(this);
  combinations_dialog_->Edit(choice, [self](const CombinationChoice& edited) {
    if (!self) return;
    RunGuarded(self->prompter(), [&] {
      self->doc_->SetCombinations(edited);
      self->ShowCombinations();
      self->AfterEdit();
    });
  });
}

void MultiSpanWindow::OnPatterned(LoadCase load_case, bool patterned) {
  doc_->SetPatterned(load_case, patterned);
  ShowCombinations();
  AfterEdit();
}

void MultiSpanWindow::OnRun() {
  if (!TakeDeflectionLimits()) return;
  if (!doc_->Run(prompter()).ok()) return;
  if (!output_) output_ = new OutputWindow(context(), *doc_, this);
  output_->ShowNewRun();
  output_->show();
  output_->raise();
  output_->activateWindow();
}

void MultiSpanWindow::OnSupport(bool left, int code) {
  const auto support = static_cast<EndSupport>(code);
  if (left) {
    doc_->SetLeftSupport(support);
  } else {
    doc_->SetRightSupport(support);
  }
  ShowSupports();
  AfterEdit();
}

void MultiSpanWindow::OnAxis(bool weak) {
  SpanForm form = ReadForm();
  doc_->SelectAxis(weak, form);
  FillBoxes(form);
  AfterEdit();
}

void MultiSpanWindow::OnSelectMemberType() {
  int index = 0;
  const std::string code = S(member_type_->text());
  for (int i = 0; i < static_cast<int>(std::size(kMemberOptions)); ++i) {
    if (code == kMemberOptions[i].code) index = i;
  }
  if (index == 0) member_type_->setText("W");  // any other label selects W
  member_group_->button(index)->setChecked(true);
  member_panel_->show();
  FitToContents(*this);
}

void MultiSpanWindow::OnOpenSectionTool(std::string_view tool) {
  // Opening the tool changes nothing here; its OK hands the section to the current span. A job
  // checked to AISC 360-16 asks the shape browser to propose the family's grade.
  QPointer<MultiSpanWindow> self(this);
  SectionReceiver receiver([self](const MemberSection& section) {
    if (self) RunGuarded(self->prompter(), [&] { self->ReceiveSection(section); });
  });
  receiver.aisc360 = doc_->steel_check() != SteelCheck::kAsd9th;
  context().Open(tool, std::move(receiver));
}

void MultiSpanWindow::ReceiveSection(const MemberSection& section) {
  if (ending()) return;
  SpanForm form = ReadForm();
  doc_->HandOverSection(section, form);
  FillBoxes(form);
  ShowEnabling();
  AfterEdit();
}

void MultiSpanWindow::OnSave() {
  if (!TakeDeflectionLimits()) return;
  (void)doc_->Save(prompter());
}

void MultiSpanWindow::OnLoad() {
  if (!doc_->Load(prompter()).ok()) return;
  ShowSupports();
  ShowCombinations();
  ShowSpan();
  for (int i = 0; i < 4; ++i) heading_edits_[i]->setText(Q(doc_->heading()[i]));
  if (integrations_) integrations_->Refresh();
  AfterEdit();
}

void MultiSpanWindow::OnHeadingOk() {
  ReportHeading h;
  for (int i = 0; i < 4; ++i) h[i] = S(heading_edits_[i]->text());
  doc_->SetHeading(h);
  heading_panel_->hide();
}

void MultiSpanWindow::TakeSpanCount() {
  doc_->TakeSpanCount();
  ShowSpan();
  AfterEdit();
}

void MultiSpanWindow::BeforeShow() { TakeSpanCount(); }

bool MultiSpanWindow::ConfirmQuit() {
  // Limits typed but not yet entered belong to the job too.
  if (!TakeDeflectionLimits()) return false;
  if (!doc_->modified()) return true;
  switch (prompter().AskSaveDiscardCancel(kUnsavedJobQuestion, "Multi Span Beams")) {
    case SaveChoice::kSave:
      return doc_->Save(prompter()).ok();
    case SaveChoice::kDiscard:
      return true;
    case SaveChoice::kCancel:
      return false;
  }
  return false;
}

bool MultiSpanWindow::event(QEvent* e) {
  if (e->type() == QEvent::Show && !centred_) {
    centred_ = true;
    CentreWindow(*this);
  }
  return ToolWindow::event(e);
}

void MultiSpanWindow::closeEvent(QCloseEvent* event) {
  ToolWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  if (integrations_) integrations_->close();
  if (combinations_dialog_) combinations_dialog_->close();
  if (output_) output_->close();
  member_panel_->hide();
}

}  // namespace trellis::multi_span
