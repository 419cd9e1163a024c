// A file that could not be read, as loading hands it back.
#pragma once

#include <string>
#include <system_error>

namespace hueglass {

struct TLoadError {
  std::string Path;
  std::string Message;   // names the path and the reason
  std::error_code Code;  // the reason, for the caller's own words; empty when unknown
};

}  // namespace hueglass
