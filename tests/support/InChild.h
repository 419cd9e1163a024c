// Runs part of a test in a child process: for limits and users that must not touch the
// test program itself (a file size limit, another user's rights).
#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace hueglass::test {

// The unprivileged user a test runs as when the suite runs as root.
inline constexpr uid_t kOtherUser = 65534;

// Runs `body` in a forked child, as kOtherUser when `asOtherUser` and we are root; its
// failed expectations (printed by the child) fail the test.
inline void RunInChild(const std::function<void()>& body, bool asOtherUser = false) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (asOtherUser && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0))
      ::_exit(3);
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child's expectations failed (see above); status " << status;
}

}  // namespace hueglass::test
