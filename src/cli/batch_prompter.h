#pragma once
// The batch tool's prompter: nobody is there to answer. Messages go to stderr (after `prefix`,
// which names what they are about), each Yes/No question gets the answer the command documents,
// and input boxes and file dialogs are refused.

#include <ostream>
#include <string>

#include "common/prompter.h"

namespace trellis::cli {

class BatchPrompter : public Prompter {
 public:
  explicit BatchPrompter(std::ostream& err, bool answer_yes = false)
      : err_(err), answer_yes_(answer_yes) {}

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
  void SetBusy(bool) override {}

  std::string prefix;
  int messages_shown = 0;

 private:
  std::ostream& err_;
  bool answer_yes_;
};

}  // namespace trellis::cli
