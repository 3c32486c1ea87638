#pragma once
// "Moment Distribution Output": a view of the multi-span document's last run - the end-moment and
// reaction grids, the shear and moment diagrams with their cursor read-out, the maximum moment,
// the unbraced lengths, the deflected shape, the stress check and the printed reports.

#include <vector>

#include "common/qt/tool_window.h"
#include "multi_span/combined.h"
#include "multi_span/document.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QScrollBar;
class QTableWidget;

namespace trellis {
class CanvasWidget;
enum class PrintChoice;
}  // namespace trellis

namespace trellis::multi_span {

// Made by the input window with the same context; its dialogs (the check's messages, the print
// prompt) open over this window through its own prompter.
class OutputWindow : public ToolWindow {
  Q_OBJECT
 public:
  OutputWindow(ToolContext& context, Document& document, QWidget* parent = nullptr);

  // A new run: fresh grids and diagrams; the deflected shape follows on the next showing.
  void ShowNewRun();
  // Greys the results when the job has changed since the run they belong to (the check alone
  // when only what the check reads changed); without a run (a job loaded) shows nothing.
  void ShowState();

  // The cursor read-out at x on the shear (false) or moment (true) diagram, as a mouse move
  // over the picture gives it.
  void MoveCursor(bool moment, double x);
  // The diagram cursor bar's positions across the beam (Left/Right one, Page Up/Down
  // kCursorPage, Home/End the ends): both read-outs at x = position * TotalLength /
  // kCursorPositions.
  static constexpr int kCursorPositions = 1000;
  static constexpr int kCursorPage = 50;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildUi();
  void BuildMenus();
  QWidget* BuildPanels();
  void ShowPanel(QWidget* panel, bool show);
  // Empties every result widget: nothing of an earlier run or job stays on screen.
  void ClearResults();

  void FillGrids();
  // The diagrams of the chooser's entry: the envelope over every combination and pattern (the
  // loads as entered drawn as always when that is all the envelope holds), or one case or one
  // combination; and the governing combination and pattern of the envelope's extremes.
  void FillDiagramChoices();
  void ShowDiagrams();
  bool ShowsEnteredLoads() const;
  void ComputeShapeOnce();
  void ShowShapeSample(int k);
  void OnDiagramCursor(int position);
  void FillSpanExtremes();
  void FillDeflectionLimits();
  void OnExportValues();
  void ShowUnbraced();
  void OnEnterUnbraced();
  void OnCodeCheck();
  void OnSiStresses();
  void OnHeadingOk();
  void OnPrintDiagrams(PrintChoice choice);
  void OnPrintReport(PrintChoice choice);
  void OnReportToFile();
  void PaintLamp(Lamp lamp);

  Document& doc_;
  bool centred_ = false;

  QTableWidget* moments_grid_ = nullptr;
  QTableWidget* reactions_grid_ = nullptr;
  QTableWidget* span_extremes_grid_ = nullptr;
  QScrollBar* diagram_cursor_ = nullptr;
  QComboBox* diagram_choice_ = nullptr;
  QLabel* governing_ = nullptr;
  QLabel* entered_note_ = nullptr;
  std::vector<DiagramChoice> choices_;
  StationDiagrams shown_;  // the chooser's diagrams, unless the loads as entered are drawn
  bool entered_ = true;    // the diagrams are the run's own (the loads as entered)
  CanvasWidget* shear_picture_ = nullptr;
  CanvasWidget* moment_picture_ = nullptr;
  QLabel* shear_location_ = nullptr;
  QLabel* shear_value_ = nullptr;
  QLabel* moment_location_ = nullptr;
  QLabel* moment_value_ = nullptr;
  QLabel* max_moment_ = nullptr;
  QLabel* units_note_ = nullptr;
  QLabel* notes_ = nullptr;
  QLabel* stale_note_ = nullptr;
  QWidget* results_area_ = nullptr;

  QGroupBox* unbraced_panel_ = nullptr;
  QLabel* unbraced_span_ = nullptr;
  QLineEdit* unbraced_edit_ = nullptr;

  QWidget* panels_ = nullptr;
  QGroupBox* shape_panel_ = nullptr;
  CanvasWidget* shape_picture_ = nullptr;
  QScrollBar* shape_scroll_ = nullptr;
  QLabel* shape_location_ = nullptr;
  QLabel* shape_deflection_ = nullptr;
  QLabel* shape_rotation_ = nullptr;
  QLabel* shape_max_ = nullptr;
  QLabel* shape_max_place_ = nullptr;
  QGroupBox* generating_panel_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QGroupBox* limits_panel_ = nullptr;
  QTableWidget* limits_grid_ = nullptr;
  QGroupBox* check_panel_ = nullptr;
  QListWidget* check_list_ = nullptr;
  QLabel* lamp_ = nullptr;
  QGroupBox* si_panel_ = nullptr;
  QListWidget* si_list_ = nullptr;
  QGroupBox* heading_panel_ = nullptr;
  QLineEdit* heading_edits_[4] = {};

  QAction* code_check_action_ = nullptr;
  QAction* si_action_ = nullptr;
};

}  // namespace trellis::multi_span
