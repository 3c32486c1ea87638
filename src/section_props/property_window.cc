#include "section_props/property_window.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/qt/canvas_widget.h"
#include "common/qt/printer_dialog.h"
#include "common/qt/qt_prompter.h"
#include "common/qt/window_centring.h"

namespace trellis::section_props {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

PropertyWindow::PropertyWindow(AppState& state, Prompter* prompter, QWidget* parent)
    : QMainWindow(parent, Qt::Window), doc_(state) {
  if (!prompter) {
    own_prompter_ = std::make_unique<QtPrompter>(this);
    prompter = own_prompter_.get();
  }
  prompter_ = prompter;
  setWindowTitle("Property Calculator");
  setObjectName("propertyWindow");
  BuildUi();
}

PropertyWindow::~PropertyWindow() {
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void PropertyWindow::BuildUi() {
  auto* print = menuBar()->addAction("&Print");
  connect(print, &QAction::triggered, this, [this] { Guarded([this] { OnPrint(); }); });
  auto* help = menuBar()->addAction("&Help");
  connect(help, &QAction::triggered, this, [this] {
    Guarded([this] {
      if (help_) help_(*prompter_);
    });
  });

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  title_ = new QLabel(central);
  title_->setObjectName("titleStrip");
  title_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  title_->setAlignment(Qt::AlignCenter);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  outer->addWidget(title_);

  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  units_ = new QLabel(central);
  units_->setObjectName("unitsLabel");
  left->addWidget(units_);
  picture_ = new CanvasWidget(central);
  picture_->setObjectName("picture");
  picture_->setMinimumSize(217, 193);  // two thirds of the 3255 x 2895 twip box
  picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  left->addWidget(picture_, 1);
  middle->addLayout(left, 3);

  auto* inputs = new QGroupBox("Input Values", central);
  auto* grid = new QGridLayout(inputs);
  for (int i = 0; i < kInputRows; ++i) {
    captions_[i] = new QLabel(inputs);
    captions_[i]->setObjectName(QString("inputCaption%1").arg(i + 1));
    boxes_[i] = new QLineEdit(inputs);
    boxes_[i]->setObjectName(QString("inputBox%1").arg(i + 1));
    boxes_[i]->setMinimumWidth(90);
    captions_[i]->setBuddy(boxes_[i]);
    grid->addWidget(captions_[i], i, 0);
    grid->addWidget(boxes_[i], i, 1);
    connect(boxes_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      Guarded([this, i, &text] {
        doc_.SetBox(i, text.toStdString());
        ShowList();
      });
    });
    connect(boxes_[i], &QLineEdit::returnPressed, this, [this] { Guarded([this] { OnRun(); }); });
  }
  grid->setRowStretch(kInputRows, 1);
  middle->addWidget(inputs, 2);

  auto* right = new QVBoxLayout;
  run_ = new QPushButton("&RUN", central);
  run_->setObjectName("runButton");
  run_->setDefault(true);
  connect(run_, &QPushButton::clicked, this, [this] { Guarded([this] { OnRun(); }); });
  done_ = new QPushButton("&OK Done", central);
  done_->setObjectName("okDoneButton");
  done_->installEventFilter(this);
  connect(done_, &QPushButton::clicked, this, [this] { Guarded([this] { OnDone(); }); });
  status_ = new QLabel(central);
  status_->setObjectName("statusStrip");
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  status_->setWordWrap(true);
  status_->setMinimumHeight(status_->fontMetrics().height() * 2 + 6);
  right->addWidget(run_);
  right->addWidget(done_);
  right->addWidget(status_);
  right->addWidget(new QLabel("Yield Strength", central));
  yield_group_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    yield_options_[i] = new QRadioButton(central);
    yield_options_[i]->setObjectName(QString("yieldOption%1").arg(i + 1));
    yield_group_->addButton(yield_options_[i], i);
    right->addWidget(yield_options_[i]);
  }
  connect(yield_group_, &QButtonGroup::idClicked, this, [this](int id) {
    Guarded([this, id] {
      doc_.SelectYield(id);
      yield_box_->setEnabled(doc_.YieldBoxEnabled());
    });
  });
  yield_box_ = new QLineEdit(central);
  yield_box_->setObjectName("yieldBox");
  connect(yield_box_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Guarded([this, &text] { doc_.SetYieldText(text.toStdString()); });
  });
  right->addWidget(yield_box_);
  right->addStretch(1);
  middle->addLayout(right, 1);
  outer->addLayout(middle, 1);

  auto* output = new QGroupBox("OutPut Values", central);
  auto* output_layout = new QVBoxLayout(output);
  list_ = new QListWidget(output);
  list_->setObjectName("outputList");
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setMinimumHeight(list_->fontMetrics().height() * 5);
  output_layout->addWidget(list_);
  outer->addWidget(output, 1);
  setCentralWidget(central);

  setTabOrder(boxes_[kInputRows - 1], run_);
  setTabOrder(run_, done_);
  setTabOrder(done_, yield_options_[0]);
}

