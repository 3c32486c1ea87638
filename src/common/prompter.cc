#include "common/prompter.h"

#include <exception>

namespace trellis {

void RunGuarded(Prompter& prompter, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    prompter.Message(std::string("Unexpected error: ") + e.what());
  } catch (...) {
    prompter.Message("Unexpected error.");
  }
}

void MessageLog::Message(const std::string& text, const std::string& title) {
  messages_.push_back(text);
  if (next_) next_->Message(text, title);
}

bool MessageLog::AskYesNo(const std::string& text, const std::string& title) {
  return next_ ? next_->AskYesNo(text, title) : false;
}

SaveChoice MessageLog::AskSaveDiscardCancel(const std::string& text, const std::string& title) {
  return next_ ? next_->AskSaveDiscardCancel(text, title) : SaveChoice::kCancel;
}

std::optional<std::string> MessageLog::Input(const std::string& prompt, const std::string& title,
                                             const std::string& default_text) {
  if (!next_) return std::nullopt;
  return next_->Input(prompt, title, default_text);
}

std::optional<std::string> MessageLog::OpenFileName(const std::string& title,
                                                    const std::string& filter) {
  if (!next_) return std::nullopt;
  return next_->OpenFileName(title, filter);
}

std::optional<std::string> MessageLog::SaveFileName(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& default_name) {
  if (!next_) return std::nullopt;
  return next_->SaveFileName(title, filter, default_name);
}

void MessageLog::ShowHelp(const std::string& help_file) {
  if (next_) next_->ShowHelp(help_file);
}

void MessageLog::SetBusy(bool busy) {
  if (next_) next_->SetBusy(busy);
}

}  // namespace trellis
