#pragma once
// The "Multi-Load Single Span" window. (Being built: this is the seam the main window opens.)

#include <QMainWindow>

#include "common/app_state.h"
#include "common/prompter.h"

namespace trellis::single_span {

class SingleSpanWindow : public QMainWindow {
  Q_OBJECT
 public:
  SingleSpanWindow(AppState& state, Prompter& prompter, QWidget* parent = nullptr);

 private:
  AppState& state_;
  Prompter& prompter_;
};

}  // namespace trellis::single_span
