#include "common/qt/widget_helpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QWidget>
#include <algorithm>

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

void KeepOnScreen(QWidget& w, QSize size, const QRect& avail) {
  QRect frame = w.frameGeometry();
  frame.setSize(size + (frame.size() - w.geometry().size()));
  const int x = std::max(avail.left(), std::min(frame.left(), avail.right() + 1 - frame.width()));
  const int y = std::max(avail.top(), std::min(frame.top(), avail.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) w.move(x, y);
}

}  // namespace trellis
