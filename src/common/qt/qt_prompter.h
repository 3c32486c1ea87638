#pragma once
// Prompter on Qt's message boxes, input dialog and file dialogs.

#include <QPointer>
#include <QWidget>

#include "common/prompter.h"

namespace trellis {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void Message(const std::string& text, const std::string& title = "") override;
  bool AskYesNo(const std::string& text, const std::string& title = "") override;
  SaveChoice AskSaveDiscardCancel(const std::string& text, const std::string& title = "") override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& default_text) override;
  std::optional<std::string> OpenFileName(const std::string& title,
                                          const std::string& filter) override;
  std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                          const std::string& default_name) override;
  void ShowHelp(const std::string& help_file) override;
  void SetBusy(bool busy) override;

  // "Text File(*.TXT)|*.TXT|all(*.*)|*.*" -> "Text File(*.TXT);;all(*.*)" for Qt.
  static QString QtFilter(const std::string& filter);

 private:
  QPointer<QWidget> owner_;
};

}  // namespace trellis
