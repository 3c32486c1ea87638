// Jobs named on the command line open in their tools, as each tool's Load opens them.

#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <fstream>
#include <iterator>

#include "app/open_files.h"
#include "app/program_fixture.h"
#include "single_span/input_file.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis {
namespace {

using OpenFilesTest = ProgramTest;

std::string TestData(const char* name) { return std::string(TRELLIS_TEST_DATA_DIR) + "/" + name; }

TEST_F(OpenFilesTest, EachJobOpensInItsToolByItsFirstLineNotItsName) {
  // A multi-span job under a name that claims nothing, and a single-span job.
  std::ifstream golden(TestData("multi_span/golden_us.msb"), std::ios::binary);
  dir_.Write("job.dat", std::string(std::istreambuf_iterator<char>(golden), {}));
  state_.span_count = 5;  // the job's own two spans must replace the program's count
  const std::vector<Outcome> opened = app::OpenJobFiles(
      *main_, {TestData("single_span/two_loads_us.ssb"), dir_.File("job.dat")}, prompter_);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].ok()) << opened[0].message();
  EXPECT_TRUE(opened[1].ok()) << opened[1].message();
  EXPECT_TRUE(prompter_.messages.empty()) << prompter_.LastMessage();
  ToolWindow* single = main_->LoadedTool(tool_id::kSingleSpan);
  ToolWindow* multi = main_->LoadedTool(tool_id::kMultiSpan);
  ASSERT_TRUE(single && multi);
  EXPECT_TRUE(single->isVisible());
  EXPECT_TRUE(multi->isVisible());
  EXPECT_EQ(Find<QLineEdit>(single, "lengthEdit")->text(), "12.50");
  EXPECT_EQ(Find<QWidget>(multi, "spanCount")->property("text").toString().trimmed(), "2");
  // Loaded, not changed: quitting asks nothing.
  prompter_.Clear();
  EXPECT_TRUE(main_->close());
  EXPECT_TRUE(Questions().empty());
}

TEST_F(OpenFilesTest, JsonJobsOpenInTheirToolsByTheirTrellisKey) {
  // Keys in a script's order: "trellis" need not come first.
  dir_.Write("beam.json",
             R"({"units": "US", "length": 20, "E": 29000000, "I": 204, "left": "pinned",
                 "right": "pinned", "trellis": "single-span", "version": 1,
                 "loads": [{"kind": "point", "P": 5000, "a": 6, "case": "L"}]})");
  dir_.Write("other.json", R"({"trellis": "something-else", "version": 1})");
  const std::vector<Outcome> opened =
      app::OpenJobFiles(*main_, {dir_.File("beam.json"), dir_.File("other.json")}, prompter_);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].ok()) << opened[0].message();
  EXPECT_TRUE(opened[1].failed());
  ToolWindow* single = main_->LoadedTool(tool_id::kSingleSpan);
  ASSERT_TRUE(single);
  EXPECT_EQ(Find<QLineEdit>(single, "lengthEdit")->text().toDouble(), 20);
  EXPECT_EQ(main_->LoadedTool(tool_id::kMultiSpan), nullptr);
}

TEST_F(OpenFilesTest, ASpanWithSeveralUniformLoadsShowsThemAllAndKeepsThemThroughAnUpdate) {
  dir_.Write("two.msj", R"({"trellis": "multi-span", "version": 1, "units": "US",
      "left": "pinned", "right": "pinned",
      "spans": [{"length": 12, "E": 29000000, "I": 300,
                 "loads": [{"kind": "uniform", "w": 500, "case": "D"},
                           {"kind": "uniform", "w": 800, "case": "L"}]},
                {"length": 16, "E": 29000000, "I": 300,
                 "loads": [{"kind": "uniform", "w": 500, "case": "D"}]}]})");
  ASSERT_TRUE(app::OpenJobFiles(*main_, {dir_.File("two.msj")}, prompter_)[0].ok())
      << prompter_.LastMessage();
  ToolWindow* multi = main_->LoadedTool(tool_id::kMultiSpan);
  ASSERT_TRUE(multi);
  // The span box holds the first load; the span's list shows both with their cases.
  auto* uniform = Find<QLineEdit>(multi, "uniformLoad");
  EXPECT_EQ(uniform->text().toStdString(), " 500");
  auto* list = Find<QListWidget>(multi, "uniformLoadList");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().toStdString(), "500 lb/ft   D");
  EXPECT_EQ(list->item(1)->text().toStdString(), "800 lb/ft   L");
  auto* inertia = Find<QLineEdit>(multi, "inertia");
  inertia->setText("320");
  Click(multi, "updateSpan");
  prompter_.Clear();
  prompter_.file_answers = {dir_.File("saved.msj")};
  Trigger(multi, "saveJob");
  std::ifstream saved(dir_.File("saved.msj"));
  const std::string text((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_NE(text.find("800"), std::string::npos) << text;
  EXPECT_NE(text.find("320"), std::string::npos) << text;
  // The next span has one uniform load.
  Click(multi, "spanNext");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text().toStdString(), "500 lb/ft   D");
}

