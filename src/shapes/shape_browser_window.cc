#include "shapes/shape_browser_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "common/qt/printer_dialog.h"
#include "common/qt/widget_helpers.h"
#include "common/qt/window_centring.h"

namespace trellis::shapes {
namespace {

constexpr std::array<YieldOption, 3> kYieldOptions = {YieldOption::k36, YieldOption::k50,
                                                      YieldOption::kTyped};

}  // namespace

ShapeBrowserWindow::ShapeBrowserWindow(ToolContext& context, std::string data_folder,
                                       QWidget* parent)
    : ToolWindow(context, parent), doc_(context.state, std::move(data_folder)) {
  setObjectName("ShapeBrowserWindow");
  setWindowTitle("STEEL SHAPE DATA");
  BuildUi();
  BuildMenus();
  ShowLists();
  ShowSelection();
  FinishWindow();
  adjustSize();
  // Taller than the least it needs, for longer lists, while the screen has the room.
  if (QScreen* screen = this->screen()) {
    const QRect room = screen->availableGeometry();
    resize(std::min(width(), room.width()), std::min(std::max(height(), 660), room.height() - 60));
  }
  CentreWindow(*this);
}

void ShapeBrowserWindow::Guarded(const std::function<void()>& action) {
  RunGuarded(prompter(), action);
}

void ShapeBrowserWindow::Report(const Outcome& outcome) {
  if (outcome.failed()) prompter().Message(outcome.message());
}

void ShapeBrowserWindow::BuildUi() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);

  auto* families = new QHBoxLayout;
  for (Family f : kFamilies) {
    auto* b = new QPushButton(Info(f).button, central);
    b->setObjectName(QString("family_") + Info(f).code);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, f] { Guarded([this, f] { OnFamily(f); }); });
    families->addWidget(b);
  }
  families->addStretch(1);
  outer->addLayout(families);

  auto* middle = new QHBoxLayout;
  auto* lists = new QGridLayout;
  for (int k = 0; k < kMaxLists; ++k) {
    auto* caption = new QLabel(central);
    caption->setObjectName(QString("listCaption%1").arg(k + 1));
    // Room for the longest caption, so that a family with long names does not shift the lists.
    caption->setMinimumWidth(caption->fontMetrics().horizontalAdvance("DOUBLE-EXTRA STRONG"));
    caption->setWordWrap(true);
    auto* list = new QListWidget(central);
    list->setObjectName(QString("shapeList%1").arg(k + 1));
    list->setMinimumSize(list->fontMetrics().horizontalAdvance("HSS20X12X5/8") + 40, 160);
    connect(list, &QListWidget::currentRowChanged, this, [this, k](int row) {
      if (!showing_) Guarded([this, k, row] { OnShapeChosen(k + 1, row); });
    });
    lists->addWidget(caption, 0, k);
    lists->addWidget(list, 1, k);
    lists->setColumnStretch(k, 1);
    list_captions_[static_cast<std::size_t>(k)] = caption;
    lists_[static_cast<std::size_t>(k)] = list;
  }
  lists->setRowStretch(1, 1);
  middle->addLayout(lists, 3);

  auto* shape = new QVBoxLayout;
  designation_ = new QLabel(central);
  designation_->setObjectName("designation");
  designation_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  designation_->setAlignment(Qt::AlignCenter);
  QFont big = designation_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.25);
  designation_->setFont(big);
  designation_->setMinimumHeight(designation_->fontMetrics().height() + 8);
  shape->addWidget(designation_);
  properties_ = new QListWidget(central);
  properties_->setObjectName("properties");
  properties_->setFocusPolicy(Qt::NoFocus);
  properties_->setSelectionMode(QAbstractItemView::NoSelection);
  properties_->setMinimumWidth(
      properties_->fontMetrics().horizontalAdvance("Ix(cm^4) = 0000000.000") + 30);
  // Fourteen lines, the most a family shows, without a scroll bar.
  properties_->setMinimumHeight(properties_->fontMetrics().lineSpacing() * 15 + 12);
  shape->addWidget(properties_, 1);
  class_label_ = new QLabel(central);
  class_label_->setObjectName("classLabel");
  class_label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  class_label_->setAlignment(Qt::AlignCenter);
  class_label_->setFont(big);
  class_label_->setMinimumHeight(class_label_->fontMetrics().height() + 8);
  shape->addWidget(class_label_);

  auto* yield = new QGroupBox(central);
  auto* yield_layout = new QGridLayout(yield);
  yield_group_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(
        Q(Document::YieldCaption(kYieldOptions[static_cast<std::size_t>(i)], doc_.units())), yield);
    option->setObjectName(QString("yieldOption%1").arg(i + 1));
    yield_group_->addButton(option, i);
    yield_layout->addWidget(option, i, 0);
  }
  yield_group_->button(0)->setChecked(true);
  yield_text_ = new QLineEdit(yield);
  yield_text_->setObjectName("yieldText");
  yield_text_->setMinimumWidth(yield_text_->fontMetrics().horizontalAdvance("0000000.0") + 12);
  yield_layout->addWidget(yield_text_, 2, 1);
  connect(yield_group_, &QButtonGroup::idClicked, this,
          [this](int) { Guarded([this] { OnYieldChosen(); }); });
  connect(yield_text_, &QLineEdit::textEdited, this,
          [this](const QString&) { Guarded([this] { OnYieldTyped(); }); });
  shape->addWidget(yield);

  auto* buttons = new QHBoxLayout;
  ok_button_ = new QPushButton("OK", central);
  ok_button_->setObjectName("okButton");
  ok_button_->setDefault(true);
  auto* cancel = new QPushButton("Cancel", central);
  cancel->setObjectName("cancelButton");
  cancel->setAutoDefault(false);
  connect(ok_button_, &QPushButton::clicked, this, [this] { Guarded([this] { OnOk(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { Guarded([this] { OnCancel(); }); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { Guarded([this] { OnCancel(); }); });
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel);
  shape->addLayout(buttons);
  middle->addLayout(shape, 1);
  outer->addLayout(middle, 1);

  // Tab runs from the family buttons through the lists to the yield and the buttons.
  setCentralWidget(central);
}

void ShapeBrowserWindow::BuildMenus() {
  AddAction(
      nullptr,
      {"&Print", "printAction", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { OnPrint(); }, {}});
  AddAction(nullptr, {"&Help", "helpAction", {}, [this] { context().Help(prompter()); }, {}});
}

bool ShapeBrowserWindow::CloseRequested() {
  // Closing the window is not "OK": nothing is handed over, now or on a later OK.
  receiver_ = nullptr;
  return true;
}

// ---- what the user did ----------------------------------------------------------------------

void ShapeBrowserWindow::OnFamily(Family family) {
  Outcome loaded = doc_.LoadFamily(family, prompter());
  ShowLists();
  ShowSelection();
  Report(loaded);
}

void ShapeBrowserWindow::OnShapeChosen(int list, int row) {
  if (row < 0) return;
  // One shape at a time: the other lists let go of theirs.
  showing_ = true;
  for (int k = 0; k < kMaxLists; ++k)
    if (k + 1 != list) lists_[static_cast<std::size_t>(k)]->setCurrentRow(-1);
  showing_ = false;
  Outcome selected = doc_.Select(list, row);
  // Chosen for a job checked to AISC 360-16: the family's grade is proposed as the yield.
  if (receiver_ && receiver_.aisc360 && doc_.has_selection()) {
    selected = doc_.ProposeAisc360Grade();
    ShowYield();
  }
  ShowSelection();
  Report(selected);
}

void ShapeBrowserWindow::ShowYield() {
  const auto at = std::find(kYieldOptions.begin(), kYieldOptions.end(), doc_.yield_option());
  yield_group_->button(static_cast<int>(at - kYieldOptions.begin()))->setChecked(true);
  if (doc_.yield_option() == YieldOption::kTyped) yield_text_->setText(Q(doc_.typed_yield()));
}

void ShapeBrowserWindow::OnYieldChosen() {
  const int id = yield_group_->checkedId();
  doc_.SetYield(kYieldOptions[static_cast<std::size_t>(std::max(0, id))],
                yield_text_->text().toStdString());
  RateAgain(false);
}

void ShapeBrowserWindow::OnYieldTyped() {
  if (yield_group_->checkedId() != 2) return;
  doc_.SetYield(YieldOption::kTyped, yield_text_->text().toStdString());
  // While a number is being typed, an unfinished one is not worth a message.
  RateAgain(true);
}

void ShapeBrowserWindow::RateAgain(bool quiet) {
  if (!doc_.has_selection()) return;
  if (quiet && !(doc_.YieldKsi() > 0)) {
    class_label_->clear();  // the class shown was for another yield
    return;
  }
  Outcome rated = doc_.Select(doc_.selected_list(), doc_.selected_row());
  ShowSelection();
  if (!quiet) Report(rated);
}

void ShapeBrowserWindow::OnOk() {
  Document::Accepted accepted = doc_.Accept();
  ShowSelection();
  if (accepted.outcome.failed() && !accepted.section) {
    // A yield the section cannot be rated with: the window stays, for another one.
    Report(accepted.outcome);
    return;
  }
  // Once: the asking tool has its section, and a later OK goes to whoever asks next.
  SectionReceiver receiver = std::exchange(receiver_, nullptr);
  Report(accepted.outcome);  // a section that could not be rated goes over all the same
  hide();
  if (accepted.section && receiver && !ending()) receiver(*accepted.section);
}

void ShapeBrowserWindow::OnCancel() { close(); }

void ShapeBrowserWindow::OnPrint() {
  if (!doc_.has_selection()) {
    prompter().Message("Select a shape to print first.");
    return;
  }
  std::unique_ptr<Printer> printer =
      StartPrintJob(PrintChoice::kPrintDialog, prompter(), this, doc_.designation(), doc_.units());
  if (!printer) return;
  BusyScope busy(prompter());
  Report(doc_.Print(*printer));
}

// ---- showing the document -------------------------------------------------------------------

void ShapeBrowserWindow::ShowLists() {
  showing_ = true;
  for (int k = 0; k < kMaxLists; ++k) {
    QListWidget* list = lists_[static_cast<std::size_t>(k)];
    list->clear();
    for (const std::string& entry : doc_.ListEntries(k + 1)) list->addItem(Q(entry));
    list->setEnabled(list->count() > 0);
    list_captions_[static_cast<std::size_t>(k)]->setText(Q(doc_.ListCaption(k + 1)));
  }
  showing_ = false;
}

void ShapeBrowserWindow::ShowSelection() {
  designation_->setText(Q(doc_.designation()));
  properties_->clear();
  for (const std::string& line : doc_.lines()) properties_->addItem(Q(line));
  class_label_->setText(Q(doc_.class_text()));
}

}  // namespace trellis::shapes
