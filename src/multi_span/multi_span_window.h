#pragma once
// "Multi Span Beams": the input window of the continuous beam, a view of the multi-span document.
// It binds the span and load boxes, the supports, the member type and the menus to the document,
// draws the two sketches and opens the output window after a Run.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/prompter.h"
#include "multi_span/document.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trellis {
class CanvasWidget;
class QtPrompter;
}  // namespace trellis

namespace trellis::multi_span {

class CurveIntegrationsDialog;
class OutputWindow;

class MultiSpanWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `prompter` null: message boxes and file dialogs of this window's own, parented to it.
  // `help` opens the help file (the program knows where it is).
  MultiSpanWindow(AppState& state, code_check::CodeCheck& check, Prompter* prompter,
                  std::function<void(Prompter&)> help, QWidget* parent = nullptr);
  ~MultiSpanWindow() override;

  // The main window's "Multi-Span" pressed again: the job takes the program's span count.
  void TakeSpanCount();
  // How to open the section tools; each returns the tool's window. A tool without an opener
  // keeps its button disabled.
  void SetToolOpeners(std::function<QWidget*()> section_props,
                      std::function<QWidget*()> shape_browser);

  Document& document() { return *doc_; }
  OutputWindow* output_window() const;
  CurveIntegrationsDialog* integrations_dialog() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  enum Field {
    kLength,
    kUniformLoad,
    kInertia,
    kModulus,
    kSectionModulus,
    kShearArea,
    kRy,
    kRt,
    kDepth,
    kFlangeWidth,
    kFlangeThickness,
    kWebThickness,
    kYield,
    kFieldCount
  };

  void BuildUi();
  QWidget* BuildSpanBox();
  QWidget* BuildLoadBox();
  QWidget* BuildSupports();
  QWidget* BuildMemberPanel();
  QWidget* BuildHeadingPanel();
  void BuildMenus();
  void Guarded(const std::function<void()>& action);

  SpanForm ReadForm() const;
  void FillBoxes(const SpanForm& form);
  void ShowSpan();
  void ShowLoad();
  void ShowSupports();
  void ShowEnabling();
  void Redraw();
  void AfterEdit();

  void OnUpdateSpan();
  void OnLoadSame();
  void OnUpdateLoad();
  void OnRun();
  void OnSupport(bool left, int code);
  void OnAxis(bool weak);
  void OnSelectMemberType();
  void OnOpenSectionTool(const std::function<QWidget*()>& opener, bool calculator);
  void OnSave();
  void OnLoad();
  void OnHeadingOk();
  void TakeHandedOverSection();

  AppState& state_;
  std::unique_ptr<QtPrompter> own_prompter_;
  Prompter* prompter_ = nullptr;
  std::function<void(Prompter&)> help_;
  std::unique_ptr<Document> doc_;
  std::function<QWidget*()> open_section_props_, open_shape_browser_;
  QPointer<QWidget> open_tool_;

  QPointer<OutputWindow> output_;
  QPointer<CurveIntegrationsDialog> integrations_;

  CanvasWidget* beam_picture_ = nullptr;
  CanvasWidget* span_picture_ = nullptr;
  QLabel* span_count_ = nullptr;
  QLabel* span_number_ = nullptr;
  QLabel* load_number_ = nullptr;
  QLabel* load_count_ = nullptr;
  std::array<QLineEdit*, kFieldCount> edits_{};
  QLineEdit* load_x_ = nullptr;
  QLineEdit* load_p_ = nullptr;
  QButtonGroup* axis_group_ = nullptr;
  QButtonGroup* compact_group_ = nullptr;
  QButtonGroup* left_group_ = nullptr;
  QButtonGroup* right_group_ = nullptr;
  QLabel* member_type_ = nullptr;
  QLabel* shape_name_ = nullptr;
  QPushButton* update_span_ = nullptr;
  QPushButton* load_same_ = nullptr;
  QPushButton* update_load_ = nullptr;
  QPushButton* run_ = nullptr;
  QPushButton* section_props_button_ = nullptr;
  QPushButton* shape_browser_button_ = nullptr;
  QGroupBox* member_panel_ = nullptr;
  QButtonGroup* member_group_ = nullptr;
  QGroupBox* heading_panel_ = nullptr;
  std::array<QLineEdit*, 4> heading_edits_{};
  bool centred_ = false;
};

}  // namespace trellis::multi_span
