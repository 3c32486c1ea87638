#include "shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "common/qt/window_centring.h"

#ifndef TRELLIS_VERSION
#define TRELLIS_VERSION "3.6"
#endif

namespace trellis::shell {

AboutDialog::AboutDialog(QWidget* owner, const std::vector<std::string>& tools) : QDialog(owner) {
  setObjectName("AboutDialog");
  setWindowTitle(QString("About ") + kProgramTitle);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(kProgramTitle);
  title->setObjectName("AboutTitle");
  QFont f = title->font();
  f.setPointSizeF(f.pointSizeF() * 1.6);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);

  auto* version = new QLabel(QString("Version ") + TRELLIS_VERSION);
  version->setObjectName("AboutVersion");
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(version);

  QString list;
  for (const std::string& tool : tools) list += QString::fromStdString(tool) + "\n";
  auto* offered = new QLabel(list.trimmed());
  offered->setObjectName("AboutTools");
  offered->setAlignment(Qt::AlignCenter);
  layout->addWidget(offered);

  auto* text = new QLabel(
      "Check every result before you rely on it; the engineer of record remains responsible "
      "for the design.");
  text->setObjectName("AboutCaution");
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);

  setMinimumWidth(380);
  adjustSize();
  CentreWindow(*this);
}

}  // namespace trellis::shell
