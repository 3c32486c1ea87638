#pragma once
// The about box: program title and version.

#include <QDialog>

namespace trellis::shell {

inline constexpr char kProgramTitle[] = "Trellis Beam Design";

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* owner);
};

}  // namespace trellis::shell
