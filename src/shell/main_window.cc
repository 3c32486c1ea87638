#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "common/qt/window_centring.h"
#include "shell/about_dialog.h"
#include "shell/help_file.h"
#include "shell/span_count.h"

#ifndef TRELLIS_DATA_DIR
#define TRELLIS_DATA_DIR ""
#endif

namespace trellis::shell {
namespace {

constexpr char kMultiSpanUnavailable[] =
    "The multi-span window is not available in this version of the program. The number of spans "
    "has been kept.";

QPushButton* ToolButton(const char* caption, const char* name) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  b->setMinimumHeight(36);
  return b;
}

QLabel* Note(const char* text, const char* name) {
  auto* l = new QLabel(text);
  l->setObjectName(name);
  l->setWordWrap(true);
  return l;
}

}  // namespace

MainWindow::MainWindow(AppState& state, Prompter& prompter, ToolWindows tools, QWidget* parent,
                       ShellPaths paths)
    : QMainWindow(parent),
      state_(state),
      prompter_(prompter),
      tools_(std::move(tools)),
      paths_(std::move(paths)) {
  setObjectName("MainWindow");
  setWindowTitle("MAIN MENU");
  BuildUi();
  StartUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildUi() {
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(10);

  single_span_button_ = ToolButton("&Single Span, Multi-Load Combinations", "SingleSpanButton");
  layout->addWidget(single_span_button_);

  auto* multi_row = new QHBoxLayout;
  multi_span_button_ = ToolButton("&Multi-Span", "MultiSpanButton");
  auto* spans_label = new QLabel("&No. of Spans");
  spans_label->setObjectName("SpanCountLabel");
  span_count_field_ = new QLineEdit;
  span_count_field_->setObjectName("SpanCountField");
  span_count_field_->setMaximumWidth(70);
  spans_label->setBuddy(span_count_field_);
  multi_row->addWidget(multi_span_button_, 1);
  multi_row->addSpacing(8);
  multi_row->addWidget(spans_label);
  multi_row->addWidget(span_count_field_);
  layout->addLayout(multi_row);

  auto* calc_row = new QHBoxLayout;
  shape_browser_button_ = ToolButton("Shape &Data Base", "ShapeDataBaseButton");
  section_props_button_ = ToolButton("Sect. Prop. &Calculator", "SectPropCalculatorButton");
  torsion_button_ = ToolButton("&Torsion", "TorsionButton");
  calc_row->addWidget(shape_browser_button_);
  calc_row->addWidget(section_props_button_);
  calc_row->addWidget(torsion_button_);
  layout->addLayout(calc_row);

  units_label_ = new QLabel("US Units");
  units_label_->setObjectName("UnitsLabel");
  units_label_->setAlignment(Qt::AlignCenter);
  QFont f = units_label_->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  units_label_->setFont(f);
  layout->addWidget(units_label_);

  layout->addWidget(
      Note("Note, If you wish to load a file for a Multi-Span beam, just enter any "
           "span amount, then use the file load function when the screen comes up.",
           "MultiSpanNote"));
  QLabel* caution = Note(
      "CAUTION, If you change unit type, do it prior to activating any functions!", "CautionNote");
  QFont bold = caution->font();
  bold.setBold(true);
  caution->setFont(bold);
  layout->addWidget(caution);
  setCentralWidget(central);

  QAction* help = menuBar()->addAction("&Help");
  help->setObjectName("HelpAction");
  QAction* about = menuBar()->addAction("&About");
  about->setObjectName("AboutAction");
  QMenu* units = menuBar()->addMenu("SI / US Units &Option");
  units->setObjectName("UnitsMenu");
  us_action_ = units->addAction("US");
  us_action_->setObjectName("UsAction");
  us_action_->setCheckable(true);
  si_action_ = units->addAction("SI / Metric");
  si_action_->setObjectName("SiAction");
  si_action_->setCheckable(true);

  connect(help, &QAction::triggered, this, [this] { Guarded([this] { OnHelp(); }); });
  connect(about, &QAction::triggered, this, [this] { Guarded([this] { OnAbout(); }); });
  connect(us_action_, &QAction::triggered, this,
          [this] { Guarded([this] { SwitchUnits(UnitSystem::kUs); }); });
  connect(si_action_, &QAction::triggered, this,
          [this] { Guarded([this] { SwitchUnits(UnitSystem::kSi); }); });

  connect(multi_span_button_, &QPushButton::clicked, this,
          [this] { Guarded([this] { OnMultiSpan(); }); });
  connect(span_count_field_, &QLineEdit::returnPressed, multi_span_button_, &QPushButton::click);
  const std::pair<QPushButton*, Tool> direct[] = {{single_span_button_, Tool::kSingleSpan},
                                                  {shape_browser_button_, Tool::kShapeBrowser},
                                                  {section_props_button_, Tool::kSectionProps},
                                                  {torsion_button_, Tool::kTorsion}};
  for (const auto& [button, tool] : direct) {
    Tool t = tool;
    connect(button, &QPushButton::clicked, this,
            [this, t] { Guarded([this, t] { ShowTool(t); }); });
    if (!Factory(t).create) {
      button->setEnabled(false);
      button->setToolTip("Not available in this version");
    }
  }

  central->setMinimumWidth(460);
  adjustSize();
  setMinimumSize(size());
}

void MainWindow::StartUp() {
  CentreWindow(*this);
  state_.unit_system = UnitSystem::kUs;
  UnitSettingRead read = ReadUnitSetting(paths_.settings_file);
  if (!read.outcome.ok()) prompter_.Message(read.outcome.message());
  state_.unit_system = read.units;
  ShowUnits();
}

void MainWindow::ShowUnits() {
  bool si = state_.unit_system == UnitSystem::kSi;
  us_action_->setChecked(!si);
  si_action_->setChecked(si);
  units_label_->setText(UnitSystemLabel(state_.unit_system));
}

void MainWindow::SwitchUnits(UnitSystem units) {
  state_.unit_system = units;
  us_action_->setChecked(units == UnitSystem::kUs);
  si_action_->setChecked(units == UnitSystem::kSi);
  Outcome written = WriteUnitSetting(units, paths_.settings_file);
  units_label_->setText(UnitSystemLabel(units));
  // The switch stands either way; the user is told only that it will not survive a restart.
  if (!written.ok()) {
    prompter_.Message(std::string("The units have been switched to ") + UnitSystemLabel(units) +
                      " for this session, but the setting could not be saved in " +
                      paths_.settings_file + " (" + written.message() +
                      "), so the next start will not remember it.");
  }
}

const ToolWindowFactory& MainWindow::Factory(Tool tool) const {
  switch (tool) {
    case Tool::kSingleSpan:
      return tools_.single_span;
    case Tool::kMultiSpan:
      return tools_.multi_span;
    case Tool::kShapeBrowser:
      return tools_.shape_browser;
    case Tool::kSectionProps:
      return tools_.section_props;
    case Tool::kTorsion:
      return tools_.torsion;
  }
  return tools_.single_span;
}

QWidget* MainWindow::LoadedTool(Tool tool) const { return loaded_[static_cast<int>(tool)].data(); }

void MainWindow::ShowTool(Tool tool) {
  const ToolWindowFactory& factory = Factory(tool);
  if (!factory.create) return;
  QPointer<QWidget>& slot = loaded_[static_cast<int>(tool)];
  if (!slot) {
    QWidget* w = factory.create(this);
    if (!w) return;
    if (!w->isWindow()) w->setWindowFlag(Qt::Window, true);
    slot = w;
  }
  if (factory.before_show) factory.before_show(*slot);
  if (slot->isMinimized())
    slot->showNormal();
  else
    slot->show();
  slot->raise();
  slot->activateWindow();
}

void MainWindow::OnMultiSpan() {
  SpanCountCheck check = CheckSpanCount(span_count_field_->text().toStdString());
  if (!check.outcome.ok()) {
    prompter_.Message(check.outcome.message());
    return;
  }
  state_.span_count = check.count;
  if (!tools_.multi_span.create) {
    prompter_.Message(kMultiSpanUnavailable);
    return;
  }
  ShowTool(Tool::kMultiSpan);
}

void MainWindow::OnHelp() {
  std::vector<std::string> candidates = paths_.help_candidates;
  if (candidates.empty()) {
    candidates =
        HelpFileCandidates(QDir::currentPath().toStdString(),
                           QCoreApplication::applicationDirPath().toStdString(), TRELLIS_DATA_DIR);
  }
  std::optional<std::string> found = FindHelpFile(candidates);
  if (!found) {
    prompter_.Message(MissingHelpMessage(candidates));
    return;
  }
  prompter_.ShowHelp(QFileInfo(QString::fromStdString(*found)).absoluteFilePath().toStdString());
}

std::vector<std::string> MainWindow::OfferedToolLines() const {
  constexpr std::pair<Tool, const char*> kLines[] = {
      {Tool::kSingleSpan,
       "Single spans with multiple load combinations and the AISC ASD (9th edition) code check"},
      {Tool::kMultiSpan, "Continuous beams by moment distribution"},
      {Tool::kShapeBrowser, "Steel shape data base"},
      {Tool::kSectionProps, "Section-property calculator"},
      {Tool::kTorsion, "Torsion calculator"},
  };
  static_assert(std::size(kLines) == kToolCount);
  std::vector<std::string> lines;
  for (auto [tool, line] : kLines)
    if (Offers(tool)) lines.emplace_back(line);
  return lines;
}

void MainWindow::OnAbout() {
  if (!about_) about_ = new AboutDialog(this, OfferedToolLines());
  about_->show();
  about_->raise();
  about_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Unload order: the about box, then the tools (multi-span first, single span last). A tool that
  // refuses to close (for example to keep unsaved input) keeps the whole program open.
  if (about_) about_->close();
  constexpr Tool kCloseOrder[] = {Tool::kMultiSpan, Tool::kSectionProps, Tool::kShapeBrowser,
                                  Tool::kTorsion, Tool::kSingleSpan};
  // Work typed since the last save is offered for saving first; Cancel keeps everything open.
  for (Tool tool : kCloseOrder) {
    QPointer<QWidget>& slot = loaded_[static_cast<int>(tool)];
    const ToolWindowFactory& factory = Factory(tool);
    bool go_on = true;
    if (slot && factory.before_quit) Guarded([&] { go_on = factory.before_quit(*slot); });
    if (!go_on) {
      event->ignore();
      return;
    }
  }
  for (Tool tool : kCloseOrder) {
    QPointer<QWidget>& slot = loaded_[static_cast<int>(tool)];
    if (slot && !slot->close()) {
      event->ignore();
      return;
    }
  }
  for (Tool tool : kCloseOrder) {
    QPointer<QWidget>& slot = loaded_[static_cast<int>(tool)];
    if (slot) slot->deleteLater();
    slot = nullptr;
  }
  if (about_) about_->deleteLater();
  about_ = nullptr;
  event->accept();
  emit Closed();
}

void MainWindow::Guarded(const std::function<void()>& action) { RunGuarded(prompter_, action); }

}  // namespace trellis::shell
