#include "common/qt/widget_helpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "common/numbers.h"

namespace trellis {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string S(const QString& text) { return text.toStdString(); }

QLineEdit* MakeEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QRadioButton* AddOption(QButtonGroup* group, QLayout* layout, const QString& caption,
                        const QString& name, int id) {
  auto* option = new QRadioButton(caption);
  option->setObjectName(name);
  group->addButton(option, id);
  layout->addWidget(option);
  return option;
}

void CheckOnly(QButtonGroup* group, int id) {
  if (QAbstractButton* target = group->button(id)) {
    target->setChecked(true);
    return;
  }
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

void SetTextIfDifferent(QLineEdit* edit, const std::string& text) {
  const QString q = Q(text);
  if (edit->text() != q) edit->setText(q);
}

void ShowNumberText(QLineEdit* edit, const std::string& text) {
  SetTextIfDifferent(edit, WithLeadingZero(text));
}

std::string NumberTextFrom(const QLineEdit* edit, const std::string& kept) {
  std::string typed = S(edit->text());
  return typed == WithLeadingZero(kept) ? kept : typed;
}

namespace {

void ShowNumberWarning(QLineEdit* edit) {
  const std::string text = S(edit->text());
  const bool warn = !ReadsWhole(text);
  edit->setProperty(kNotANumberProperty, warn);
  if (warn) {
    // The value as the box shows numbers: "0.5", not ".5".
    std::string read = PlainNumber(ParseLenient(text));
    if (!read.empty() && read.front() == ' ') read.erase(0, 1);
    if (!read.empty() && read.front() == '.') read.insert(0, "0");
    if (read.rfind("-.", 0) == 0) read.insert(1, "0");
    edit->setToolTip(Q("read as " + read));
    if (edit->styleSheet().isEmpty())
      edit->setStyleSheet("QLineEdit { background: #fff4d6; border: 1px solid #c87800; }");
  } else if (!edit->toolTip().isEmpty() || !edit->styleSheet().isEmpty()) {
    edit->setToolTip(QString());
    edit->setStyleSheet(QString());
  }
}

}  // namespace

void WatchNumberBox(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { ShowNumberWarning(edit); });
  ShowNumberWarning(edit);
}

void KeepOnScreen(QWidget& w, QSize size, const QRect& avail) {
  QRect frame = w.frameGeometry();
  frame.setSize(size + (frame.size() - w.geometry().size()));
  const int x = std::max(avail.left(), std::min(frame.left(), avail.right() + 1 - frame.width()));
  const int y = std::max(avail.top(), std::min(frame.top(), avail.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) w.move(x, y);
}

void ResizeWithinScreen(QWidget& w, QSize want) {
  const QScreen* screen = w.screen();
  if (screen) {
    // Before the window is first shown it has no frame yet: allow for a usual one.
    QSize frame = w.frameGeometry().size() - w.geometry().size();
    if (frame.isNull()) frame = QSize(16, 48);
    want = want.boundedTo(screen->availableGeometry().size() - frame);
  }
  want = want.expandedTo(w.minimumSize()).expandedTo(w.minimumSizeHint());
  if (want != w.size()) w.resize(want);
  if (screen) KeepOnScreen(w, want, screen->availableGeometry());
}

void FitToContents(QWidget& w) {
  if (QLayout* l = w.layout()) l->activate();
  ResizeWithinScreen(w, w.size().expandedTo(w.sizeHint()));
}

void KeepMinimumSize(QMainWindow& w) {
  if (QWidget* central = w.centralWidget(); central && central->layout())
    central->layout()->activate();
  if (QLayout* l = w.layout()) l->activate();
  w.setMinimumSize(w.minimumSizeHint().expandedTo(QSize(w.menuBar()->sizeHint().width() + 8, 0)));
}

void WrapLines(QListWidget* list) {
  list->setWordWrap(true);
  list->setUniformItemSizes(false);
  list->setResizeMode(QListView::Adjust);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace trellis
