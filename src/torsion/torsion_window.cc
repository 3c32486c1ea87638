#include "torsion/torsion_window.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/qt/canvas_widget.h"
#include "common/qt/printer_dialog.h"
#include "common/qt/qt_canvas.h"
#include "common/qt/qt_prompter.h"
#include "common/qt/window_centring.h"
#include "torsion/sketch.h"

namespace trellis::torsion {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kHelpFile = "BEAMS.HLP";

struct SectionButton {
  SectionKind kind;
  const char* caption;
  const char* tip;
  const char* name;
};
constexpr SectionButton kSectionButtons[] = {
    {SectionKind::kRoundBar, "R&ound bar", "Solid round bar", "roundBarButton"},
    {SectionKind::kPipe, "P&ipe", "Hollow round pipe", "pipeButton"},
    {SectionKind::kRectBar, "Re&ct. bar", "Solid rectangular bar", "rectBarButton"},
    {SectionKind::kTube, "Rect. t&ube", "Hollow rectangular tube", "tubeButton"},
};

const char* BoxName(Field f) {
  switch (f) {
    case Field::kR:
      return "rEdit";
    case Field::kT:
      return "tEdit";
    case Field::kB:
      return "bEdit";
    case Field::kD:
      return "dEdit";
    case Field::kT1:
      return "t1Edit";
    case Field::kT2:
      return "t2Edit";
    case Field::kT3:
      return "t3Edit";
    case Field::kT4:
      return "t4Edit";
    case Field::kTorque:
      return "torqueEdit";
    case Field::kG:
      return "gEdit";
    case Field::kLength:
      return "lengthEdit";
  }
  return "";
}

QIcon SketchIcon(SectionKind kind) {
  constexpr int kSize = 64;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QtCanvas canvas(painter, QRectF(0, 0, kSize, kSize));
  DrawSketch(canvas, kind, /*with_letters=*/false);
  return QIcon(pixmap);
}

}  // namespace

TorsionWindow::TorsionWindow(const AppState& state, Prompter* prompter, QWidget* parent)
    : QMainWindow(parent),
      own_prompter_(prompter ? nullptr : std::make_unique<QtPrompter>(this)),
      prompter_(prompter ? *prompter : *own_prompter_),
      doc_(state.unit_system) {
  setObjectName("TorsionWindow");
  setWindowTitle("Torsional Stress Calculator");
  BuildUi();
  BuildMenus();
  ShowDocument();
  // Room for every panel, whichever section is chosen, so the window does not jump.
  for (QWidget* w : {radius_panel_, thickness_panel_, sides_panel_, walls_panel_, torque_panel_,
                     static_cast<QWidget*>(rotation_inputs_), outputs_})
    w->setVisible(true);
  centralWidget()
      ->findChild<QWidget*>("inputArea")
      ->setMinimumSize(centralWidget()->findChild<QWidget*>("inputArea")->sizeHint());
  ShowDocument();
  setMinimumWidth(std::max(minimumSizeHint().width(), menuBar()->sizeHint().width() + 8));
  adjustSize();
  CentreWindow(*this);
}

TorsionWindow::~TorsionWindow() {
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TorsionWindow::BuildUi() {
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);

  auto* left = new QVBoxLayout;
  left->addWidget(BuildSectionButtons());
  sketch_ = new CanvasWidget(central);
  sketch_->setObjectName("sketch");
  sketch_->setMinimumSize(260, 260);
  sketch_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  sketch_->SetDraw([this](Canvas& canvas) { doc_.DrawSketch(canvas); });
  left->addWidget(sketch_, 1);
  layout->addLayout(left, 1);

  layout->addWidget(BuildInputs(), 0);
  setCentralWidget(central);
}

QWidget* TorsionWindow::BuildSectionButtons() {
  auto* row = new QWidget;
  row->setObjectName("sectionButtons");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (size_t i = 0; i < std::size(kSectionButtons); ++i) {
    const SectionButton& b = kSectionButtons[i];
    auto* button = new QToolButton(row);
    button->setObjectName(b.name);
    button->setText(b.caption);
    button->setToolTip(b.tip);
    button->setIcon(SketchIcon(b.kind));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(button, &QToolButton::clicked, this,
            [this, kind = b.kind] { Guarded([this, kind] { OnSection(kind); }); });
    layout->addWidget(button);
    section_buttons_[i] = button;
  }
  return row;
}

