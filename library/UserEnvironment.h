// What the rules of where files live read from the system: the environment, the password
// entry and two questions about folders. Handed in, so that a test can give any of them
// without a window and without touching the real ones.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace hueglass {

struct TUserEnvironment {
  // The value of an environment variable as its bytes; nullopt when it is not set.
  std::function<std::optional<std::string>(const char* name)> Variable;
  // The home folder of this user's password entry; "" when there is none.
  std::function<std::string()> PasswordHome;
  // Whether `path` is a folder (symlinks followed).
  std::function<bool(const std::string& path)> IsFolder;
  // Whether this user may create files in the folder `path`.
  std::function<bool(const std::string& path)> IsWritable;
};

// The running process's: getenv, getpwuid_r, stat and access.
TUserEnvironment SystemEnvironment();

}  // namespace hueglass
