#pragma once
// The batch tool's prompter: there is nobody to answer. Messages are kept (for a command that
// decides itself where they belong, such as into --json) and, when it is given a stream, also
// written there at once after `prefix`, which names what they are about; every Yes/No question is
// answered No and Save/Discard/Cancel with Cancel, so a batch run never deletes, replaces or
// discards anything a question guards; input boxes and file dialogs are cancelled, with a note on
// the stream.

#include <iosfwd>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace trellis::cli {

inline constexpr bool kBatchYesNoAnswer = false;
inline constexpr SaveChoice kBatchSaveChoice = SaveChoice::kCancel;

class BatchPrompter : public Prompter {
 public:
  // Keeps the messages only.
  BatchPrompter() = default;
  // Notes refused dialogs on `err`; with `echo` the messages are written there as they come.
  explicit BatchPrompter(std::ostream& err, bool echo = true) : err_(&err), echo_(echo) {}

  void Message(const std::string& text, const std::string& title = "") override;
  bool AskYesNo(const std::string& text, const std::string& title = "") override;
  SaveChoice AskSaveDiscardCancel(const std::string& text, const std::string& title = "") override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& default_text) override;
  std::optional<std::string> OpenFileName(const std::string& title,
                                          const std::string& filter) override;
  std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter,
                                          const std::string& default_name) override;
  void ShowHelp(const std::string&) override {}
  void SetBusy(bool) override {}

  // Writes the kept messages to the stream, one a line, and forgets them.
  void Flush();

  std::vector<std::string> messages;
  std::string prefix;

 private:
  void Refuse(const std::string& what);

  std::ostream* err_ = nullptr;
  bool echo_ = false;
};

}  // namespace trellis::cli
