#pragma once
// Small pieces every window is built from: text between Qt and the core, named edits and labels,
// option groups, the guarded connect, and keeping a grown window on the screen.

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/prompter.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QRadioButton;
class QRect;
class QWidget;

namespace trellis {

// The core keeps UTF-8 text.
QString Q(std::string_view text);
std::string S(const QString& text);

// Widgets with the object names the tests and the style sheet find them by.
QLineEdit* MakeEdit(const char* name, QWidget* parent);
QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent);
// A radio button in `group` with `id`, added to `layout`.
QRadioButton* AddOption(QButtonGroup* group, QLayout* layout, const QString& caption,
                        const QString& name, int id);
// Checks the button with `id`, or none when there is no such button.
void CheckOnly(QButtonGroup* group, int id);
// Leaves the box alone (cursor, undo) when it already shows `text`.
void SetTextIfDifferent(QLineEdit* edit, const std::string& text);

// A number box shows the job's number text with a leading zero ("0.505" for ".505"), and reads
// back the job's own text as long as it still shows that: a job saved after a load keeps the
// bytes it was loaded from.
void ShowNumberText(QLineEdit* edit, const std::string& text);
std::string NumberTextFrom(const QLineEdit* edit, const std::string& kept);

// A number box shows at once when its text is not entirely a number (ReadsWhole): a warning
// style and the tooltip "read as 5" for "5k". The lenient reading itself is unchanged.
void WatchNumberBox(QLineEdit* edit);
inline constexpr char kNotANumberProperty[] = "notEntirelyANumber";

// Connects `signal` of `sender` to `action`, run through RunGuarded so that nothing it throws
// leaves the event handler; the signal's arguments are dropped.
template <class Sender, class Signal>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, QObject* context,
                                       Prompter& prompter, std::function<void()> action) {
  return QObject::connect(sender, signal, context, [&prompter, action = std::move(action)] {
    RunGuarded(prompter, action);
  });
}

// A window that grew to `size` moves back onto `available` instead of running off its edge. A
// shown window takes a new size only once the window system agrees, so the size asked for is
// passed in.
void KeepOnScreen(QWidget& window, QSize size, const QRect& available);
// Resizes `window` to `want`, no larger than its screen leaves room for (frame included) and
// never below its minimum or what its layout needs, and keeps it on the screen.
void ResizeWithinScreen(QWidget& window, QSize want);
// The same for what the window's contents ask for now, never shrinking what the user made.
void FitToContents(QWidget& window);
// An explicit minimum replaces the one the layout gives, so it holds the layout's as well (below
// it widgets would be drawn over each other) and is wide enough for every menu: a menu folded
// away behind the overflow arrow is easily missed.
void KeepMinimumSize(QMainWindow& window);

// A results list whose long lines wrap at its width instead of running off to the right (a
// calculation read in a narrow column).
void WrapLines(QListWidget* list);

}  // namespace trellis
