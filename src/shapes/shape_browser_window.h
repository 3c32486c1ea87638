#pragma once
// The "STEEL SHAPE DATA" window: family buttons, up to four shape lists, the selected shape's
// properties and class, the yield options, OK and Cancel. A view of shapes::Document.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "common/app_state.h"
#include "common/prompter.h"
#include "shapes/document.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace trellis::shapes {

class ShapeBrowserWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `data_folder` as Document takes it. Messages and questions go to `prompter`.
  ShapeBrowserWindow(AppState& state, Prompter& prompter, std::string data_folder,
                     QWidget* parent = nullptr);
  // Messages and questions in boxes owned by this window.
  ShapeBrowserWindow(AppState& state, std::string data_folder, QWidget* parent = nullptr);
  ~ShapeBrowserWindow() override;

  // How "&Help" opens the help file; the shell knows where it lies.
  void SetHelp(std::function<void(Prompter&)> help) { help_ = std::move(help); }

  const Document& document() const { return doc_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Init();
  void BuildUi();
  void BuildMenus();
  void Guarded(const std::function<void()>& action);
  void Report(const Outcome& outcome);

  void OnFamily(Family family);
  void OnShapeChosen(int list, int row);
  void OnYieldChosen();
  void OnYieldTyped();
  void OnOk();
  void OnCancel();
  void OnPrint();
  void OnHelp();

  void ShowLists();
  void ShowSelection();
  void RateAgain(bool quiet);

  std::unique_ptr<Prompter> own_prompter_;
  Prompter& prompter_;
  Document doc_;
  std::function<void(Prompter&)> help_;

  std::array<QLabel*, kMaxLists> list_captions_{};
  std::array<QListWidget*, kMaxLists> lists_{};
  QLabel* designation_ = nullptr;
  QListWidget* properties_ = nullptr;
  QLabel* class_label_ = nullptr;
  QButtonGroup* yield_group_ = nullptr;
  QLineEdit* yield_text_ = nullptr;
  QPushButton* ok_button_ = nullptr;
  bool showing_ = false;  // the lists are being refilled: their signals are not the user's
};

}  // namespace trellis::shapes
