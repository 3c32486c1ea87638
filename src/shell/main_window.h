#pragma once
// The "MAIN MENU" window: the program's entry point. It owns the unit setting and its file,
// starts the tool windows and closes them all when it closes.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/prompter.h"
#include "shell/unit_settings.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trellis::shell {

class AboutDialog;

enum class Tool { kSingleSpan = 0, kMultiSpan, kShapeBrowser, kSectionProps, kTorsion };
inline constexpr int kToolCount = 5;

// How one tool window is made. `create` builds it on first use, owned by the main window;
// `before_show`, when set, runs each time the window is about to be shown (the multi-span tool
// copies the span count into its label there).
struct ToolWindowFactory {
  std::function<QWidget*(QWidget* owner)> create;
  std::function<void(QWidget& window)> before_show;
  // When set, asked before the program ends with the window loaded (closing a tool window only
  // hides it, so this is where unsaved work is offered for saving); false keeps the program open.
  std::function<bool(QWidget& window)> before_quit;
};

// The tools the program offers. A tool without a `create` function has its button disabled;
// "Multi-Span" stays usable so the span count is still checked and stored.
struct ToolWindows {
  ToolWindowFactory single_span;
  ToolWindowFactory multi_span;
  ToolWindowFactory shape_browser;
  ToolWindowFactory section_props;
  ToolWindowFactory torsion;
};

struct ShellPaths {
  std::string settings_file = kUnitSettingsFile;  // relative: the working directory
  std::vector<std::string> help_candidates;       // empty: the standard places (help_file.h)
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Centres itself and reads the unit setting (reporting a missing or bad file through
  // `prompter`) before returning.
  MainWindow(AppState& state, Prompter& prompter, ToolWindows tools, QWidget* parent = nullptr,
             ShellPaths paths = {});
  ~MainWindow() override;

  // The tool's window if it has been loaded and not unloaded since; nullptr otherwise.
  QWidget* LoadedTool(Tool tool) const;

  // Loads the tool's window on first use and shows it. Tools that open another tool (the
  // single-span window's "Shape Data Base", for one) go through here, so that each tool has one
  // window for the whole run. Does nothing for a tool this build does not offer.
  void ShowTool(Tool tool);
  // Whether this build offers the tool's window.
  bool Offers(Tool tool) const { return static_cast<bool>(Factory(tool).create); }
  // What the about box lists: one line for each tool this build offers, from the registry.
  std::vector<std::string> OfferedToolLines() const;

 signals:
  // Emitted once the main window has closed and every tool window was closed with it.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildUi();
  void StartUp();
  void ShowUnits();
  void SwitchUnits(UnitSystem units);
  void OnMultiSpan();
  void OnHelp();
  void OnAbout();
  // Runs `action`, reporting anything it throws instead of letting it leave the event handler.
  void Guarded(const std::function<void()>& action);
  const ToolWindowFactory& Factory(Tool tool) const;

  AppState& state_;
  Prompter& prompter_;
  ToolWindows tools_;
  ShellPaths paths_;
  std::array<QPointer<QWidget>, kToolCount> loaded_{};
  QPointer<AboutDialog> about_;

  QPushButton* single_span_button_ = nullptr;
  QPushButton* multi_span_button_ = nullptr;
  QLineEdit* span_count_field_ = nullptr;
  QPushButton* shape_browser_button_ = nullptr;
  QPushButton* section_props_button_ = nullptr;
  QPushButton* torsion_button_ = nullptr;
  QLabel* units_label_ = nullptr;
  QAction* us_action_ = nullptr;
  QAction* si_action_ = nullptr;
};

}  // namespace trellis::shell
