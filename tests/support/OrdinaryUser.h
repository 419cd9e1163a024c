// Permission bits do not stop root, and CI runs the tests as root: a test about a file the
// user may not read or a folder the user may not write runs that part as an ordinary user.
// TOrdinaryUser switches the effective user and group to 65534 for the rest of its scope
// (and back at its end), after handing the given paths over to that user; file access is
// checked against the effective ids, so the code under test meets the bits as a user's
// program would. Not run as root, it changes nothing.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <vector>

namespace hueglass::test {

class TOrdinaryUser {
 public:
  static constexpr uid_t UserId = 65534;
  static constexpr gid_t GroupId = 65534;

  explicit TOrdinaryUser(std::initializer_list<std::filesystem::path> handOver = {}) {
    if (::geteuid() != 0) return;
    for (const std::filesystem::path& path : handOver) HandOver(path);
    FGroups.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
    if (::getgroups(static_cast<int>(FGroups.size()), FGroups.data()) < 0) Fail("getgroups");
    FGroupId = ::getegid();
    if (::setgroups(0, nullptr) != 0) Fail("setgroups");
    if (::setegid(GroupId) != 0) Fail("setegid");
    if (::seteuid(UserId) != 0) Fail("seteuid");
    FSwitched = true;
  }
  ~TOrdinaryUser() { Restore(); }
  TOrdinaryUser(const TOrdinaryUser&) = delete;
  TOrdinaryUser& operator=(const TOrdinaryUser&) = delete;

  // Back to root before the end of the scope.
  void Restore() {
    if (!FSwitched) return;
    FSwitched = false;
    // The saved user id is still root's, so these cannot fail; a failure would leave every
    // later test as the other user, so it ends the program.
    if (::seteuid(0) != 0 || ::setegid(FGroupId) != 0 ||
        ::setgroups(FGroups.size(), FGroups.data()) != 0)
      std::terminate();
  }

 private:
  static void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
  }
  static void HandOver(const std::filesystem::path& path) {
    if (::lchown(path.c_str(), UserId, GroupId) != 0) Fail("lchown");
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
      if (::lchown(entry.path().c_str(), UserId, GroupId) != 0) Fail("lchown");
  }

  bool FSwitched = false;
  gid_t FGroupId = 0;
  std::vector<gid_t> FGroups;
};

}  // namespace hueglass::test