QLineEdit* TorsionWindow::AddBox(QWidget* panel, Field field, const std::string& caption) {
  auto* grid = static_cast<QGridLayout*>(panel->layout());
  const int row = grid->count() / 2;  // a caption and a box per row
  auto* label = new QLabel(Q(caption), panel);
  auto* box = new QLineEdit(panel);
  box->setObjectName(BoxName(field));
  label->setBuddy(box);
  label->setObjectName(QString(BoxName(field)).replace("Edit", "Label"));
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  boxes_[static_cast<int>(field)] = box;
  connect(box, &QLineEdit::textEdited, this,
          [this, field](const QString& text) { Guarded([&] { OnEdited(field, text); }); });
  connect(box, &QLineEdit::returnPressed, this, [this] { Guarded([this] { OnRun(); }); });
  return box;
}

QWidget* TorsionWindow::BuildInputs() {
  const Captions& c = doc_.captions();
  auto* area = new QWidget;
  area->setObjectName("inputArea");
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);

  // Captions of every panel share one width, so that the boxes line up down the column.
  int label_width = 0;
  const QFontMetrics metrics(font());
  for (const std::string* s : {&c.r, &c.t, &c.b, &c.d, &c.walls[0], &c.torque, &c.g, &c.length})
    label_width = std::max(label_width, metrics.horizontalAdvance(Q(*s)));
  auto panel = [&](const char* name) {
    auto* w = new QWidget(area);
    w->setObjectName(name);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, label_width + 8);
    column->addWidget(w);
    return w;
  };

  choose_hint_ = new QLabel("Choose a section with the buttons.", area);
  choose_hint_->setObjectName("chooseHint");
  column->addWidget(choose_hint_);

  radius_panel_ = panel("radiusPanel");
  AddBox(radius_panel_, Field::kR, c.r);
  thickness_panel_ = panel("thicknessPanel");
  AddBox(thickness_panel_, Field::kT, c.t);
  sides_panel_ = panel("sidesPanel");
  AddBox(sides_panel_, Field::kB, c.b);
  AddBox(sides_panel_, Field::kD, c.d);
  walls_panel_ = panel("wallsPanel");
  for (int i = 0; i < 4; ++i)
    AddBox(walls_panel_, static_cast<Field>(static_cast<int>(Field::kT1) + i), c.walls[i]);
  auto* t1_all = new QPushButton("t1 &all", walls_panel_);
  t1_all->setObjectName("t1AllButton");
  auto* walls_grid = static_cast<QGridLayout*>(walls_panel_->layout());
  walls_grid->addWidget(t1_all, walls_grid->count() / 2, 1, Qt::AlignLeft);
  connect(t1_all, &QPushButton::clicked, this, [this] { Guarded([this] { OnT1All(); }); });
  torque_panel_ = panel("torquePanel");
  AddBox(torque_panel_, Field::kTorque, c.torque);

  rotation_inputs_ = new QGroupBox("Input for Rotation", area);
  rotation_inputs_->setObjectName("rotationInputs");
  auto* rotation_grid = new QGridLayout(rotation_inputs_);
  rotation_grid->setColumnMinimumWidth(0, label_width + 8);
  AddBox(rotation_inputs_, Field::kLength, c.length);
  AddBox(rotation_inputs_, Field::kG, c.g);
  column->addWidget(rotation_inputs_);

  run_button_ = new QPushButton("&Run", area);
  run_button_->setObjectName("runButton");
  run_button_->setDefault(true);
  connect(run_button_, &QPushButton::clicked, this, [this] { Guarded([this] { OnRun(); }); });
  column->addWidget(run_button_);

  outputs_ = new QGroupBox(area);
  outputs_->setObjectName("outputs");
  auto* out = new QGridLayout(outputs_);
  auto output = [&](const std::string& caption, const char* name, int row) {
    auto* label = new QLabel(Q(caption), outputs_);
    auto* box = new QLineEdit(outputs_);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    out->addWidget(label, row, 0);
    out->addWidget(box, row, 1);
    return std::pair{label, box};
  };
  stress_ = output(c.stress, "stressOutput", 0).second;
  auto [rotation_label, rotation_box] = output(c.rotation, "rotationOutput", 1);
  rotation_ = rotation_box;
  // The rotation row shows for the round sections only.
  rotation_output_ = rotation_label;
  stale_label_ = new QLabel("Inputs changed: press Run for new results.", outputs_);
  stale_label_->setObjectName("staleLabel");
  stale_label_->setStyleSheet("color: #a00000");
  stale_label_->setWordWrap(true);
  out->addWidget(stale_label_, 2, 0, 1, 2);
  column->addWidget(outputs_);
  column->addStretch(1);

  // Tab runs down the boxes as they stand on the screen, then to the buttons.
  QWidget* previous = nullptr;
  for (Field f : {Field::kR, Field::kT, Field::kB, Field::kD, Field::kT1, Field::kT2, Field::kT3,
                  Field::kT4}) {
    if (previous) setTabOrder(previous, boxes_[static_cast<int>(f)]);
    previous = boxes_[static_cast<int>(f)];
  }
  setTabOrder(previous, t1_all);
  setTabOrder(t1_all, boxes_[static_cast<int>(Field::kTorque)]);
  setTabOrder(boxes_[static_cast<int>(Field::kTorque)], boxes_[static_cast<int>(Field::kLength)]);
  setTabOrder(boxes_[static_cast<int>(Field::kLength)], boxes_[static_cast<int>(Field::kG)]);
  setTabOrder(boxes_[static_cast<int>(Field::kG)], run_button_);
  return area;
}

