#include "multi_span/multi_span_output_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/steel_check.h"
#include "common/text_file.h"
#include "common/qt/canvas_widget.h"
#include "common/qt/printer_dialog.h"
#include "common/qt/widget_helpers.h"
#include "common/qt/window_centring.h"
#include "multi_span/diagrams.h"
#include "multi_span/multi_span_window.h"
#include "multi_span/station_values.h"

namespace trellis::multi_span {
namespace {

// 1000 twips at 96 dots per inch.
constexpr int kGridColumnWidth = 67;
constexpr double kShapeScaleHeight = 100;

QTableWidget* MakeGrid(const char* name, const QStringList& headers) {
  auto* grid = new QTableWidget(0, static_cast<int>(headers.size()));
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels(headers);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setFocusPolicy(Qt::NoFocus);  // read-only: no stop in the Tab order
  // 1000 twips a column, or what the header needs.
  grid->horizontalHeader()->setMinimumSectionSize(kGridColumnWidth);
  grid->resizeColumnsToContents();
  int width = 0;
  for (int c = 0; c < grid->columnCount(); ++c) {
    grid->setColumnWidth(c, std::max(grid->columnWidth(c), kGridColumnWidth));
    width += grid->columnWidth(c);
  }
  grid->setMinimumWidth(width + 24);
  grid->setMinimumHeight(90);
  return grid;
}

void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  auto* item = new QTableWidgetItem(Q(text));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->setItem(row, column, item);
}

QLabel* Value(const char* name) {
  auto* l = new QLabel;
  l->setObjectName(name);
  l->setMinimumWidth(70);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

// One command of the menus: caption, object name, standard shortcut (if any) and action.
ActionSpec Command(const char* caption, const char* name, QKeySequence shortcut,
                   std::function<void()> run) {
  return ActionSpec{caption, name, shortcut, std::move(run), {}};
}
ActionSpec Command(const char* caption, const char* name, std::function<void()> run) {
  return Command(caption, name, QKeySequence(), std::move(run));
}

}  // namespace

OutputWindow::OutputWindow(ToolContext& context, Document& document, QWidget* parent)
    : ToolWindow(context, parent), doc_(document) {
  setObjectName("MomentDistributionOutput");
  setWindowTitle("Moment Distribution Output");
  setWindowFlag(Qt::Window, true);
  BuildUi();
  BuildMenus();
  FinishWindow();
  resize(sizeHint().expandedTo(QSize(900, 640)));
}

void OutputWindow::BuildUi() {
  const bool si = doc_.units() == UnitSystem::kSi;
  auto* central = new QWidget;
  auto* outer = new QHBoxLayout(central);

  results_area_ = new QWidget;
  results_area_->setObjectName("resultsArea");
  auto* results = new QVBoxLayout(results_area_);
  results->setContentsMargins(0, 0, 0, 0);

  auto* top = new QHBoxLayout;
  auto* moments_box = new QGroupBox("Span End Moments");
  moments_grid_ = MakeGrid("endMomentGrid", {"SPAN", "LEFT MOM.", "RIGHT MOM."});
  (new QVBoxLayout(moments_box))->addWidget(moments_grid_);
  auto* reactions_box = new QGroupBox("Support Reactions");
  reactions_grid_ = MakeGrid("reactionGrid", {"Supt.", "Reaction"});
  (new QVBoxLayout(reactions_box))->addWidget(reactions_grid_);
  // Per span, where its moment and shear are largest either way (x from the beam's left end).
  auto* extremes_box = new QGroupBox("Span Extremes");
  extremes_box->setObjectName("spanExtremesBox");
  const QString at = si ? "x (m)" : "x (ft)";
  span_extremes_grid_ = new QTableWidget(0, 9);
  span_extremes_grid_->setObjectName("spanExtremesGrid");
  span_extremes_grid_->setHorizontalHeaderLabels(
      {"SPAN", "MAX +MOM.", at, "MAX -MOM.", at, "MAX +SHEAR", at, "MAX -SHEAR", at});
  span_extremes_grid_->verticalHeader()->hide();
  span_extremes_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  span_extremes_grid_->setFocusPolicy(Qt::NoFocus);
  span_extremes_grid_->resizeColumnsToContents();
  span_extremes_grid_->setMinimumSize(150, 90);
  (new QVBoxLayout(extremes_box))->addWidget(span_extremes_grid_);
  top->addWidget(moments_box, 3);
  top->addWidget(extremes_box, 6);
  top->addWidget(reactions_box, 2);

  auto* side = new QVBoxLayout;
  auto* max_box = new QGroupBox("Max Moment");
  max_moment_ = Value("maxMoment");
  (new QVBoxLayout(max_box))->addWidget(max_moment_);
  side->addWidget(max_box);
  units_note_ = new QLabel(si ? "Units are N and N-m" : "Units are lbs and ft-lbs");
  units_note_->setObjectName("unitsNote");
  side->addWidget(units_note_);

  unbraced_panel_ = new QGroupBox("Unbraced Lengths");
  unbraced_panel_->setObjectName("unbracedPanel");
  auto* ub = new QGridLayout(unbraced_panel_);
  auto* span_caption = new QLabel("Span No.");
  unbraced_span_ = Value("unbracedSpan");
  auto* prev = new QPushButton("<");
  prev->setObjectName("unbracedPrevious");
  auto* next = new QPushButton(">");
  next->setObjectName("unbracedNext");
  unbraced_edit_ = new QLineEdit;
  unbraced_edit_->setObjectName("unbracedEdit");
  auto* enter = new QPushButton("&Enter");
  enter->setObjectName("unbracedEnter");
  ub->addWidget(span_caption, 0, 0);
  ub->addWidget(unbraced_span_, 0, 1);
  ub->addWidget(prev, 0, 2);
  ub->addWidget(next, 0, 3);
  ub->addWidget(unbraced_edit_, 1, 0, 1, 2);
  ub->addWidget(new QLabel(si ? "m" : "ft"), 1, 2);
  ub->addWidget(enter, 1, 3);
  unbraced_panel_->setVisible(!si);
  side->addWidget(unbraced_panel_);
  side->addStretch();
  top->addLayout(side, 1);
  results->addLayout(top, 2);

  const auto diagram = [&](const char* caption, const char* name, const char* what,
                           CanvasWidget** picture, QLabel** location, QLabel** value,
                           QScrollBar* bar) {
    auto* box = new QGroupBox(caption);
    auto* v = new QVBoxLayout(box);
    *picture = new CanvasWidget;
    (*picture)->setObjectName(name);
    (*picture)->setMinimumHeight(110);
    (*picture)->SetCursorPen(kCursorGreen, false);
    v->addWidget(*picture, 1);
    if (bar) v->addWidget(bar);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Location"));
    *location = Value((std::string(name) + "Location").c_str());
    row->addWidget(*location);
    row->addWidget(new QLabel(what));
    *value = Value((std::string(name) + "Value").c_str());
    row->addWidget(*value);
    row->addStretch();
    v->addLayout(row);
    results->addWidget(box, 3);
  };
  // One cursor for both diagrams on the keyboard: a bar under the moment diagram, as wide as both
  // pictures (the two boxes are laid out alike), its thumb over the cursor line.
  diagram_cursor_ = new QScrollBar(Qt::Horizontal);
  diagram_cursor_->setObjectName("diagramCursor");
  diagram_cursor_->setRange(0, kCursorPositions);
  diagram_cursor_->setSingleStep(1);
  diagram_cursor_->setPageStep(kCursorPage);
  diagram_cursor_->setFocusPolicy(Qt::StrongFocus);
  diagram_cursor_->setInvertedControls(false);  // a scroll bar's keys run backwards otherwise
  auto* choice_row = new QHBoxLayout;
  auto* choice_label = new QLabel("Dia&grams of");
  diagram_choice_ = new QComboBox;
  diagram_choice_->setObjectName("diagramChoice");
  diagram_choice_->setMinimumContentsLength(24);
  diagram_choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  choice_label->setBuddy(diagram_choice_);
  choice_row->addWidget(choice_label);
  choice_row->addWidget(diagram_choice_);
  // Where the diagrams show more than the loads as entered, the grids above still show those.
  entered_note_ = new QLabel("The grids and Max Moment are of the loads as entered, every case at "
                             "factor 1.");
  entered_note_->setObjectName("enteredLoadsNote");
  entered_note_->setStyleSheet("color: rgb(90, 90, 90);");
  entered_note_->hide();
  choice_row->addSpacing(12);
  choice_row->addWidget(entered_note_);
  choice_row->addStretch();
  results->addLayout(choice_row);
  diagram("Shear Diag.", "shearPicture", "Shear", &shear_picture_, &shear_location_, &shear_value_,
          nullptr);
  diagram("Moment Diag.", "momentPicture", "Moment", &moment_picture_, &moment_location_,
          &moment_value_, diagram_cursor_);
  AlignPlotsWithScrollBar(*diagram_cursor_, {shear_picture_, moment_picture_});
  results->addWidget(new QLabel("Move cursor over V or M diag. to get values."));
  governing_ = new QLabel;
  governing_->setObjectName("envelopeGoverning");
  governing_->setWordWrap(true);
  governing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  governing_->hide();
  results->addWidget(governing_);
  notes_ = new QLabel;
  notes_->setObjectName("runNotes");
  notes_->setWordWrap(true);
  notes_->setStyleSheet("color: rgb(160, 80, 0);");
  results->addWidget(notes_);
  stale_note_ = MakeStaleNote(results_area_);
  results->addWidget(stale_note_);

  outer->addWidget(results_area_, 3);
  panels_ = BuildPanels();
  outer->addWidget(panels_, 1);
  setCentralWidget(central);

  connect(diagram_choice_, &QComboBox::currentIndexChanged, this,
          [this](int) { RunGuarded(prompter(), [this] { ShowDiagrams(); }); });
  connect(diagram_cursor_, &QScrollBar::valueChanged, this,
          [this](int v) { RunGuarded(prompter(), [this, v] { OnDiagramCursor(v); }); });
  connect(shear_picture_, &CanvasWidget::MouseMovedTo, this, [this](double x, double) {
    RunGuarded(prompter(), [this, x] { MoveCursor(false, x); });
  });
  connect(moment_picture_, &CanvasWidget::MouseMovedTo, this,
          [this](double x, double) { RunGuarded(prompter(), [this, x] { MoveCursor(true, x); }); });
  ConnectGuarded(prev, &QPushButton::clicked, this, prompter(), [this] {
    doc_.PreviousUnbracedSpan();
    ShowUnbraced();
  });
  ConnectGuarded(next, &QPushButton::clicked, this, prompter(), [this] {
    doc_.NextUnbracedSpan();
    ShowUnbraced();
  });
  ConnectGuarded(enter, &QPushButton::clicked, this, prompter(), [this] { OnEnterUnbraced(); });
  ConnectGuarded(unbraced_edit_, &QLineEdit::returnPressed, this, prompter(),
                 [this] { OnEnterUnbraced(); });
}

QWidget* OutputWindow::BuildPanels() {
  const bool si = doc_.units() == UnitSystem::kSi;
  auto* column = new QWidget;
  column->setObjectName("panelColumn");
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  column->setMinimumWidth(330);

  shape_panel_ = new QGroupBox("Deflected Shape");
  shape_panel_->setObjectName("deflectedShapePanel");
  auto* sv = new QGridLayout(shape_panel_);
  shape_picture_ = new CanvasWidget;
  shape_picture_->setObjectName("deflectedShapePicture");
  // A picture wider than tall, as the beam is: the column's extra height goes below the panels.
  shape_picture_->setMinimumSize(300, 220);
  shape_picture_->SetCursorPen(kCursorGreen, false);
  shape_scroll_ = new QScrollBar(Qt::Horizontal);
  shape_scroll_->setObjectName("deflectionScroll");
  shape_scroll_->setRange(0, kDeflectionPointCount);
  // Left/Right one sample, Page Up/Down five, Home/End the ends.
  shape_scroll_->setSingleStep(1);
  shape_scroll_->setPageStep(5);
  shape_scroll_->setFocusPolicy(Qt::StrongFocus);
  shape_scroll_->setInvertedControls(false);
  AlignPlotsWithScrollBar(*shape_scroll_, {shape_picture_});
  shape_location_ = Value("shapeLocation");
  shape_deflection_ = Value("shapeDeflection");
  shape_rotation_ = Value("shapeRotation");
  shape_max_ = Value("shapeMax");
  shape_max_place_ = new QLabel;
  shape_max_place_->setObjectName("shapeMaxPlace");
  auto* close_shape = new QPushButton("Close");
  sv->addWidget(shape_picture_, 0, 0, 1, 4);
  sv->addWidget(shape_scroll_, 1, 0, 1, 4);
  sv->addWidget(new QLabel(si ? "Location(m)" : "Location(ft)"), 2, 0);
  sv->addWidget(shape_location_, 2, 1);
  sv->addWidget(new QLabel(si ? "Def.(cm)" : "Def.(in)"), 2, 2);
  sv->addWidget(shape_deflection_, 2, 3);
  sv->addWidget(new QLabel("Rotation(rad)"), 3, 0);
  sv->addWidget(shape_rotation_, 3, 1);
  sv->addWidget(new QLabel(si ? "Max(cm) =" : "Max(in) ="), 3, 2);
  sv->addWidget(shape_max_, 3, 3);
  sv->addWidget(shape_max_place_, 4, 0, 1, 3);
  sv->addWidget(close_shape, 4, 3);
  sv->setRowStretch(0, 1);
  v->addWidget(shape_panel_);

  generating_panel_ = new QGroupBox("Generating Curve");
  generating_panel_->setObjectName("generatingCurvePanel");
  gauge_ = new QProgressBar;
  gauge_->setObjectName("generatingGauge");
  gauge_->setRange(0, kDeflectionPointCount);
  (new QVBoxLayout(generating_panel_))->addWidget(gauge_);
  v->addWidget(generating_panel_);

  // Each span's deflection under the live-load and the total-load combinations (every pattern)
  // against its limits L/n.
  limits_panel_ = new QGroupBox("Deflection Limits");
  limits_panel_->setObjectName("deflectionLimitsPanel");
  auto* lv = new QVBoxLayout(limits_panel_);
  const QString unit = si ? "(cm)" : "(in)";
  limits_grid_ = new QTableWidget(0, 7);
  limits_grid_->setObjectName("deflectionLimitsGrid");
  limits_grid_->setHorizontalHeaderLabels({"SPAN", "LIVE " + unit, "ALLOWED", "RATIO",
                                           "TOTAL " + unit, "ALLOWED", "RATIO"});
  limits_grid_->horizontalHeader()->setMinimumSectionSize(20);
  limits_grid_->verticalHeader()->hide();
  limits_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  limits_grid_->setFocusPolicy(Qt::NoFocus);
  limits_grid_->resizeColumnsToContents();
  limits_grid_->setMinimumHeight(90);
  auto* close_limits = new QPushButton("Close");
  lv->addWidget(limits_grid_, 1);
  lv->addWidget(close_limits, 0, Qt::AlignRight);
  v->addWidget(limits_panel_, 2);

  check_panel_ = new QGroupBox("ASD 9th Edition Code Check Results");
  check_panel_->setObjectName("codeCheckPanel");
  auto* cv = new QVBoxLayout(check_panel_);
  check_list_ = new QListWidget;
  check_list_->setObjectName("codeCheckList");
  WrapLines(check_list_);
  lamp_ = new QLabel;
  lamp_->setObjectName("resultLamp");
  lamp_->setFixedSize(28, 28);
  lamp_->setFrameShape(QFrame::Box);
  auto* close_check = new QPushButton("Close");
  auto* lamp_row = new QHBoxLayout;
  lamp_row->addWidget(lamp_);
  lamp_row->addStretch();
  lamp_row->addWidget(close_check);
  cv->addWidget(check_list_, 1);
  cv->addLayout(lamp_row);
  v->addWidget(check_panel_, 3);

  si_panel_ = new QGroupBox("SI Units Stress Output");
  si_panel_->setObjectName("siStressPanel");
  auto* siv = new QVBoxLayout(si_panel_);
  si_list_ = new QListWidget;
  si_list_->setObjectName("siStressList");
  auto* si_ok = new QPushButton("OK");
  siv->addWidget(si_list_, 1);
  siv->addWidget(si_ok, 0, Qt::AlignRight);
  v->addWidget(si_panel_, 3);

  heading_panel_ = new QGroupBox("Report Heading");
  heading_panel_->setObjectName("reportHeadingPanel");
  auto* hv = new QVBoxLayout(heading_panel_);
  for (int i = 0; i < 4; ++i) {
    heading_edits_[i] = new QLineEdit;
    heading_edits_[i]->setObjectName(QString("headingLine%1").arg(i + 1));
    MarkTextBox(heading_edits_[i]);
    hv->addWidget(heading_edits_[i]);
  }
  auto* heading_ok = new QPushButton("OK");
  hv->addWidget(heading_ok, 0, Qt::AlignRight);
  v->addWidget(heading_panel_);
  v->addStretch();

  for (QWidget* p : {static_cast<QWidget*>(shape_panel_), static_cast<QWidget*>(generating_panel_),
                     static_cast<QWidget*>(check_panel_), static_cast<QWidget*>(si_panel_),
                     static_cast<QWidget*>(heading_panel_), static_cast<QWidget*>(limits_panel_)}) {
    p->hide();
  }
  column->hide();

  connect(shape_scroll_, &QScrollBar::valueChanged, this,
          [this](int k) { RunGuarded(prompter(), [this, k] { ShowShapeSample(k); }); });
  connect(close_shape, &QPushButton::clicked, this, [this] { ShowPanel(shape_panel_, false); });
  connect(close_check, &QPushButton::clicked, this, [this] { ShowPanel(check_panel_, false); });
  connect(close_limits, &QPushButton::clicked, this, [this] { ShowPanel(limits_panel_, false); });
  connect(si_ok, &QPushButton::clicked, this, [this] { ShowPanel(si_panel_, false); });
  ConnectGuarded(heading_ok, &QPushButton::clicked, this, prompter(), [this] { OnHeadingOk(); });
  return column;
}

void OutputWindow::BuildMenus() {
  const bool si = doc_.units() == UnitSystem::kSi;
  QMenu* print = menuBar()->addMenu("&Print");
  QMenu* diagrams = print->addMenu("Print Diagrams");
  QMenu* report = print->addMenu("Print Report");
  AddAction(diagrams, Command("Default Printer", "printDiagramsDefault",
                              [this] { OnPrintDiagrams(PrintChoice::kDefaultPrinter); }));
  AddAction(diagrams, Command("Windows Print Control", "printDiagramsDialog",
                              [this] { OnPrintDiagrams(PrintChoice::kPrintDialog); }));
  AddAction(report, Command("Default Printer", "printReportDefault", QKeySequence::Print,
                            [this] { OnPrintReport(PrintChoice::kDefaultPrinter); }));
  AddAction(report, Command("Windows Print Control", "printReportDialog",
                            [this] { OnPrintReport(PrintChoice::kPrintDialog); }));
  AddAction(report, Command("Text File...", "reportToFile", [this] { OnReportToFile(); }));
  AddAction(nullptr, Command("E&xport values…", "exportValues", [this] { OnExportValues(); }));

  AddAction(nullptr, Command("Create Report Header", "createReportHeader", [this] {
              for (int i = 0; i < 4; ++i) heading_edits_[i]->setText(Q(doc_.heading()[i]));
              ShowPanel(heading_panel_, true);
              heading_edits_[0]->setFocus();
            }));
  AddAction(nullptr, Command("Show Deflected Shape", "showDeflectedShape", [this] {
              if (Outcome o = doc_.RequireCurrent(prompter()); !o.ok()) return;
              ComputeShapeOnce();
              ShowPanel(shape_panel_, true);
            }));
  AddAction(nullptr, Command("Deflection &Limits", "showDeflectionLimits", [this] {
              if (Outcome o = doc_.RequireCurrent(prompter()); !o.ok()) return;
              ShowPanel(limits_panel_, true);
            }));
  code_check_action_ = AddAction(
      nullptr, Command("Perform Code Check", "performCodeCheck", [this] { OnCodeCheck(); }));
  si_action_ = AddAction(
      nullptr, Command("Show (SI) Stresses", "showSiStresses", [this] { OnSiStresses(); }));
  code_check_action_->setVisible(!si);
  si_action_->setVisible(si);
  AddAction(nullptr, Command("&Help", "help", [this] { context().Help(prompter()); }));
}

void OutputWindow::ShowPanel(QWidget* panel, bool show) {
  panel->setVisible(show);
  bool any = false;
  for (QWidget* p : {static_cast<QWidget*>(shape_panel_), static_cast<QWidget*>(generating_panel_),
                     static_cast<QWidget*>(check_panel_), static_cast<QWidget*>(si_panel_),
                     static_cast<QWidget*>(heading_panel_), static_cast<QWidget*>(limits_panel_)}) {
    any = any || !p->isHidden();
  }
  panels_->setVisible(any);
  if (show) FitToContents(*this);
}

void OutputWindow::FillGrids() {
  const AnalysisResults& r = doc_.results().run();
  const int n = r.span_count;
  moments_grid_->clearContents();
  moments_grid_->setRowCount(n);
  for (int i = 1; i <= n; ++i) {
    SetCell(moments_grid_, i - 1, 0, PlainNumber(i));
    SetCell(moments_grid_, i - 1, 1, FormatNumber(r.end_moment[i][0], "##0.##"));
    SetCell(moments_grid_, i - 1, 2, FormatNumber(r.end_moment[i][1], "##0.##"));
  }
  reactions_grid_->clearContents();
  reactions_grid_->setRowCount(n + 1);
  // With combinations or patterns, each support's largest and smallest reaction over all of them
  // beside the loads as entered, the governing combination and pattern in the tooltip.
  const CombinedRun* combined = doc_.combined();
  const bool envelope = combined && combined->envelope && !ShowsEnteredLoads();
  reactions_grid_->setColumnCount(envelope ? 4 : 2);
  if (envelope) {
    reactions_grid_->setHorizontalHeaderLabels({"Supt.", "Reaction", "Max.", "Min."});
  }
  for (int k = 1; k <= n + 1; ++k) {
    SetCell(reactions_grid_, k - 1, 0, PlainNumber(k));
    SetCell(reactions_grid_, k - 1, 1, FormatNumber(r.reactions[k], "##0.##"));
    if (!envelope) continue;
    const PatternEnvelope& env = *combined->envelope;
    const auto at = static_cast<std::size_t>(k);
    if (at >= env.reactions_max().size()) continue;
    SetCell(reactions_grid_, k - 1, 2, FormatNumber(env.reactions_max()[at], "##0.##"));
    SetCell(reactions_grid_, k - 1, 3, FormatNumber(env.reactions_min()[at], "##0.##"));
    reactions_grid_->item(k - 1, 2)->setToolTip(Q(env.Describe(env.ReactionPattern(k, true))));
    reactions_grid_->item(k - 1, 3)->setToolTip(Q(env.Describe(env.ReactionPattern(k, false))));
  }
  if (envelope) reactions_grid_->resizeColumnsToContents();
  FillSpanExtremes();
  max_moment_->setText(Q(FormatNumber(r.max_moment, "#.##")));
  std::string notes;
  for (const std::string& m : doc_.results().messages) notes += (notes.empty() ? "" : "\n") + m;
  if (const CombinedRun* run = doc_.combined()) {
    for (const std::string& m : run->notes()) notes += (notes.empty() ? "" : "\n") + m;
  }
  notes_->setText(Q(notes));
  notes_->setVisible(!notes.empty());
}

void OutputWindow::FillDiagramChoices() {
  choices_ = doc_.DiagramChoices();
  const QSignalBlocker quiet(diagram_choice_);
  diagram_choice_->clear();
  for (const DiagramChoice& c : choices_) diagram_choice_->addItem(Q(c.label));
  diagram_choice_->setCurrentIndex(choices_.empty() ? -1 : 0);  // the envelope
  diagram_choice_->setEnabled(choices_.size() > 1);
}

bool OutputWindow::ShowsEnteredLoads() const {
  const CombinedRun* run = doc_.combined();
  return !run || EnvelopeIsEnteredLoads(*run);
}

void OutputWindow::ShowDiagrams() {
  if (!doc_.has_results()) return;
  const int index = diagram_choice_->currentIndex();
  const bool envelope = index <= 0 || index >= static_cast<int>(choices_.size()) ||
                        choices_[static_cast<std::size_t>(index)].kind ==
                            DiagramChoice::Kind::kEnvelope;
  entered_ = envelope && ShowsEnteredLoads();
  shown_ = entered_ || choices_.empty() ? StationDiagrams{}
                                        : doc_.Diagrams(choices_[static_cast<std::size_t>(
                                              std::max(index, 0))]);
  if (entered_) {
    shear_picture_->SetDraw([this](Canvas& c) {
      if (doc_.has_results())
        DrawShearDiagram(c, *doc_.results().analysis, &doc_.results().extremes.shear);
    });
    moment_picture_->SetDraw([this](Canvas& c) {
      if (doc_.has_results())
        DrawMomentDiagram(c, *doc_.results().analysis, &doc_.results().extremes.moment);
    });
  } else {
    const auto draw = [this](Quantity quantity) {
      return [this, quantity](Canvas& c) {
        if (!doc_.has_results()) return;
        const bool shear = quantity == Quantity::kShear;
        const StationCurves curves{&shown_.x, shear ? &shown_.shear_max : &shown_.moment_max,
                                   shown_.envelope
                                       ? (shear ? &shown_.shear_min : &shown_.moment_min)
                                       : nullptr};
        DrawStationDiagram(c, doc_.results().analysis->beam(), curves, quantity, doc_.units(),
                           shear ? kRed : kBlue);
      };
    };
    shear_picture_->SetDraw(draw(Quantity::kShear));
    moment_picture_->SetDraw(draw(Quantity::kMoment));
  }
  // The envelope's extremes with the combination and pattern that give them.
  QString governing;
  if (envelope && !entered_ && !shown_.x.empty()) {
    const auto line = [&](const char* what, Effect effect, Quantity quantity,
                          const std::vector<double>& max, const std::vector<double>& min) {
      const ValueRange r = StationRange({&shown_.x, &max, &min});
      for (const auto& [e, largest] : {std::pair{&r.max, true}, std::pair{&r.min, false}}) {
        const auto k = static_cast<int>(
            std::find(shown_.x.begin(), shown_.x.end(), e->x) - shown_.x.begin());
        if (!governing.isEmpty()) governing += "\n";
        governing += Q(std::string(largest ? "Largest " : "Smallest ") + what + " " +
                       ExtremeLabel(quantity, *e, doc_.units()) + ": " +
                       doc_.GoverningAt(effect, largest, k));
      }
    };
    line("moment", Effect::kMoment, Quantity::kMoment, shown_.moment_max, shown_.moment_min);
    line("shear", Effect::kShear, Quantity::kShear, shown_.shear_max, shown_.shear_min);
  }
  governing_->setText(governing);
  governing_->setVisible(!governing.isEmpty());
  entered_note_->setVisible(!ShowsEnteredLoads());
  // Read-outs the cursor has given follow what is drawn.
  if (!moment_location_->text().isEmpty()) OnDiagramCursor(diagram_cursor_->value());
}

void OutputWindow::FillDeflectionLimits() {
  limits_grid_->clearContents();
  const CombinedRun* run = doc_.combined();
  const int n = run ? static_cast<int>(run->deflection_limits.size()) - 1 : 0;
  limits_grid_->setRowCount(std::max(n, 0));
  if (n >= 1) {
    // The allowed deflection's column is headed by its limit, the same for every span.
    const QString unit = doc_.units() == UnitSystem::kSi ? "(cm)" : "(in)";
    const auto limit = [](double n) { return "L/" + Q(PlainNumber(n)).trimmed(); };
    limits_grid_->setHorizontalHeaderLabels(
        {"SPAN", "LIVE " + unit, limit(run->deflection_limits[1].live.limit_n), "RATIO",
         "TOTAL " + unit, limit(run->deflection_limits[1].total.limit_n), "RATIO"});
  }
  for (int i = 1; i <= n; ++i) {
    const SpanDeflectionLimits& s = run->deflection_limits[static_cast<std::size_t>(i)];
    SetCell(limits_grid_, i - 1, 0, PlainNumber(i));
    int column = 1;
    for (const DeflectionLimitCheck* c : {&s.live, &s.total}) {
      SetCell(limits_grid_, i - 1, column++, FormatNumber(c->deflection, "0.0000"));
      SetCell(limits_grid_, i - 1, column++, FormatNumber(c->allowed, "0.0000"));
      SetCell(limits_grid_, i - 1, column++,
              FormatNumber(c->ratio, "0.000") + (c->passes() ? " OK" : " FAILS"));
      // Which combination and pattern give it.
      for (int k = column - 3; k < column; ++k) {
        if (QTableWidgetItem* item = limits_grid_->item(i - 1, k))
          item->setToolTip(Q(c->governing.empty() ? "no such load" : c->governing));
      }
    }
  }
  limits_grid_->resizeColumnsToContents();
}

void OutputWindow::FillSpanExtremes() {
  const std::vector<DiagramExtremes>& spans = doc_.results().span_extremes;
  const int n = static_cast<int>(spans.size()) - 1;
  span_extremes_grid_->clearContents();
  span_extremes_grid_->setRowCount(std::max(n, 0));
  for (int i = 1; i <= n; ++i) {
    const DiagramExtremes& e = spans[static_cast<std::size_t>(i)];
    SetCell(span_extremes_grid_, i - 1, 0, PlainNumber(i));
    int column = 1;
    for (const ExtremeValue* v : {&e.moment.max, &e.moment.min, &e.shear.max, &e.shear.min}) {
      SetCell(span_extremes_grid_, i - 1, column++, FormatNumber(v->value, "0.00"));
      SetCell(span_extremes_grid_, i - 1, column++, FormatNumber(v->x, "0.00"));
    }
  }
  span_extremes_grid_->resizeColumnsToContents();
}

void OutputWindow::ClearResults() {
  moments_grid_->clearContents();
  moments_grid_->setRowCount(0);
  reactions_grid_->clearContents();
  reactions_grid_->setRowCount(0);
  span_extremes_grid_->clearContents();
  span_extremes_grid_->setRowCount(0);
  limits_grid_->clearContents();
  limits_grid_->setRowCount(0);
  {
    const QSignalBlocker quiet(diagram_cursor_);
    diagram_cursor_->setValue(0);
  }
  {
    const QSignalBlocker quiet(diagram_choice_);
    diagram_choice_->clear();
  }
  choices_.clear();
  shown_ = {};
  entered_ = true;
  governing_->clear();
  governing_->hide();
  entered_note_->hide();
  shape_max_place_->clear();
  max_moment_->clear();
  notes_->clear();
  notes_->hide();
  for (CanvasWidget* p : {shear_picture_, moment_picture_, shape_picture_}) {
    p->SetDraw({});
    p->SetCursorX(-1);
  }
  for (QLabel* l : {shear_location_, shear_value_, moment_location_, moment_value_, shape_location_,
                    shape_deflection_, shape_rotation_, shape_max_}) {
    l->clear();
  }
  check_list_->clear();
  si_list_->clear();
  PaintLamp(Lamp::kWhite);
  ShowPanel(check_panel_, false);
  ShowPanel(si_panel_, false);
  ShowPanel(shape_panel_, false);
  unbraced_edit_->clear();
}

void OutputWindow::ShowNewRun() {
  ClearResults();
  if (!doc_.has_results()) return;
  FillGrids();
  FillDeflectionLimits();
  FillDiagramChoices();
  ShowDiagrams();
  ShowUnbraced();
  ShowState();
  if (isVisible()) ComputeShapeOnce();
}

void OutputWindow::ShowState() {
  // The AISC 360-16 check is made in an SI job too (in US units inside).
  const bool si = doc_.units() == UnitSystem::kSi;
  code_check_action_->setVisible(!si || IsAisc360(doc_.steel_check()));
  if (!doc_.has_results()) {
    // A job loaded (or none run yet): the earlier job's results must not stay, even greyed.
    ClearResults();
    ShowPanel(limits_panel_, false);
    ShowStaleNote(stale_note_, false, {});
    return;
  }
  const bool stale = !doc_.results_current();
  const QString note = Q(doc_.StaleNote());
  const std::initializer_list<QWidget*> run_widgets = {
      moments_grid_,     reactions_grid_, span_extremes_grid_, max_moment_,
      shear_picture_,    moment_picture_, diagram_cursor_,     shear_location_,
      shear_value_,      moment_location_, moment_value_,      shape_picture_,
      shape_scroll_,     shape_location_, shape_deflection_,   shape_rotation_,
      shape_max_,        shape_max_place_, notes_,            diagram_choice_,
      governing_,        limits_grid_};
  for (QWidget* w : run_widgets) ShowStale(w, stale, note);
  // The check greys with the run, and alone when only what it reads changed.
  const bool check_stale =
      doc_.stresses() && doc_.stresses()->outcome.ok() && !doc_.check_current();
  const QString check_note = Q(stale ? doc_.StaleNote() : doc_.CheckStaleNote());
  const std::initializer_list<QWidget*> check_widgets = {check_list_, lamp_, si_list_};
  for (QWidget* w : check_widgets) ShowStale(w, stale || check_stale, check_note);
  ShowStaleNote(stale_note_, stale || check_stale,
                stale ? doc_.StaleNote() : doc_.CheckStaleNote());
}

void OutputWindow::ComputeShapeOnce() {
  if (!doc_.has_results() || doc_.shape_computed()) return;
  ShowPanel(generating_panel_, true);
  gauge_->setValue(0);
  {
    BusyScope busy(prompter());
    doc_.ComputeDeflectedShape([this](int k) { gauge_->setValue(k); });
  }
  gauge_->setValue(0);
  ShowPanel(generating_panel_, false);
  shape_picture_->SetDraw([this](Canvas& c) {
    // One user unit per sample across, so that the scroll bar's cursor needs no pixel sizes.
    c.SetScale(kDeflectionPointCount, kShapeScaleHeight);
    if (!doc_.has_results() || !doc_.shape_computed()) return;
    const JobResults& r = doc_.results();
    const ShapeMarks marks{&r.analysis->beam(), r.extremes.deflection, doc_.units()};
    DrawDeflectedShape(c, r.shape, &marks);
  });
  // The beam's true largest deflection, which may lie between the samples the picture shows.
  shape_max_->setText(Q(TrueMaxText(doc_.results().largest_deflection)));
  shape_max_place_->setText(Q(TrueMaxPlace(doc_.results().largest_deflection, doc_.units())));
  if (shape_scroll_->value() == kDeflectionPointCount) {
    ShowShapeSample(kDeflectionPointCount);
  } else {
    shape_scroll_->setValue(kDeflectionPointCount);
  }
}

void OutputWindow::ShowShapeSample(int k) {
  if (!doc_.has_results() || !doc_.shape_computed()) return;
  const ShapeReadout r = ShapeAt(doc_.results().shape, k);
  shape_location_->setText(Q(r.location));
  shape_deflection_->setText(Q(r.deflection));
  shape_rotation_->setText(Q(r.rotation));
  shape_picture_->SetCursorX(k);
}

void OutputWindow::MoveCursor(bool moment, double x) {
  if (!doc_.has_results()) return;
  const AnalysisResults& run = doc_.results().run();
  CursorReadout r = moment ? MomentCursor(run, x) : ShearCursor(run, x);
  if (!entered_ && !shown_.x.empty() && run.total_length > 0 && std::isfinite(x)) {
    // The chooser's diagram at the station under the cursor; the envelope as largest / smallest.
    const double last = static_cast<double>(shown_.x.size() - 1);
    const auto k = static_cast<std::size_t>(
        std::clamp(std::floor(x / run.total_length * last), 0.0, last));
    const std::vector<double>& hi = moment ? shown_.moment_max : shown_.shear_max;
    const std::vector<double>& lo = moment ? shown_.moment_min : shown_.shear_min;
    r.value = hi[k];
    r.value_text = shown_.envelope ? FormatNumber(hi[k], "#.##") + " / " + FormatNumber(lo[k], "#.##")
                                   : FormatNumber(hi[k], "#.##");
  }
  (moment ? moment_location_ : shear_location_)->setText(Q(r.location));
  (moment ? moment_value_ : shear_value_)->setText(Q(r.value_text));
  (moment ? moment_picture_ : shear_picture_)->SetCursorX(x);
  // The keys go on from where the mouse left the cursor.
  if (run.total_length > 0 && std::isfinite(x)) {
    const QSignalBlocker quiet(diagram_cursor_);
    diagram_cursor_->setValue(static_cast<int>(
        std::lround(std::clamp(x / run.total_length, 0.0, 1.0) * kCursorPositions)));
  }
}

void OutputWindow::OnDiagramCursor(int position) {
  if (!doc_.has_results()) return;
  const double x = doc_.results().run().total_length * position / kCursorPositions;
  MoveCursor(false, x);
  MoveCursor(true, x);
}

void OutputWindow::ShowUnbraced() {
  unbraced_span_->setText(QString::number(doc_.unbraced_span()));
  if (doc_.has_results()) unbraced_edit_->setText(Q(doc_.UnbracedLengthText()));
}

void OutputWindow::OnEnterUnbraced() {
  (void)doc_.EnterUnbracedLength(S(unbraced_edit_->text()), prompter());
  ShowUnbraced();
  ShowState();
}

void OutputWindow::PaintLamp(Lamp lamp) {
  const char* colour = lamp == Lamp::kGreen ? "rgb(0, 255, 0)"
                       : lamp == Lamp::kRed ? "rgb(255, 0, 0)"
                                            : "rgb(255, 255, 255)";
  lamp_->setStyleSheet(QString("background-color: %1;").arg(colour));
  lamp_->setProperty("lamp", static_cast<int>(lamp));
}

void OutputWindow::OnCodeCheck() {
  PaintLamp(Lamp::kWhite);
  check_list_->clear();
  const Outcome o = doc_.PerformCodeCheck(prompter());
  ShowState();
  if (!o.ok()) {
    ShowPanel(check_panel_, false);
    return;
  }
  for (const std::string& line : doc_.stress_lines()) check_list_->addItem(Q(line));
  PaintLamp(doc_.stresses()->lamp);
  check_panel_->setTitle(doc_.aisc360() ? Q(std::string(SteelCheckName(doc_.aisc360()->method)) +
                                            " Check Results")
                                        : QString("ASD 9th Edition Code Check Results"));
  ShowPanel(check_panel_, true);
}

void OutputWindow::OnSiStresses() {
  si_list_->clear();
  const Outcome o = doc_.ShowSiStresses(prompter());
  ShowState();
  if (!o.ok()) {
    ShowPanel(si_panel_, false);
    return;
  }
  for (const std::string& line : doc_.stress_lines()) si_list_->addItem(Q(line));
  ShowPanel(si_panel_, true);
}

void OutputWindow::OnHeadingOk() {
  ReportHeading h;
  for (int i = 0; i < 4; ++i) h[i] = S(heading_edits_[i]->text());
  doc_.SetHeading(h);
  ShowPanel(heading_panel_, false);
}

void OutputWindow::OnPrintDiagrams(PrintChoice choice) {
  if (!doc_.RequireCurrent(prompter()).ok()) return;
  std::unique_ptr<Printer> printer =
      StartPrintJob(choice, prompter(), this, "Multi span diagrams", doc_.units());
  if (!printer) return;
  BusyScope busy(prompter());
  if (const Outcome o = doc_.PrintDiagrams(*printer); o.failed()) prompter().Message(o.message());
}

void OutputWindow::OnPrintReport(PrintChoice choice) {
  if (!doc_.RequireReport(prompter()).ok()) return;
  std::unique_ptr<Printer> printer =
      StartPrintJob(choice, prompter(), this, "Multi span report", doc_.units());
  if (!printer) return;
  BusyScope busy(prompter());
  if (const Outcome o = doc_.PrintReport(*printer); o.failed()) prompter().Message(o.message());
}

void OutputWindow::OnReportToFile() { (void)doc_.SaveReport(prompter()); }

void OutputWindow::OnExportValues() {
  if (!doc_.RequireCurrent(prompter()).ok()) return;
  const std::optional<std::string> path =
      prompter().SaveFileName("Export Values", kValuesFilter, kValuesDefaultName);
  if (!path || path->empty()) return;
  Outcome written;
  {
    BusyScope busy(prompter());
    written = WriteFileAtomic(*path, StationValuesCsv(*doc_.results().analysis));
  }
  if (written.failed()) prompter().Message(written.message());
}

void OutputWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  if (!centred_) {
    // Room for the diagrams and the span grids where the screen has it.
    ResizeWithinScreen(*this, size().expandedTo(QSize(1760, 940)));
    CentreWindow(*this);
    centred_ = true;
  }
  RunGuarded(prompter(), [this] { ComputeShapeOnce(); });
}

bool OutputWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    RunGuarded(prompter(), [this] {
      if (!heading_panel_->isHidden()) return;  // keep what is being typed
      for (int i = 0; i < 4; ++i) heading_edits_[i]->setText(Q(doc_.heading()[i]));
    });
  }
  return ToolWindow::event(e);
}

}  // namespace trellis::multi_span
