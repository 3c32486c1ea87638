// The desktop program: the main menu and the tool windows it opens.

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "code_check/code_check.h"
#include "common/app_state.h"
#include "common/qt/qt_prompter.h"
#include "multi_span/multi_span_window.h"
#include "shell/about_dialog.h"
#include "shell/main_window.h"
#include "single_span/single_span_window.h"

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

trellis::shell::ToolWindows MakeTools(trellis::AppState& state, trellis::Prompter& prompter,
                                      trellis::code_check::CodeCheck& check) {
  using trellis::shell::MainWindow;
  using trellis::shell::Tool;
  trellis::shell::ToolWindows tools;
  tools.single_span.create = [&state, &prompter](QWidget* owner) -> QWidget* {
    return new trellis::single_span::SingleSpanWindow(state, prompter, owner);
  };
  tools.multi_span.create = [&state, &check](QWidget* owner) -> QWidget* {
    auto* main = static_cast<MainWindow*>(owner);
    auto* w = new trellis::multi_span::MultiSpanWindow(
        state, check, nullptr, [main](trellis::Prompter& p) { main->OpenHelp(p); }, owner);
    // A section tool opens through the registry; one this build lacks keeps its button off.
    const auto opener = [main](Tool tool) -> std::function<QWidget*()> {
      if (!main->Offers(tool)) return {};
      return [main, tool] {
        main->ShowTool(tool);
        return main->LoadedTool(tool);
      };
    };
    w->SetToolOpeners(opener(Tool::kSectionProps), opener(Tool::kShapeBrowser));
    return w;
  };
  tools.multi_span.before_show = [](QWidget& w) {
    static_cast<trellis::multi_span::MultiSpanWindow&>(w).TakeSpanCount();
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
    // The code-check tables every tool shares; each check resets them before it starts.
    trellis::code_check::CodeCheck code_check;
    trellis::QtPrompter prompter;
    trellis::shell::MainWindow main_window(state, prompter, MakeTools(state, prompter, code_check));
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
