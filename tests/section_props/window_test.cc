// The catalogue and property windows driven offscreen as a user drives them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "section_props/catalogue_window.h"
#include "section_props/property_window.h"
#include "support/scripted_prompter.h"

// fontconfig keeps a cache for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace trellis::section_props {
namespace {

class SectionWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "section_props_window_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  PropertyWindow& Choose(int row, int column) {
    QTest::mouseClick(catalogue.button(ShapeAt(row, column)), Qt::LeftButton);
    PropertyWindow* w = catalogue.property_window();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  template <typename T>
  T* Find(PropertyWindow& w, const char* name) {
    T* widget = w.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Box(PropertyWindow& w, int i) {
    return Find<QLineEdit>(w, ("inputBox" + std::to_string(i)).c_str());
  }
  void Type(PropertyWindow& w, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      QLineEdit* box = Box(w, static_cast<int>(i) + 1);
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
      QTest::keyClicks(box, QString::fromStdString(texts[i]));
    }
  }
  QStringList Listed(PropertyWindow& w) {
    QStringList lines;
    auto* list = Find<QListWidget>(w, "outputList");
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  void Click(PropertyWindow& w, const char* name) {
    QTest::mouseClick(Find<QAbstractButton>(w, name), Qt::LeftButton);
  }

  AppState state;
  ScriptedPrompter prompter;
  CatalogueWindow catalogue{state, &prompter};
};

TEST_F(SectionWindows, ButtonsOpenTheirShapeWithItsRowsAndPicture) {
  PropertyWindow& w = Choose(3, 1);
  EXPECT_EQ(w.document().shape_number(), 17);
  EXPECT_EQ(Find<QLabel>(w, "titleStrip")->text(), "1/4 CIRCLE, Bending about CG");
  EXPECT_EQ(catalogue.button(17)->text(), "1/4 Circle");
  EXPECT_TRUE(w.isVisible());

  Choose(3, 8);
  EXPECT_EQ(w.document().shape_number(), 24);
  // A second choice while the window is open starts it afresh on the new shape.
  EXPECT_EQ(Find<QLabel>(w, "titleStrip")->text(), " POLYGON");
  EXPECT_EQ(Find<QLabel>(w, "inputCaption4")->text(), "R1");
  EXPECT_TRUE(Box(w, 4)->isEnabled());
  EXPECT_FALSE(Box(w, 5)->isEnabled());
  EXPECT_EQ(Find<QLabel>(w, "inputCaption5")->text(), "");
  EXPECT_EQ(Find<QLabel>(w, "unitsLabel")->text(), "Units are in inches");
  EXPECT_EQ(Find<QRadioButton>(w, "yieldOption1")->text(), "36 ksi");
  EXPECT_FALSE(Find<QLineEdit>(w, "yieldBox")->isEnabled());
}

TEST_F(SectionWindows, RunListsAndARefusedInputKeepsTheList) {
  PropertyWindow& w = Choose(1, 4);
  Type(w, {"4", "2"});
  Click(w, "runButton");
  const QStringList first = Listed(w);
  ASSERT_EQ(first.size(), 13);
  EXPECT_EQ(first[3], "Ix(in^4) = 10.67");
  EXPECT_EQ(first[1], "b(in) =2.");

  Type(w, {"0", "2"});
  EXPECT_FALSE(Find<QListWidget>(w, "outputList")->isEnabled());  // out of date
  QTest::keyClick(Box(w, 1), Qt::Key_Return);                     // Enter runs
  EXPECT_EQ(prompter.LastMessage(), "YOU NEED A 'd'OR 'b' DIMENSION");
  EXPECT_EQ(Listed(w), first);

  // A step that cannot be computed is reported and the rest listed.
  prompter.Clear();
  Choose(1, 8);
  Type(w, {"4", "4", "3", "3"});
  Click(w, "runButton");
  EXPECT_EQ(prompter.messages, (std::vector<std::string>{"Division by zero", "Division by zero"}));
  EXPECT_EQ(Listed(w).size(), 13);
}

TEST_F(SectionWindows, CaptionsAndYieldInSiAndTheYieldRefusal) {
  state.unit_system = UnitSystem::kSi;
  PropertyWindow& w = Choose(2, 2);
  EXPECT_EQ(Find<QLabel>(w, "inputCaption6")->text(), "t1(cm)");
  EXPECT_EQ(Find<QLabel>(w, "unitsLabel")->text(), "Units are in cm");
  EXPECT_EQ(Find<QRadioButton>(w, "yieldOption1")->text(), "248184 kpa");
  EXPECT_EQ(Find<QRadioButton>(w, "yieldOption3")->text(), "OTHER (kpa)");
  EXPECT_EQ(state.member_section.fy, 248184);

  Click(w, "yieldOption3");
  QLineEdit* yield = Find<QLineEdit>(w, "yieldBox");
  EXPECT_TRUE(yield->isEnabled());
  yield->selectAll();
  QTest::keyClick(yield, Qt::Key_Delete);
  Click(w, "okDoneButton");
  EXPECT_EQ(prompter.LastMessage(), "You need a yield strength value FY!!!");
  EXPECT_TRUE(w.isVisible());

  QTest::keyClicks(yield, "300000");
  Click(w, "okDoneButton");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(state.member_section.fy, 300000);
  EXPECT_EQ(state.member_section.compactness_class, 2);
  Click(w, "yieldOption2");
}

TEST_F(SectionWindows, OkDoneHandsOverTheSection) {
  state.member_section.area = 77;
  PropertyWindow& w = Choose(1, 4);
  EXPECT_EQ(state.member_section.area, 0);  // zeroed on opening
  Type(w, {"4", "2"});
  Click(w, "runButton");
  EXPECT_EQ(state.member_section.member_type, "PLT");
  Click(w, "okDoneButton");
  EXPECT_FALSE(w.isVisible());
  const MemberSection& s = state.member_section;
  EXPECT_EQ(s.depth, 4);
  EXPECT_EQ(s.flange_width, 2);
  EXPECT_EQ(s.area, 8);
  EXPECT_EQ(s.shear_area, 8);
  EXPECT_NEAR(s.ix, 10.6667, 1e-4);
  EXPECT_NEAR(s.ry, 0.57735, 1e-5);
  EXPECT_EQ(s.member_type, "B");
  EXPECT_EQ(s.name, "CUSTOM");
  EXPECT_EQ(s.fy, 36);
  EXPECT_EQ(s.compactness_class, 2);
  EXPECT_EQ(w.document().status(), "Transfer Complete");

  Choose(2, 7);
  Type(w, {"4", "2"});
  Click(w, "runButton");
  EXPECT_EQ(s.member_type, "P");
  Click(w, "okDoneButton");
  EXPECT_EQ(s.pipe_outside_diameter, 4);
  EXPECT_EQ(s.pipe_inside_diameter, 2);
  EXPECT_EQ(s.pipe_wall_thickness, 1);
  EXPECT_EQ(s.web_thickness, 1);
  EXPECT_EQ(s.depth, 0);
  EXPECT_EQ(s.flange_width, 0);

  prompter.Clear();
  Choose(3, 2);
  Type(w, {"3", "2"});
  Click(w, "runButton");
  Click(w, "okDoneButton");
  EXPECT_EQ(prompter.LastMessage(),
            "Sorry no data transfer for this shape, use manual input for stress input");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(s.area, 0);
  EXPECT_EQ(s.ix, 0);
  EXPECT_EQ(s.member_type, "PLT");
}

}  // namespace
}  // namespace trellis::section_props
