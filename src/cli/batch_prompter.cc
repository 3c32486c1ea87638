#include "cli/batch_prompter.h"

#include <ostream>

namespace trellis::cli {

void BatchPrompter::Message(const std::string& text, const std::string&) {
  messages_.push_back(text);
  if (echo_) err_ << text << "\n";
}

bool BatchPrompter::AskYesNo(const std::string& text, const std::string&) {
  Message(text);
  return kBatchYesNoAnswer;
}

SaveChoice BatchPrompter::AskSaveDiscardCancel(const std::string& text, const std::string&) {
  Message(text);
  return kBatchSaveChoice;
}

void BatchPrompter::Refuse(const std::string& what) {
  err_ << "trellis-cli: " << what << " needs a window; not asked.\n";
}

std::optional<std::string> BatchPrompter::Input(const std::string& prompt, const std::string&,
                                                const std::string&) {
  Refuse("\"" + prompt + "\"");
  return std::nullopt;
}

std::optional<std::string> BatchPrompter::OpenFileName(const std::string& title,
                                                       const std::string&) {
  Refuse("\"" + title + "\"");
  return std::nullopt;
}

std::optional<std::string> BatchPrompter::SaveFileName(const std::string& title, const std::string&,
                                                       const std::string&) {
  Refuse("\"" + title + "\"");
  return std::nullopt;
}

void BatchPrompter::Flush() {
  for (const std::string& m : messages_) err_ << m << "\n";
  messages_.clear();
}

}  // namespace trellis::cli
