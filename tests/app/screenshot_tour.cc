// Not a test: opens every window of the program on a real display (run it under Xvfb with a
// window manager), fills it as a user would and saves a picture of the whole screen for each, so
// that the windows can be looked at as a user sees them.
//   screenshot_tour OUT_DIR

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/program_tools.h"
#include "code_check/code_check.h"
#include "section_props/catalogue_window.h"
#include "section_props/property_window.h"
#include "multi_span/input_file.h"
#include "multi_span/multi_span_output_window.h"
#include "common/qt/combinations_dialog.h"
#include "multi_span/multi_span_window.h"
#include "shell/main_window.h"
#include "support/forwarding_prompter.h"
#include "support/scripted_prompter.h"

using namespace trellis;

namespace {

QString out_dir;

void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(25);
  }
}

void Shot(const char* name) {
  Settle();
  QScreen* screen = QGuiApplication::primaryScreen();
  screen->grabWindow(0).save(out_dir + "/" + name + ".png");
  std::printf("%s/%s.png\n", out_dir.toUtf8().constData(), name);
}

template <class T>
T* Find(QWidget* w, const char* name) {
  return w->findChild<T*>(name);
}
void Click(QWidget* w, const char* name) {
  if (auto* b = Find<QAbstractButton>(w, name)) b->click();
}
void Trigger(QWidget* w, const char* name) {
  if (auto* a = Find<QAction>(w, name)) a->trigger();
}
void Type(QWidget* w, const char* name, const char* text) {
  if (auto* e = Find<QLineEdit>(w, name)) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
}

// A choice in a combo box as the user makes it.
void Choose(QWidget* w, const char* name, const char* text) {
  if (auto* box = Find<QComboBox>(w, name)) {
    const int i = box->findText(text);
    if (i < 0) return;
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
}

// A single-span job of dead, live, snow and wind loads, for its envelope.
std::string CasesJob(const std::string& dir) {
  const std::string path = dir + "/cases_job.ssj";
  std::ofstream(path) << R"({"trellis": "single-span", "version": 1, "units": "US", "length": 24,
    "E": 29000000, "I": 350, "left": "pinned", "right": "pinned",
    "loads": [{"kind": "uniform", "w": 450, "a": 0, "b": 24, "case": "D"},
              {"kind": "uniform", "w": 600, "a": 0, "b": 12, "case": "L"},
              {"kind": "point", "P": 4000, "a": 16, "case": "S"},
              {"kind": "uniform", "w": -250, "a": 0, "b": 24, "case": "W"}],
    "combinations": "ASCE7-16 ASD"})";
  return path;
}

// AISC Design Examples v15.0, F.1-2B: a W18X50 on 35 ft braced at its third points.
std::string BracedBeamJob(const std::string& dir) {
  const std::string path = dir + "/f12b_job.ssj";
  std::ofstream(path) << R"({"trellis": "single-span", "version": 1, "units": "US", "length": 35,
    "E": 29000000, "I": 800, "left": "pinned", "right": "pinned", "unbraced_length": 11.6667,
    "section": {"name": "W18X50", "Fy": 50},
    "loads": [{"kind": "uniform", "w": 450, "a": 0, "b": 35, "case": "D"},
              {"kind": "uniform", "w": 750, "a": 0, "b": 35, "case": "L"}],
    "combinations": "ASCE7-16 LRFD", "check": "AISC 360-16 LRFD"})";
  return path;
}

