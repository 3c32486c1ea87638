#include "section_props/catalogue_window.h"

#include <QGridLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "common/qt/qt_canvas.h"
#include "common/qt/qt_prompter.h"
#include "common/qt/window_centring.h"
#include "section_props/property_window.h"

namespace trellis::section_props {

namespace {

QIcon ShapeIcon(const ShapeDescriptor& shape) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QtCanvas canvas(painter, QRectF(0, 0, 32, 32));
  DrawIcon(shape.picture, canvas);
  return QIcon(pixmap);
}

}  // namespace

CatalogueWindow::CatalogueWindow(AppState& state, Prompter* prompter, QWidget* parent)
    : QMainWindow(parent, Qt::Window), state_(state) {
  if (!prompter) {
    own_prompter_ = std::make_unique<QtPrompter>(this);
    prompter = own_prompter_.get();
  }
  prompter_ = prompter;
  setWindowTitle("Properties of Various Sections");
  setObjectName("catalogueWindow");
  auto* help = menuBar()->addAction("&Help");
  connect(help, &QAction::triggered, this, [this] {
    RunGuarded(*prompter_, [this] {
      if (help_) help_(*prompter_);
    });
  });

  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  grid->setSpacing(4);
  for (int number = 1; number <= kShapeCount; ++number) {
    const ShapeDescriptor& shape = Shape(number);
    auto* b = new QToolButton(central);
    b->setObjectName(QString("shapeButton%1").arg(number));
    b->setText(QString::fromStdString(shape.button));
    b->setToolTip(QString::fromStdString(shape.title).trimmed());
    b->setIcon(ShapeIcon(shape));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setMinimumSize(std::max(96, b->sizeHint().width()), 64);
    connect(b, &QToolButton::clicked, this,
            [this, number] { RunGuarded(*prompter_, [this, number] { Choose(number); }); });
    grid->addWidget(b, CatalogueRow(number) - 1, CatalogueColumn(number) - 1);
    buttons_[static_cast<size_t>(number - 1)] = b;
  }
  setCentralWidget(central);
  adjustSize();
  CentreWindow(*this);
}

CatalogueWindow::~CatalogueWindow() {
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void CatalogueWindow::SetHelp(std::function<void(Prompter&)> help) {
  help_ = std::move(help);
  if (property_) property_->SetHelp(help_);
}

void CatalogueWindow::Choose(int shape) {
  if (!property_) {
    property_ = new PropertyWindow(state_, own_prompter_ ? nullptr : prompter_, this);
    property_->SetHelp(help_);
  }
  property_->Open(shape);
}

}  // namespace trellis::section_props
