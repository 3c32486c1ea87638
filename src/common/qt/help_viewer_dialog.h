#pragma once
// The program's help viewer: the help file (HTML) in a text browser window.

#include <QDialog>

class QTextBrowser;

namespace trellis {

class HelpViewerDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HelpViewerDialog(QWidget* owner);
  // Loads `path`; returns false (and shows the reason in the viewer) when it cannot be read.
  bool Open(const QString& path);
  QString Html() const;

 private:
  QTextBrowser* browser_;
};

}  // namespace trellis
