#pragma once
// The "STEEL SHAPE DATA" window: family buttons, up to four shape lists, the selected shape's
// properties and class, the yield options, OK and Cancel. A view of shapes::Document.
//
// Opened by a beam tool, it is given where the section goes (SetSectionReceiver); OK hands the
// selected shape's section there once. A receiver for a job checked to AISC 360-16 has a shape
// chosen from the lists proposed with its family's common grade as the yield. Cancel, Escape and
// the close box hide the window and hand nothing over, and neither does the end of the program.

#include <array>
#include <functional>
#include <string>

#include "common/app_state.h"
#include "common/qt/tool_window.h"
#include "shapes/document.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace trellis::shapes {

class ShapeBrowserWindow : public ToolWindow {
  Q_OBJECT
 public:
  // `data_folder` as Document takes it.
  ShapeBrowserWindow(ToolContext& context, std::string data_folder, QWidget* parent = nullptr);

  // Where OK hands the section; empty: to nobody. Kept until OK, Cancel or a close.
  void SetSectionReceiver(SectionReceiver receiver) override { receiver_ = std::move(receiver); }

  const Document& document() const { return doc_; }

 protected:
  // X or Escape: as Cancel.
  bool CloseRequested() override;

 private:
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

  void ShowLists();
  void ShowSelection();
  // The yield option and typed yield of the document.
  void ShowYield();
  void RateAgain(bool quiet);

  Document doc_;
  SectionReceiver receiver_;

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
