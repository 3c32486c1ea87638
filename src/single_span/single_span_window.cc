#include "single_span/single_span_window.h"

namespace trellis::single_span {

SingleSpanWindow::SingleSpanWindow(AppState& state, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), state_(state), prompter_(prompter) {
  setObjectName("SingleSpanWindow");
  setWindowTitle("Multi-Load Single Span");
}

}  // namespace trellis::single_span
