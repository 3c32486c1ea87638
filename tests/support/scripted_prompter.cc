#include "support/scripted_prompter.h"

namespace trellis {

void ScriptedPrompter::Message(const std::string& text, const std::string& title) {
  shown.push_back({"message", text, title});
  messages.push_back(text);
}

bool ScriptedPrompter::AskYesNo(const std::string& text, const std::string& title) {
  shown.push_back({"question", text, title});
  if (yes_no_answers.empty()) return default_yes;
  bool a = yes_no_answers.front();
  yes_no_answers.pop_front();
  return a;
}

SaveChoice ScriptedPrompter::AskSaveDiscardCancel(const std::string& text, const std::string& title) {
  shown.push_back({"save-question", text, title});
  if (save_choices.empty()) return SaveChoice::kCancel;
  SaveChoice a = save_choices.front();
  save_choices.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompter::Input(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& default_text) {
  shown.push_back({"input", prompt + "|" + default_text, title});
  if (input_answers.empty()) return std::nullopt;
  auto a = input_answers.front();
  input_answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompter::OpenFileName(const std::string& title,
                                                          const std::string& filter) {
  shown.push_back({"open", filter, title});
  if (file_answers.empty()) return std::nullopt;
  auto a = file_answers.front();
  file_answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedPrompter::SaveFileName(const std::string& title,
                                                          const std::string& filter,
                                                          const std::string& default_name) {
  shown.push_back({"save", filter + "|" + default_name, title});
  if (file_answers.empty()) return std::nullopt;
  auto a = file_answers.front();
  file_answers.pop_front();
  return a;
}

void ScriptedPrompter::ShowHelp(const std::string& help_file) {
  shown.push_back({"help", help_file, ""});
}

void ScriptedPrompter::SetBusy(bool busy) {
  busy_depth += busy ? 1 : -1;
  if (busy) ++busy_calls;
}

}  // namespace trellis