void TorsionWindow::BuildMenus() {
  material_menu_ = menuBar()->addMenu("(G) &Data Base");
  material_menu_->setObjectName("materialMenu");
  const auto materials = Materials();
  for (size_t i = 0; i < materials.size(); ++i) {
    QAction* a = material_menu_->addAction(materials[i].name);
    a->setObjectName(QString("actionMaterial%1").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { Guarded([this, i] { OnMaterial(i); }); });
  }
  print_action_ = menuBar()->addAction("&Print");
  print_action_->setObjectName("actionPrint");
  connect(print_action_, &QAction::triggered, this, [this] { Guarded([this] { OnPrint(); }); });
  QAction* help = menuBar()->addAction("&Help");
  help->setObjectName("actionHelp");
  connect(help, &QAction::triggered, this, [this] { Guarded([this] { OnHelp(); }); });
}

void TorsionWindow::OnSection(SectionKind kind) {
  doc_.ChooseSection(kind);
  ShowDocument();
  // Straight on to the section's first box.
  const std::vector<Field> fields = FieldsOf(kind);
  if (fields.empty()) return;
  QLineEdit* first = boxes_[static_cast<int>(fields.front())];
  first->setFocus(Qt::OtherFocusReason);
  first->selectAll();
}

void TorsionWindow::OnRun() {
  BusyScope busy(prompter_);
  (void)doc_.Run(prompter_);  // refusals and notes have been shown
  ShowOutputs();
}

void TorsionWindow::OnT1All() {
  doc_.CopyT1ToAll();
  ShowDocument();
}

void TorsionWindow::OnMaterial(size_t index) {
  doc_.ChooseMaterial(index);
  ShowDocument();
}

void TorsionWindow::OnPrint() {
  if (!doc_.last_run()) {
    prompter_.Message(kNothingToPrint);
    return;
  }
  std::unique_ptr<Printer> printer = printer_factory_
                                         ? printer_factory_(this)
                                         : StartPrintJob(PrintChoice::kPrintDialog, prompter_, this,
                                                         "Torsion report", doc_.units());
  if (!printer) return;
  BusyScope busy(prompter_);
  (void)doc_.Print(*printer, prompter_);
}

void TorsionWindow::OnHelp() {
  if (help_)
    help_(prompter_);
  else
    prompter_.ShowHelp(kHelpFile);
}

void TorsionWindow::OnEdited(Field field, const QString& text) {
  doc_.SetText(field, text.toStdString());
  ShowOutputs();
}

void TorsionWindow::ShowDocument() {
  const SectionKind kind = doc_.section();
  for (size_t i = 0; i < std::size(kSectionButtons); ++i)
    section_buttons_[i]->setChecked(kSectionButtons[i].kind == kind);
  const Panels p = doc_.panels();
  choose_hint_->setVisible(kind == SectionKind::kNone);
  radius_panel_->setVisible(p.radius);
  thickness_panel_->setVisible(p.thickness);
  sides_panel_->setVisible(p.sides);
  walls_panel_->setVisible(p.walls);
  torque_panel_->setVisible(p.torque);
  rotation_inputs_->setVisible(p.rotation);
  outputs_->setVisible(kind != SectionKind::kNone);
  run_button_->setVisible(kind != SectionKind::kNone);
  material_menu_->menuAction()->setEnabled(doc_.material_menu_enabled());
  for (int i = 0; i < kFieldCount; ++i) {
    const QString text = Q(doc_.text(static_cast<Field>(i)));
    if (boxes_[i]->text() != text) boxes_[i]->setText(text);
  }
  sketch_->SetDraw([this](Canvas& canvas) { doc_.DrawSketch(canvas); });
  ShowOutputs();
}

void TorsionWindow::ShowOutputs() {
  const bool round = doc_.panels().rotation;
  stress_->setText(Q(doc_.stress_text()));
  rotation_->setText(Q(doc_.rotation_text()));
  rotation_->setVisible(round);
  rotation_output_->setVisible(round);
  const bool stale = doc_.results_stale();
  stale_label_->setVisible(stale);
  for (QLineEdit* box : {stress_, rotation_}) box->setStyleSheet(stale ? "color: gray" : "");
}

void TorsionWindow::Guarded(const std::function<void()>& action) { RunGuarded(prompter_, action); }

}  // namespace trellis::torsion
