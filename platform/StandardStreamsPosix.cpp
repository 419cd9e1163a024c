// Standard output and error through stdio, flushed at once, so that the order of the two
// holds also in a pipe.
#include <cerrno>
#include <cstdio>

#include "platform/StandardStreams.h"

namespace hueglass {

namespace {

std::error_code Write(std::FILE* stream, std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  if (std::fflush(stream) == 0 && written) return {};
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace

std::error_code WriteStandardOutput(std::string_view utf8) { return Write(stdout, utf8); }
std::error_code WriteStandardError(std::string_view utf8) { return Write(stderr, utf8); }

}  // namespace hueglass
