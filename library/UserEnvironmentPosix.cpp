/*
 * Fills TUserEnvironment with the running process's real answers: environment variables through
 * getenv, the home folder from the effective user's password entry, and folder checks through stat
 * and access.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "library/UserEnvironment.h"

namespace hueglass {

namespace {

std::string PasswordHomeOfThisUser() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // When sysconf gives no suggested size (-1), 16384 bytes are tried first. The loop below doubles
  // the buffer on ERANGE until it reaches 1 MiB.
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  struct passwd entry {};
  struct passwd* found = nullptr;
  // ERANGE: an entry larger than the size the system suggests.
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  // found stays null when no entry exists for the effective uid, or when the lookup fails with
  // another error or still lacks room. Each of these yields "".
  if (found == nullptr || entry.pw_dir == nullptr) return {};
  return entry.pw_dir;
}

}  // namespace

TUserEnvironment SystemEnvironment() {
  TUserEnvironment env;
  env.Variable = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  env.PasswordHome = PasswordHomeOfThisUser;
  env.IsFolder = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  env.IsWritable = [](const std::string& path) { return ::access(path.c_str(), W_OK) == 0; };
  return env;
}

}  // namespace hueglass