TEST_F(OpenFilesTest, FilesNoToolTakesAreRefusedAndTheRestStillOpen) {
  dir_.Write("notes.txt", "shopping list\n");
  dir_.Write("broken.ssb", std::string(single_span::kSingleSpanMagic) + "\nnot a job\n");
  const std::string fifo = dir_.File("pipe.ssb");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<Outcome> opened = app::OpenJobFiles(
      *main_,
      {dir_.File("notes.txt"), dir_.File("missing.msb"), fifo, dir_.File("broken.ssb"),
       TestData("single_span/two_loads_us.ssb")},
      prompter_);
  ASSERT_EQ(opened.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(opened[i].failed()) << i;
  EXPECT_TRUE(opened[4].ok()) << opened[4].message();
  ASSERT_EQ(prompter_.messages.size(), 4u);
  EXPECT_NE(prompter_.messages[0].find("is not a job file of this program"), std::string::npos);
  EXPECT_NE(prompter_.messages[2].find("FIFO"), std::string::npos) << prompter_.messages[2];
  // The damaged job is refused by the single-span Load itself, in its words.
  EXPECT_EQ(opened[3].message(), prompter_.messages[3]);
  EXPECT_EQ(main_->LoadedTool(tool_id::kMultiSpan), nullptr);
  EXPECT_EQ(Find<QLineEdit>(main_->LoadedTool(tool_id::kSingleSpan), "lengthEdit")->text(),
            "12.50");
}

TEST_F(OpenFilesTest, TheWindowsLoadRefusesAFifoInsteadOfWaitingOnIt) {
  const std::string fifo = dir_.File("pipe.msb");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (auto [tool, action] : {std::pair{tool_id::kSingleSpan, "actionLoad"},
                              std::pair{tool_id::kMultiSpan, "loadJob"}}) {
    ToolWindow* w = Open(tool);
    prompter_.Clear();
    prompter_.file_answers = {fifo};
    Trigger(w, action);
    ASSERT_EQ(prompter_.messages.size(), 1u) << tool;
    EXPECT_NE(prompter_.LastMessage().find("FIFO"), std::string::npos) << prompter_.LastMessage();
  }
}

TEST_F(OpenFilesTest, SavingOverAJobWithAnotherNameSaysThatNameKeepsTheOldJob) {
  for (auto [tool, load, save, job] :
       {std::tuple{tool_id::kSingleSpan, "actionLoad", "actionSave", "single_span/two_loads_us.ssb"},
        std::tuple{tool_id::kMultiSpan, "loadJob", "saveJob", "multi_span/golden_us.msb"}}) {
    SCOPED_TRACE(std::string(tool));
    ToolWindow* w = Open(tool);
    prompter_.file_answers = {TestData(job)};
    Trigger(w, load);
    const std::string saved = dir_.File(std::string(tool) + ".job");
    const std::string other = dir_.File(std::string(tool) + ".link");
    dir_.Write(std::string(tool) + ".job", "an older job\n");
    ASSERT_EQ(::link(saved.c_str(), other.c_str()), 0);
    prompter_.Clear();
    prompter_.file_answers = {saved};
    Trigger(w, save);
    ASSERT_EQ(prompter_.messages.size(), 1u);
    EXPECT_NE(prompter_.LastMessage().find("other name"), std::string::npos)
        << prompter_.LastMessage();
  }
}

}  // namespace
}  // namespace trellis
