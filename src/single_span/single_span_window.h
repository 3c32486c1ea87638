#pragma once
// The "Multi-Load Single Span" window: span constants, supports, the applied-loads list, the run
// and its results, the code-check panels and the diagrams. Every rule lives in the core; the
// window copies its fields into the model, calls the core and shows what comes back.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/prompter.h"
#include "common/qt/tool_window.h"
#include "single_span/analysis.h"
#include "single_span/code_check.h"
#include "single_span/diagrams.h"
#include "single_span/document.h"
#include "single_span/model.h"
#include "single_span/report.h"
#include "single_span/types.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;

namespace trellis {
class CanvasWidget;
class CombinationsDialog;
enum class PrintChoice;
}  // namespace trellis

namespace trellis::single_span {

class SingleSpanWindow : public ToolWindow {
  Q_OBJECT
 public:
  // `code_check` is the program's one set of allowable-stress tables. "Shape Data Base" and
  // "Section Prop. Calc." open the section tools through `context`, when it offers them, and take
  // the section those hand back into the job.
  SingleSpanWindow(ToolContext& context, code_check::CodeCheck& code_check,
                   QWidget* parent = nullptr);

  const SingleSpanModel& model() const { return document_.model(); }
  const Document& document() const { return document_; }
  // Before the program ends: a job changed since it was last saved or loaded is offered for
  // saving (Save / Discard / Cancel). False (Cancel, or a save that did not happen) keeps the
  // program open.
  bool ConfirmQuit() override;

  // "Combinations...": the table of the job's combination set (made with the window, so that it
  // belongs to it).
  CombinationsDialog* combinations_dialog() const { return combinations_dialog_; }

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // -- building
  void Build();
  void BuildUi();
  QWidget* BuildInputArea();
  QWidget* BuildResultsArea();
  QWidget* BuildCodeCheckPanel();
  QWidget* BuildCodeCheckResultsPanel();
  QWidget* BuildSiStressPanel();
  QWidget* BuildDiagramsPanel();
  QWidget* BuildReportHeadingPanel();
  QWidget* BuildCombinationsArea(QWidget* parent);
  void BuildMenus();
  void ApplyCaptions();
  // Shows or hides a panel and fits the window around the panels that are open.
  void ShowPanel(QWidget* panel);
  void HidePanel(QWidget* panel);
  void FitPanels();
  void ArrangePanels();

  // -- moving texts between the widgets and the model
  // Copies E, I, the code-check fields and the load fields into the model.
  void PullPlainTexts();
  // The same, and L and Lb through their change rules when their text differs from the job's.
  void PullTexts();
  LoadFields TypedLoadFields() const;
  void ShowModel();
  void ShowLoadFields();
  void ShowLoadKind();
  void ShowList();
  void RedrawBeamPicture();

  // -- what the user did
  void OnLoadKindChosen(int kind);
  void OnSupportChosen(bool left, int kind);
  void OnAxisChosen(int axis);
  void OnMemberTypeChosen(int index);
  void OnCompactChosen(int choice);
  void OnLengthEdited();
  void OnUnbracedEdited(const QString& text);
  void OnAddNew();
  void OnListClicked(int row);
  void OnEdit();
  void OnDelete();
  void OnClear();
  void OnRun();
  void OnMore();
  void OnViewDiagrams();
  void OnCursorMoved(int station);
  void OnDiagramMouse(double x);
  void OnYoungs(YoungsMaterial material);
  void OnAccuracyGeneral();
  void OnUniformConversion();
  void OnRecalcShearArea();
  void OnReportHeadingOk();
  void OnPrintDiagrams(PrintChoice choice);
  void OnPrintReport(PrintChoice choice);
  void OnReportToFile();
  void OnExportValues();
  void OnMaxStressSi();
  void OnRunCodeCheck();
  void OnSaveJob();
  void OnLoadJob();
  // Load cases and combinations.
  void OnCaseChosen(int index);
  void OnSetChosen(int index);
  void OnCombinations();
  void OnDiagramChosen(int index);
  // The steel check of the job ("AISC ASD 9th ed." or AISC 360-16 ASD / LRFD).
  void OnSteelCheckChosen(int index);
  // The deflection-limit boxes read as L/n with n a positive number; otherwise the message and
  // Failed (nothing taken in).
  Outcome CheckLimitTexts();
  void ShowCombinations();
  // The diagram chooser's entries for the run on screen (the envelope, each case, each
  // combination), keeping the entry chosen before where the new run has it too.
  void FillDiagramChooser();
  // The run the pictures show for the chooser's entry: null for the envelope.
  std::shared_ptr<const AnalysisResult> ChosenRun();
  // Opens a section tool with this window as the receiver of its section; nothing in the job
  // changes until the tool hands a section over.
  void OpenSectionTool(std::string_view tool);
  void ReceiveSection(const MemberSection& section);

  void ShowResults();
  // A job load: nothing of the earlier job's run stays on screen.
  void ClearResults();
  void DrawDiagrams();
  void ShowDerived();
  // The job as the boxes hold it, without the change rules of L and Lb.
  SingleSpanJob TypedJob() const;
  void ShowStaleness();