void PropertyWindow::Open(int shape) {
  Guarded([this, shape] {
    doc_.Open(shape);
    ShowDocument();
    if (!showing_) {
      // Tall enough for a whole listing without scrolling, where the screen has the room.
      QSize size = minimumSizeHint().expandedTo(QSize(620, 520));
      size.setHeight(size.height() + 8 * list_->fontMetrics().lineSpacing());
      if (QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        size =
            size.boundedTo(QSize(room.width(), room.height() - 60)).expandedTo(minimumSizeHint());
      }
      resize(size);
      CentreWindow(*this);
      showing_ = true;
    }
    show();
    raise();
    activateWindow();
    for (QLineEdit* box : boxes_) {
      if (box->isEnabled()) {
        box->setFocus();
        break;
      }
    }
  });
}

void PropertyWindow::ShowDocument() {
  title_->setText(Q(doc_.shape().title));
  const Picture& picture = doc_.shape().picture;
  picture_->SetDraw([&picture](Canvas& canvas) { DrawPicture(picture, canvas); });
  for (int i = 0; i < kInputRows; ++i) {
    captions_[i]->setText(Q(doc_.Caption(i)));
    boxes_[i]->setEnabled(doc_.RowUsed(i));
    boxes_[i]->setText(Q(doc_.boxes()[static_cast<size_t>(i)]));
  }
  units_->setText(Q(doc_.UnitsLabel()));
  for (int i = 0; i < 3; ++i) yield_options_[i]->setText(Q(doc_.YieldCaption(i)));
  yield_options_[doc_.yield_option()]->setChecked(true);
  yield_box_->setText(Q(doc_.yield_text()));
  yield_box_->setEnabled(doc_.YieldBoxEnabled());
  status_->setText(Q(doc_.status()));
  ShowList();
}

void PropertyWindow::ShowList() {
  QStringList lines;
  for (const std::string& line : doc_.lines()) lines << Q(line);
  QStringList shown;
  for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
  if (shown != lines) {
    list_->clear();
    list_->addItems(lines);
  }
  // Lines of an earlier RUN stay readable but grey until RUN is pressed again.
  list_->setEnabled(doc_.lines_current());
  list_->setToolTip(doc_.lines_current() ? QString()
                                         : "The inputs changed: press RUN for their values.");
}

void PropertyWindow::OnRun() {
  const Outcome o = doc_.Run(*prompter_);
  if (o.failed()) prompter_->Message(o.message());
  ShowList();
}

void PropertyWindow::OnDone() {
  const Outcome o = doc_.Done(*prompter_);
  status_->setText(Q(doc_.status()));
  if (o.failed()) {
    prompter_->Message(o.message());
    return;
  }
  hide();
}

void PropertyWindow::OnPrint() {
  std::unique_ptr<Printer> printer = StartPrintJob(PrintChoice::kPrintDialog, *prompter_, this,
                                                   "Section properties", doc_.units());
  if (!printer) return;
  BusyScope busy(*prompter_);
  const Outcome o = doc_.Print(*printer);
  if (o.failed()) prompter_->Message(o.message());
}

bool PropertyWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == done_ && event->type() == QEvent::FocusOut) {
    doc_.ClearStatus();
    status_->clear();
  }
  return QMainWindow::eventFilter(watched, event);
}

void PropertyWindow::Guarded(const std::function<void()>& action) {
  RunGuarded(*prompter_, action);
}

}  // namespace trellis::section_props
