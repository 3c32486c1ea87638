#include "common/qt/help_viewer_dialog.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace trellis {

HelpViewerDialog::HelpViewerDialog(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser) {
  setObjectName("HelpViewer");
  setWindowTitle("Trellis Beam Design Help");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(false);
  resize(720, 600);
}

bool HelpViewerDialog::Open(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    browser_->setPlainText("The help file " + path + " could not be opened: " + f.errorString());
    return false;
  }
  browser_->setHtml(QString::fromUtf8(f.readAll()));
  return true;
}

QString HelpViewerDialog::Html() const { return browser_->toHtml(); }

}  // namespace trellis
