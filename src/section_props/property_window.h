#pragma once
// "Property Calculator": one shape's input rows, picture, RUN listing, yield strength and the
// hand-over to the member section. A view over section_props::Document.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "common/app_state.h"
#include "common/prompter.h"
#include "section_props/document.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace trellis {
class CanvasWidget;
}

namespace trellis::section_props {

class PropertyWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Without a `prompter` the window asks and tells through message boxes of its own.
  PropertyWindow(AppState& state, Prompter* prompter, QWidget* parent = nullptr);
  ~PropertyWindow() override;

  // The opening steps for `shape`, every time, then shows and centres the window.
  void Open(int shape);
  void SetHelp(std::function<void(Prompter&)> help) { help_ = std::move(help); }

  const Document& document() const { return doc_; }
  Prompter& prompter() { return *prompter_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildUi();
  void ShowDocument();
  void ShowList();
  void OnRun();
  void OnDone();
  void OnPrint();
  void Guarded(const std::function<void()>& action);

  std::unique_ptr<Prompter> own_prompter_;
  Prompter* prompter_;
  Document doc_;
  std::function<void(Prompter&)> help_;

  QLabel* title_ = nullptr;
  QLabel* units_ = nullptr;
  CanvasWidget* picture_ = nullptr;
  std::array<QLabel*, kInputRows> captions_{};
  std::array<QLineEdit*, kInputRows> boxes_{};
  QPushButton* run_ = nullptr;
  QPushButton* done_ = nullptr;
  QLabel* status_ = nullptr;
  std::array<QRadioButton*, 3> yield_options_{};
  QButtonGroup* yield_group_ = nullptr;
  QLineEdit* yield_box_ = nullptr;
  QListWidget* list_ = nullptr;
  bool showing_ = false;
};

}  // namespace trellis::section_props
