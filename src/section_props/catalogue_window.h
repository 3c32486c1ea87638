#pragma once
// "Properties of Various Sections": the 24 shape buttons. A click opens the property window for
// that shape; choosing another shape while it is open starts it afresh on the new shape.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "common/app_state.h"
#include "common/prompter.h"
#include "section_props/shapes.h"

class QToolButton;

namespace trellis::section_props {

class PropertyWindow;

class CatalogueWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Without a `prompter` both windows use message boxes of their own.
  CatalogueWindow(AppState& state, Prompter* prompter, QWidget* parent = nullptr);
  ~CatalogueWindow() override;

  // How "&Help" opens the help file; the shell knows where it lies.
  void SetHelp(std::function<void(Prompter&)> help);
  // The property window, made on the first shape choice.
  PropertyWindow* property_window() const { return property_; }
  QToolButton* button(int shape) const { return buttons_.at(static_cast<size_t>(shape - 1)); }

 private:
  void Choose(int shape);

  AppState& state_;
  std::unique_ptr<Prompter> own_prompter_;
  Prompter* prompter_;
  std::function<void(Prompter&)> help_;
  std::array<QToolButton*, kShapeCount> buttons_{};
  PropertyWindow* property_ = nullptr;
};

}  // namespace trellis::section_props
