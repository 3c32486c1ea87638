#pragma once
// "Multi Span Beams": the input window of the continuous beam, a view of the multi-span document.
// It binds the span and load boxes, the supports, the member type and the menus to the document,
// draws the two sketches and opens the output window after a Run.

#include <QPointer>
#include <array>
#include <memory>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/qt/tool_window.h"
#include "multi_span/document.h"
#include "multi_span/span_fields.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace trellis {
class CanvasWidget;
class CombinationsDialog;
}  // namespace trellis

namespace trellis::multi_span {

class CurveIntegrationsDialog;
class OutputWindow;

class MultiSpanWindow : public ToolWindow {
  Q_OBJECT
 public:
  // A new job of the program's span count in its units. The section tools open through
  // `context`; a tool the program does not offer keeps its button disabled.
  MultiSpanWindow(ToolContext& context, code_check::CodeCheck& check, QWidget* parent = nullptr);

  // Each showing by the program: the job takes the program's span count.
  void BeforeShow() override;
  // The job changed since its last save or load: Save / Discard / Cancel.
  bool ConfirmQuit() override;

  // The main window's "Multi-Span" pressed again: the job takes the program's span count.
  void TakeSpanCount();

  Document& document() { return *doc_; }
  OutputWindow* output_window() const;
  CurveIntegrationsDialog* integrations_dialog() const;
  CombinationsDialog* combinations_dialog() const { return combinations_dialog_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildUi();
  QWidget* BuildSpanBox();
  QWidget* BuildLoadBox();
  QWidget* BuildSupports();
  QWidget* BuildUniformLoads();
  QWidget* BuildCombinations();
  QWidget* BuildMemberPanel();
  QWidget* BuildHeadingPanel();
  void BuildMenus();

  QLineEdit* Box(SpanFieldId id) const { return edits_[static_cast<std::size_t>(id)]; }
  SpanForm ReadForm() const;
  void FillBoxes(const SpanForm& form);
  void ShowSpan();
  void ShowLoad();
  void ShowSupports();
  void ShowUniformLoads();
  void ShowCombinations();
  void ShowEnabling();
  void Redraw();
  void AfterEdit();

  void OnUpdateSpan();
  void OnLoadSame();
  void OnUpdateLoad();
  // The uniform-load list of the current span: add the boxes' load, change the selected one to
  // it, remove the selected one.
  enum class UniformEdit { kAdd, kChange, kRemove };
  void OnUniformEdit(UniformEdit edit);
  void OnUniformSelected(int row);
  void OnCombinationSet(int index);
  // The combinations of the job's set as a table, its own list edited there; `choice` is what
  // the table opens on (an own list chosen just now starts from the job's own, if any).
  void OnShowCombinations(const CombinationChoice& choice);
  void OnPatterned(LoadCase load_case, bool patterned);
  // The deflection limits' boxes into the job (before a Run or a Save too); false, with the
  // message shown and nothing changed, when one does not read.
  bool TakeDeflectionLimits();
  void OnRun();
  void OnSupport(bool left, int code);
  void OnAxis(bool weak);
  void OnSelectMemberType();
  // Asks the section tool for a section; the current span's boxes receive it on the tool's OK.
  void OnOpenSectionTool(std::string_view tool);
  void ReceiveSection(const MemberSection& section);
  void OnSave();
  void OnLoad();
  void OnHeadingOk();

  std::unique_ptr<Document> doc_;

  QPointer<OutputWindow> output_;
  QPointer<CurveIntegrationsDialog> integrations_;

  CanvasWidget* beam_picture_ = nullptr;
  CanvasWidget* span_picture_ = nullptr;
  QLabel* span_count_ = nullptr;
  QLabel* span_number_ = nullptr;
  QLabel* load_number_ = nullptr;
  QLabel* load_count_ = nullptr;
  // The number boxes of the span fields, by field (null for a field without a box).
  std::array<QLineEdit*, kSpanFields.size()> edits_{};
  QLineEdit* load_x_ = nullptr;
  QLineEdit* load_p_ = nullptr;
  QComboBox* load_case_ = nullptr;
  QListWidget* uniform_list_ = nullptr;
  QLineEdit* uniform_w_ = nullptr;
  QComboBox* uniform_case_ = nullptr;
  QPushButton* uniform_change_ = nullptr;
  QPushButton* uniform_remove_ = nullptr;
  QComboBox* combination_set_ = nullptr;
  CombinationsDialog* combinations_dialog_ = nullptr;
  std::array<QCheckBox*, kLoadCaseCount> patterned_{};
  QComboBox* steel_check_ = nullptr;
  QLineEdit* live_limit_ = nullptr;
  QLineEdit* total_limit_ = nullptr;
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
