// A file that could not be read, as loading hands it back, and the one place that turns a
// caught error into one.
#pragma once

#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace hueglass {

struct TLoadError {
  std::string Path;
  std::string Message;   // names the path and the reason
  std::error_code Code;  // the reason, for the caller's own words; empty when unknown
};

// Inside a catch block: the error being handled, as a problem of `path`. A palette file's
// own error names its own path; a system error keeps its code; anything else its text.
TLoadError CaughtLoadError(const std::string& path);
// A system error met without an exception (a listing, a stat).
TLoadError LoadErrorOf(const std::string& path, const std::error_code& code);

// Runs `step` on the file `path`; what it throws is handed back in `errors`, and false
// returned, instead. True when `step` ran through (or the value it returned).
template <class TStep>
bool TryFileStep(const std::string& path, std::vector<TLoadError>& errors, TStep&& step) {
  try {
    if constexpr (std::is_same_v<decltype(step()), bool>) {
      return std::forward<TStep>(step)();
    } else {
      std::forward<TStep>(step)();
      return true;
    }
  } catch (...) {
    errors.push_back(CaughtLoadError(path));
    return false;
  }
}

}  // namespace hueglass
