#pragma once
// The batch tool's prompter: nobody is there to answer, so messages are kept for the output (and,
// when a stream is given, written to it at once after `prefix`, which names what they are about),
// questions are answered No and dialogs are cancelled.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace trellis::cli {

class BatchPrompter : public Prompter {
 public:
  BatchPrompter() = default;
  explicit BatchPrompter(std::ostream& err) : err_(&err) {}

  void Message(const std::string& text, const std::string& = "") override {
    messages.push_back(text);
    if (err_) *err_ << prefix << text << "\n";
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
  std::string prefix;

 private:
  std::ostream* err_ = nullptr;
};

}  // namespace trellis::cli