// Twelve spans of unequal length and load, fixed at the left, a free overhang at the right.
std::string LongJob(const std::string& dir) {
  multi_span::Model m = multi_span::NewModel(UnitSystem::kUs, 12);
  m.left_end_support = multi_span::EndSupport::kFixed;
  m.right_end_support = multi_span::EndSupport::kNone;
  for (int i = 1; i <= 12; ++i) {
    multi_span::Span& s = m.span(i);
    s.length = static_cast<float>(8 + (i * 7) % 11);
    s.uniform_load = static_cast<float>(100 + 10 * (i % 5));
    s.inertia = static_cast<float>(200 + 37 * (i % 7));
    s.point_load_count = 2;
    for (int j = 1; j <= 2; ++j) {
      s.load_p[j] = static_cast<float>(500 + 200 * ((i + j) % 4));
      s.load_x[j] = s.length * static_cast<float>(j) / 3;
    }
  }
  const std::string path = dir + "/long_job.msb";
  (void)multi_span::SaveJobFile(path, m);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  out_dir = argv[1];
  QDir().mkpath(out_dir);
  const std::string data = TRELLIS_TEST_DATA_DIR;
  AppState state;
  code_check::CodeCheck code_check;
  ScriptedPrompter prompter;
  shell::ShellPaths paths;
  paths.make_prompter = [&](QWidget*) -> std::unique_ptr<Prompter> {
    return std::make_unique<ForwardingPrompter>(prompter);
  };
  shell::MainWindow main(state, prompter, app::ProgramTools(code_check), nullptr, paths);
  main.show();
  Shot("main_menu");

  main.ShowTool(tool_id::kSingleSpan);
  ToolWindow* single = main.LoadedTool(tool_id::kSingleSpan);
  prompter.file_answers = {data + "/single_span/two_loads_us.ssb"};
  Trigger(single, "actionLoad");
  Click(single, "runButton");
  Click(single, "viewDiagButton");
  Shot("single_span");
  Type(single, "inertiaEdit", "300");
  Shot("single_span_stale");
  // Load cases and the allowable-stress combinations: the envelope, one combination, the table.
  prompter.file_answers = {CasesJob(out_dir.toStdString())};
  Trigger(single, "actionLoad");
  Click(single, "runButton");
  Click(single, "viewDiagButton");
  Shot("single_span_envelope");
  Choose(single, "diagramChooser", "D + 0.75L + 0.75S");
  Shot("single_span_one_combination");
  Choose(single, "diagramChooser", "Envelope");
  Click(single, "combinationsButton");
  Shot("single_span_combinations_table");
  if (auto* table = single->findChild<QDialog*>("CombinationsDialog")) table->reject();
  // The AISC 360-16 LRFD check of a braced W18X50, per combination and segment.
  prompter.file_answers = {BracedBeamJob(out_dir.toStdString())};
  Trigger(single, "actionLoad");
  Click(single, "runButton");
  Click(single, "moreButton");
  Trigger(single, "actionRunCodeCheck");
  Shot("single_span_aisc360_check");
  single->hide();

  main.findChild<QLineEdit*>("SpanCountField")->setText("3");
  main.findChild<QAbstractButton*>("MultiSpanButton")->click();
  auto* multi = static_cast<multi_span::MultiSpanWindow*>(main.LoadedTool(tool_id::kMultiSpan));
  Shot("multi_span_input");
  prompter.file_answers = {data + "/multi_span/golden_us.msb"};
  Trigger(multi, "loadJob");
  Click(multi, "run");
  Shot("multi_span_output");
  if (multi->output_window()) {
    Trigger(multi->output_window(), "showDeflectedShape");
    Shot("multi_span_output_with_shape");
  }
  Type(multi, "inertia", "333");
  Click(multi, "updateSpan");
  Shot("multi_span_output_stale");
  // A long job: twelve spans with an overhang, its output and deflected shape.
  prompter.file_answers = {LongJob(out_dir.toStdString())};
  Trigger(multi, "loadJob");
  Shot("multi_span_long_input");
  Click(multi, "run");
  if (auto* out = multi->output_window()) {
    Trigger(out, "showDeflectedShape");
    if (auto* bar = Find<QScrollBar>(out, "diagramCursor")) bar->setValue(bar->maximum() / 3);
    Shot("multi_span_long_output");
  }
  // Load cases: four spans of dead and live load under the ASD set with live load patterned; the
  // envelope, one combination alone, and the combinations table.
  {
    const std::string path = out_dir.toStdString() + "/envelope_job.msj";
    std::ofstream job(path);
    job << R"({"trellis": "multi-span", "version": 1, "units": "US", "left": "pinned",
      "right": "fixed", "spans": [
      {"length": 12, "E": 29000000, "I": 300, "loads": [{"kind": "uniform", "w": 500, "case": "D"},
        {"kind": "uniform", "w": 800, "case": "L"}, {"kind": "point", "P": 1000, "a": 4, "case": "S"}]},
      {"length": 16, "E": 29000000, "I": 300, "loads": [{"kind": "uniform", "w": 500, "case": "D"},
        {"kind": "uniform", "w": 800, "case": "L"}]},
      {"length": 10, "E": 29000000, "I": 300, "loads": [{"kind": "uniform", "w": 500, "case": "D"},
        {"kind": "uniform", "w": 800, "case": "L"}, {"kind": "point", "P": 2500, "a": 5, "case": "W"}]},
      {"length": 14, "E": 29000000, "I": 300, "loads": [{"kind": "uniform", "w": 500, "case": "D"},
        {"kind": "uniform", "w": 800, "case": "L"}]}],
      "combinations": "ASCE7-16 ASD", "pattern": ["L"]})";
    job.close();
    if (multi->output_window()) multi->output_window()->hide();
    prompter.file_answers = {path};
    Trigger(multi, "loadJob");
    Click(multi, "spanNext");
    Click(multi, "spanNext");
    if (auto* list = Find<QListWidget>(multi, "uniformLoadList")) list->setCurrentRow(1);
    Shot("multi_span_cases_input");
    Click(multi, "run");
    if (auto* out = multi->output_window()) {
      if (auto* bar = Find<QScrollBar>(out, "diagramCursor")) bar->setValue(bar->maximum() / 4);
      Shot("multi_span_envelope_output");
      if (auto* choice = Find<QComboBox>(out, "diagramChoice")) {
        choice->setCurrentIndex(choice->count() - 1);
        Shot("multi_span_one_combination");
        choice->setCurrentIndex(0);
      }
      out->hide();
    }
    Click(multi, "combinationsButton");
    Shot("multi_span_combinations_table");
    if (auto* d = multi->combinations_dialog()) d->reject();
  }
  // The AISC 360-16 check per span, and the deflection limits, of two W18X50 spans.
  {
    const std::string path = out_dir.toStdString() + "/w18_job.msj";
    std::ofstream job(path);
    const char* span = R"({"length": 20, "E": 29000000, "I": 800, "shape": "W18X50", "Fy": 50,
        "unbraced_length": 10, "loads": [{"kind": "uniform", "w": 1000, "case": "D"},
        {"kind": "uniform", "w": 1500, "case": "L"}]})";
    job << R"({"trellis": "multi-span", "version": 1, "units": "US", "left": "pinned",
      "right": "pinned", "check": "AISC 360-16 LRFD", "combinations": "ASCE7-16 LRFD",
      "pattern": ["L"], "spans": [)" << span << ", " << span << "]}";
    job.close();
    prompter.file_answers = {path};
    Trigger(multi, "loadJob");
    Click(multi, "run");
    if (auto* out = multi->output_window()) {
      Trigger(out, "performCodeCheck");
      Shot("multi_span_aisc360_check");
      Trigger(out, "showDeflectionLimits");
      Shot("multi_span_deflection_limits");
      out->hide();
    }
  }
  if (multi->output_window()) multi->output_window()->hide();
  multi->hide();

  main.ShowTool(tool_id::kShapeBrowser);
  ToolWindow* browser = main.LoadedTool(tool_id::kShapeBrowser);
  Click(browser, "family_W");
  if (auto* list = Find<QListWidget>(browser, "shapeList1")) {
    auto items = list->findItems("W12X40", Qt::MatchExactly);
    if (!items.isEmpty()) {
      list->scrollToItem(items[0]);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(items[0]).center());
    }
  }
  Shot("shape_browser");
  browser->hide();

  main.ShowTool(tool_id::kSectionProps);
  auto* catalogue =
      static_cast<section_props::CatalogueWindow*>(main.LoadedTool(tool_id::kSectionProps));
  Shot("section_catalogue");
  catalogue->button(4)->click();
  if (section_props::PropertyWindow* p = catalogue->property_window()) {
    for (auto [box, text] : {std::pair{"inputBox1", "10"}, std::pair{"inputBox2", "2"}})
      Type(p, box, text);
    Click(p, "runButton");
    Shot("section_properties");
    p->hide();
  }
  catalogue->hide();

  main.ShowTool(tool_id::kTorsion);
  ToolWindow* torsion = main.LoadedTool(tool_id::kTorsion);
  Click(torsion, "roundBarButton");
  Type(torsion, "rEdit", "1");
  Type(torsion, "torqueEdit", "1000");
  Type(torsion, "lengthEdit", "10");
  Type(torsion, "gEdit", "12000");
  Click(torsion, "runButton");
  Type(torsion, "torqueEdit", "1k");
  Shot("torsion_stale_and_warning");

  for (const ScriptedPrompter::Shown& s : prompter.shown)
    std::printf("[%s] %s\n", s.kind.c_str(), s.text.c_str());
  prompter.save_choices = {SaveChoice::kDiscard, SaveChoice::kDiscard};
  main.close();
  Settle();
  return 0;
}
