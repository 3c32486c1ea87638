#pragma once
// Test double of the prompter seam.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace trellis {

// A prompter for tests: records every message and answers from queues.
// Questions with no scripted answer get `default_yes`; inputs and file dialogs with none get
// nullopt (Cancel).
class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    std::string kind;  // "message", "question", "input", "open", "save", "help"
    std::string text;
    std::string title;
  };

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

  std::deque<bool> yes_no_answers;
  std::deque<SaveChoice> save_choices;  // with none scripted: kCancel
  std::deque<std::optional<std::string>> input_answers;
  std::deque<std::optional<std::string>> file_answers;  // for open and save dialogs alike
  bool default_yes = true;

  std::vector<Shown> shown;
  std::vector<std::string> messages;  // texts of Message() calls only, in order
  int busy_depth = 0;
  int busy_calls = 0;

  std::string LastMessage() const { return messages.empty() ? std::string() : messages.back(); }
  void Clear() {
    shown.clear();
    messages.clear();
  }
};

}  // namespace trellis
