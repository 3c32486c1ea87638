#pragma once
// The one way every command, file, print, check and run step says how it went.
//
// An Outcome is Ok, Failed or Cancelled. Failed always carries the text the user reads (a message
// box in the windows, stderr in the batch tool); Ok and Cancelled carry none. Cancelled means the
// user backed out of a dialog: nothing changed and there is nothing to say. A default-constructed
// Outcome is Ok, so a step that cannot fail simply returns {}.

#include <string>
#include <utility>

namespace trellis {

class [[nodiscard]] Outcome {
 public:
  enum class State { kOk, kFailed, kCancelled };

  Outcome() = default;
  static Outcome Ok() { return Outcome(); }
  static Outcome Failed(std::string message) {
    return Outcome(State::kFailed, std::move(message));
  }
  static Outcome Cancelled() { return Outcome(State::kCancelled, {}); }

  bool ok() const { return state_ == State::kOk; }
  bool failed() const { return state_ == State::kFailed; }
  bool cancelled() const { return state_ == State::kCancelled; }
  State state() const { return state_; }
  // What the user reads; empty unless failed().
  const std::string& message() const { return message_; }

 private:
  Outcome(State state, std::string message) : state_(state), message_(std::move(message)) {}

  State state_ = State::kOk;
  std::string message_;
};

}  // namespace trellis
