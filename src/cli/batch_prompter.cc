#include "cli/batch_prompter.h"

#include <ostream>

namespace trellis::cli {

void BatchPrompter::Message(const std::string& text, const std::string&) {
  messages.push_back(text);
  if (err_ && echo_) *err_ << prefix << text << "\n";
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
  if (err_) *err_ << "trellis-cli: " << what << " needs a window; not asked.\n";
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
  if (err_)
    for (const std::string& m : messages) *err_ << m << "\n";
  messages.clear();
}

}  // namespace trellis::cli
