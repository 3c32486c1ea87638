#include "common/qt/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include "common/qt/help_viewer_dialog.h"
#include "common/qt/widget_helpers.h"

namespace trellis {

void QtPrompter::Message(const std::string& text, const std::string& title) {
  QMessageBox::information(owner_, title.empty() ? QStringLiteral("Trellis") : Q(title), Q(text));
}

bool QtPrompter::AskYesNo(const std::string& text, const std::string& title) {
  // No is the default: a Yes here may throw work away, so Enter must not give it.
  return QMessageBox::question(owner_, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

SaveChoice QtPrompter::AskSaveDiscardCancel(const std::string& text, const std::string& title) {
  auto answer = QMessageBox::question(
      owner_, title.empty() ? QStringLiteral("Trellis") : Q(title), Q(text),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return SaveChoice::kSave;
  if (answer == QMessageBox::Discard) return SaveChoice::kDiscard;
  return SaveChoice::kCancel;
}

std::optional<std::string> QtPrompter::Input(const std::string& prompt, const std::string& title,
                                             const std::string& default_text) {
  QInputDialog dialog(owner_);
  dialog.setWindowTitle(Q(title));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(Q(default_text));
  // A long prompt wraps at a readable width instead of making a dialog as wide as the screen.
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    label->setWordWrap(true);
    label->setMaximumWidth(label->fontMetrics().averageCharWidth() * 70);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

QString QtPrompter::QtFilter(const std::string& filter) {
  QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i].trimmed();
    QString pattern = parts[i + 1].trimmed();
    out << (name.contains('(') ? name : name + " (" + pattern + ")");
  }
  if (out.isEmpty()) return Q(filter);
  return out.join(";;");
}

std::optional<std::string> QtPrompter::OpenFileName(const std::string& title,
                                                    const std::string& filter) {
  QString f = QFileDialog::getOpenFileName(owner_, Q(title), QString(), QtFilter(filter));
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

std::optional<std::string> QtPrompter::SaveFileName(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& default_name) {
  QString f = QFileDialog::getSaveFileName(owner_, Q(title), Q(default_name), QtFilter(filter));
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

void QtPrompter::ShowHelp(const std::string& help_file) {
  auto* viewer = new HelpViewerDialog(owner_);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->Open(Q(help_file));
  viewer->show();
}

void QtPrompter::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace trellis
