#include "platform/ExitAction.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace hueglass {

namespace {

// The process's exit is a service of the platform: one slot, as atexit has no argument.
std::function<void()>& Slot() {
  static std::function<void()> action;
  return action;
}

void RunExitAction() {
  std::function<void()> action = std::exchange(Slot(), nullptr);
  if (!action) return;
  try {
    action();
  } catch (...) {
  }
}

}  // namespace

void SetExitAction(std::function<void()> action) {
  static std::once_flag registered;
  // Registered after the slot exists, so the slot outlives the handler.
  Slot() = std::move(action);
  std::call_once(registered, [] { std::atexit(RunExitAction); });
}

}  // namespace hueglass
