// The desktop program: the main menu and the tool windows it opens.

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "common/app_state.h"
#include "common/qt/qt_prompter.h"
#include "shell/about_dialog.h"
#include "shell/main_window.h"
#include "single_span/single_span_window.h"
#include "torsion/torsion_window.h"

namespace {

void ShowFatal(const QString& text) {
  QMessageBox::critical(nullptr, trellis::shell::kProgramTitle, text);
}

// Anything thrown inside an event handler ends up here instead of tearing the program down.
class TrellisApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      ShowFatal(QString("Unexpected error: ") + e.what());
    } catch (...) {
      ShowFatal("Unexpected error.");
    }
    return false;
  }
};

trellis::shell::ToolWindows MakeTools(trellis::AppState& state, trellis::Prompter& prompter) {
  trellis::shell::ToolWindows tools;
  tools.single_span.create = [&state, &prompter](QWidget* owner) -> QWidget* {
    return new trellis::single_span::SingleSpanWindow(state, prompter, owner);
  };
  tools.torsion.create = [&state](QWidget* owner) -> QWidget* {
    // Its own message boxes, owned by the calculator's window.
    auto* window = new trellis::torsion::TorsionWindow(state, nullptr, owner);
    if (auto* shell = qobject_cast<trellis::shell::MainWindow*>(owner))
      window->SetHelp([shell](trellis::Prompter& p) { shell->OpenHelp(p); });
    return window;
  };
  return tools;
}

}  // namespace

int main(int argc, char** argv) {
  TrellisApplication app(argc, argv);
  QApplication::setApplicationName(trellis::shell::kProgramTitle);
  QApplication::setApplicationVersion(TRELLIS_VERSION);
  try {
    trellis::AppState state;
    trellis::QtPrompter prompter;
    trellis::shell::MainWindow main_window(state, prompter, MakeTools(state, prompter));
    prompter.SetOwner(&main_window);
    QObject::connect(&main_window, &trellis::shell::MainWindow::Closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    main_window.show();
    return app.exec();
  } catch (const std::exception& e) {
    ShowFatal(QString("Unexpected error: ") + e.what());
  } catch (...) {
    ShowFatal("Unexpected error.");
  }
  return 1;
}
