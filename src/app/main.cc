#include <QApplication>

#include "single_span/single_span_window.h"
#include "common/qt/qt_prompter.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  trellis::AppState state;
  trellis::QtPrompter prompter;
  trellis::single_span::SingleSpanWindow w(state, prompter);
  w.show();
  return app.exec();
}
