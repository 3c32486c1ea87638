#pragma once
// The about box: program title, version and the tools this build offers.

#include <QDialog>
#include <string>
#include <vector>

namespace trellis::shell {

inline constexpr char kProgramTitle[] = "Trellis Beam Design";

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  // `tools`: one line per tool the program offers, in the main menu's order.
  AboutDialog(QWidget* owner, const std::vector<std::string>& tools);
};

}  // namespace trellis::shell
