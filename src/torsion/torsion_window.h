#pragma once
// The "Torsional Stress Calculator" window: four section buttons, the sketch, the input panels
// of the chosen section, "Run" and its outputs, the material menu, printing and help. The
// document holds every rule; the window binds its boxes to it.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "common/app_state.h"
#include "common/printer.h"
#include "common/prompter.h"
#include "torsion/document.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace trellis {
class CanvasWidget;
}

namespace trellis::torsion {

class TorsionWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Starts a print job for the report; nullptr when the user cancelled.
  using PrinterFactory = std::function<std::unique_ptr<Printer>(QWidget* window)>;

  // Reads the unit system once, now. Messages go through `prompter`, or, when none is given,
  // through message boxes owned by this window.
  TorsionWindow(const AppState& state, Prompter* prompter = nullptr, QWidget* parent = nullptr);
  ~TorsionWindow() override;

  // "&Help" asks `help` to open the help file through the window's prompter; without it, the
  // help file is opened by name.
  void SetHelp(std::function<void(Prompter&)> help) { help_ = std::move(help); }
  // Where "&Print" prints; without it, the printer the user chooses (or a PDF file).
  void SetPrinterFactory(PrinterFactory factory) { printer_factory_ = std::move(factory); }

  const Document& document() const { return doc_; }

 private:
  void BuildUi();
  void BuildMenus();
  QWidget* BuildSectionButtons();
  QWidget* BuildInputs();
  QLineEdit* AddBox(QWidget* panel, Field field, const std::string& caption);

  void OnSection(SectionKind kind);
  void OnRun();
  void OnT1All();
  void OnMaterial(size_t index);
  void OnPrint();
  void OnHelp();
  void OnEdited(Field field, const QString& text);

  // Shows what the document holds: panels, box texts, outputs, menu state.
  void ShowDocument();
  void ShowOutputs();
  void Guarded(const std::function<void()>& action);

  std::unique_ptr<Prompter> own_prompter_;
  Prompter& prompter_;
  Document doc_;
  std::function<void(Prompter&)> help_;
  PrinterFactory printer_factory_;

  std::array<QToolButton*, 4> section_buttons_{};
  CanvasWidget* sketch_ = nullptr;
  std::array<QLineEdit*, kFieldCount> boxes_{};
  QWidget* radius_panel_ = nullptr;
  QWidget* thickness_panel_ = nullptr;
  QWidget* sides_panel_ = nullptr;
  QWidget* walls_panel_ = nullptr;
  QWidget* torque_panel_ = nullptr;
  QGroupBox* rotation_inputs_ = nullptr;
  QWidget* rotation_output_ = nullptr;
  QWidget* outputs_ = nullptr;
  QLabel* choose_hint_ = nullptr;
  QLineEdit* stress_ = nullptr;
  QLineEdit* rotation_ = nullptr;
  QLabel* stale_label_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QMenu* material_menu_ = nullptr;
  QAction* print_action_ = nullptr;
};

}  // namespace trellis::torsion