  // Runs `action`, reporting anything it throws through the prompter.
  void Guarded(const std::function<void()>& action);

  Document document_;
  SingleSpanModel& model_;  // the document's
  UnitSystem units_;

  // The run the result boxes and diagrams show, and the span it was made for.
  std::shared_ptr<const AnalysisResult> result_;
  // Its cases, combinations and envelope, and what it was made from (a combination's diagrams
  // are formed from these when the chooser asks for them).
  std::shared_ptr<const CombinedRun> combined_;
  AnalysisInput run_input_;
  // What the pictures show: -1 the loads as entered (no combination set), 0 the envelope, then
  // the cases and the combinations in the chooser's order; and the run of a case or
  // combination drawn.
  int diagram_choice_ = -1;
  std::shared_ptr<const AnalysisResult> chosen_run_;
  // A list of the job's own, kept while another set is chosen so that choosing it again brings
  // it back.
  std::vector<Combination> kept_own_;
  double run_length_ = 0;
  std::array<DiagramScale, 3> diagram_scales_{};
  int run_count_ = 0;      // RUNs made, so that a RUN owed to a swallowed click is made once
  int dialogs_shown_ = 0;  // boxes the L and Lb change rules have brought up
  bool in_length_change_ = false;
  bool updating_list_ = false;

  // -- widgets
  QLabel* length_label_ = nullptr;
  QLineEdit* length_edit_ = nullptr;
  QLabel* e_label_ = nullptr;
  QLineEdit* e_edit_ = nullptr;
  QLabel* inertia_label_ = nullptr;
  QLineEdit* inertia_edit_ = nullptr;
  QLabel* unbraced_label_ = nullptr;
  QLineEdit* unbraced_edit_ = nullptr;
  QButtonGroup* axis_group_ = nullptr;
  QButtonGroup* left_group_ = nullptr;
  QButtonGroup* right_group_ = nullptr;
  QButtonGroup* kind_group_ = nullptr;
  CanvasWidget* beam_picture_ = nullptr;
  CanvasWidget* load_sketch_ = nullptr;

  struct InputPanel {
    QWidget* panel = nullptr;
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
  };
  InputPanel a_, b_, p_, w_, m_, disp_;

  QComboBox* case_chooser_ = nullptr;
  QComboBox* set_chooser_ = nullptr;
  QPushButton* combinations_button_ = nullptr;
  QLineEdit* live_limit_edit_ = nullptr;
  QLineEdit* total_limit_edit_ = nullptr;
  QListWidget* combined_list_ = nullptr;
  QComboBox* diagram_chooser_ = nullptr;
  CombinationsDialog* combinations_dialog_ = nullptr;

  QListWidget* loads_list_ = nullptr;
  QPushButton* add_button_ = nullptr;
  QPushButton* edit_button_ = nullptr;
  QPushButton* delete_button_ = nullptr;
  QPushButton* clear_button_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QPushButton* more_button_ = nullptr;
  QPushButton* view_diag_button_ = nullptr;
  QLabel* stale_note_ = nullptr;

  struct ResultField {
    QLabel* label = nullptr;
    QLineEdit* value = nullptr;
  };
  ResultField r1_, r2_, axial_, max_moment_, max_shear_, max_deflection_;

  QScrollArea* panels_scroll_ = nullptr;
  QWidget* panels_content_ = nullptr;
  std::vector<QWidget*> panels_;
  QVBoxLayout* fixed_column_ = nullptr;    // code-check properties, SI stresses, heading
  QVBoxLayout* growing_column_ = nullptr;  // diagrams, code-check list

  // code-check properties panel
  QWidget* code_check_panel_ = nullptr;
  std::array<QLabel*, kCodeCheckFieldCount> cc_labels_{};
  std::array<QLineEdit*, kCodeCheckFieldCount> cc_edits_{};
  QButtonGroup* member_group_ = nullptr;
  QButtonGroup* compact_group_ = nullptr;
  QLabel* section_name_label_ = nullptr;
  QComboBox* steel_check_chooser_ = nullptr;

  // results panels
  QWidget* cc_results_panel_ = nullptr;
  QListWidget* cc_results_list_ = nullptr;
  QWidget* si_panel_ = nullptr;
  QLabel* si_bending_ = nullptr;
  QLabel* si_shear_ = nullptr;
  QLabel* si_axial_ = nullptr;

  // diagrams panel
  QWidget* diagrams_panel_ = nullptr;
  std::array<CanvasWidget*, 3> diagrams_{};
  std::array<QLabel*, 3> diagram_max_captions_{};
  std::array<QLabel*, 3> diagram_max_values_{};
  QScrollBar* cursor_ = nullptr;
  QLabel* cursor_x_ = nullptr;
  QLabel* cursor_unit_ = nullptr;
  QLabel* cursor_shear_ = nullptr;
  QLabel* cursor_moment_ = nullptr;
  QLabel* cursor_deflection_ = nullptr;
  QLabel* cursor_rotation_ = nullptr;

  // report heading panel
  QWidget* heading_panel_ = nullptr;
  std::array<QLineEdit*, 4> heading_edits_{};
};

}  // namespace trellis::single_span
