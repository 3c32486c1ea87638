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

}  // namespace trellis
