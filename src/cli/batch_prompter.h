#pragma once
// The batch tool's prompter: nobody is there to answer, so messages are kept for the output,
// questions are answered No and dialogs are cancelled.

#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace trellis::cli {

class BatchPrompter : public Prompter {
 public:
  void Message(const std::string& text, const std::string& = "") override {
    messages.push_back(text);
  }
  bool AskYesNo(const std::string&, const std::string& = "") override { return false; }
  SaveChoice AskSaveDiscardCancel(const std::string&, const std::string& = "") override {
    return SaveChoice::kCancel;
  }
  std::optional<std::string> Input(const std::string&, const std::string&,
                                   const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFileName(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFileName(const std::string&, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  void ShowHelp(const std::string&) override {}
  void SetBusy(bool) override {}

  std::vector<std::string> messages;
};

}  // namespace trellis::cli
