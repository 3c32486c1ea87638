#include "cli/batch_prompter.h"

namespace trellis::cli {

void BatchPrompter::Message(const std::string& text, const std::string&) {
  err_ << prefix << text << "\n";
  ++messages_shown;
}

bool BatchPrompter::AskYesNo(const std::string& text, const std::string&) {
  err_ << prefix << text << (answer_yes_ ? " (answered Yes)" : " (answered No)") << "\n";
  return answer_yes_;
}

SaveChoice BatchPrompter::AskSaveDiscardCancel(const std::string& text, const std::string&) {
  // The batch tool holds no work of its own that a question could save.
  err_ << prefix << text << " (answered Cancel)\n";
  return SaveChoice::kCancel;
}

std::optional<std::string> BatchPrompter::Input(const std::string& prompt, const std::string&,
                                                const std::string&) {
  err_ << prefix << prompt << " (no input in the batch tool)\n";
  return std::nullopt;
}

std::optional<std::string> BatchPrompter::OpenFileName(const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> BatchPrompter::SaveFileName(const std::string&, const std::string&,
                                                       const std::string&) {
  return std::nullopt;
}

void BatchPrompter::ShowHelp(const std::string&) {}

}  // namespace trellis::cli
