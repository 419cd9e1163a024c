// A directory of the test's own under the system's temporary directory, removed again at
// the end, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "color/PathText.h"

namespace hueglass::test {

class TTempDir {
 public:
  // A fresh name of our own, made by create_directory, so that no other test has it.
  TTempDir() {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path path =
          temp / ("hueglass-test-" + std::to_string(random()) + std::to_string(attempt));
      std::error_code ec;
      if (std::filesystem::create_directory(path, ec)) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
        FPath = path;
        return;
      }
      if (ec) throw std::system_error(ec, "cannot make a temporary directory");
    }
    throw std::runtime_error("no free temporary directory name");
  }
  ~TTempDir() {
    std::error_code ec;
    // A test may have taken the write bit away to provoke a failure.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(FPath, ec);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The directory with a trailing "/", as an executable directory is given.
  std::string Dir() const { return TextOf(FPath) + "/"; }
  std::string operator/(const std::string& name) const { return TextOf(FPath / PathOf(name)); }

 private:
  std::filesystem::path FPath;
};

// Writes `text` to `path`, creating the folders above it.
inline void WriteFile(const std::string& path, const std::string& text) {
  const auto parent = PathOf(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace hueglass::test
