// Standard output and error on Windows: UTF-8 bytes in order into a pipe, the same text in
// a console whatever its code page, and a reader that is gone reported, not ignored.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/StandardStreams.h"

namespace hueglass {
namespace {

// Both streams into one pipe for the time of a test.
class TPipedStreams {
 public:
  TPipedStreams() {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, FALSE};
    EXPECT_TRUE(::CreatePipe(&FRead, &FWrite, &sa, 1 << 16));
    FOut = ::GetStdHandle(STD_OUTPUT_HANDLE);
    FErr = ::GetStdHandle(STD_ERROR_HANDLE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, FWrite);
    ::SetStdHandle(STD_ERROR_HANDLE, FWrite);
  }
  ~TPipedStreams() {
    ::SetStdHandle(STD_OUTPUT_HANDLE, FOut);
    ::SetStdHandle(STD_ERROR_HANDLE, FErr);
    if (FRead) ::CloseHandle(FRead);
    ::CloseHandle(FWrite);
  }
  TPipedStreams(const TPipedStreams&) = delete;
  TPipedStreams& operator=(const TPipedStreams&) = delete;

  std::string Take() {
    std::string bytes;
    DWORD ready = 0;
    while (::PeekNamedPipe(FRead, nullptr, 0, nullptr, &ready, nullptr) && ready > 0) {
      std::string part(ready, '\0');
      DWORD got = 0;
      if (!::ReadFile(FRead, part.data(), ready, &got, nullptr)) break;
      bytes.append(part, 0, got);
    }
    return bytes;
  }
  void CloseReader() {
    ::CloseHandle(FRead);
    FRead = nullptr;
  }

 private:
  HANDLE FRead = nullptr, FWrite = nullptr, FOut = nullptr, FErr = nullptr;
};

TEST(StandardStreams, APipeGetsTheUtf8BytesOfBothStreamsInOrder) {
  TPipedStreams pipe;
  EXPECT_FALSE(
      WriteStandardOutput("Gr\xC3\xBCn \xCE\x94"
                          "E\n"));
  EXPECT_FALSE(WriteStandardError("hueglass: \xE8\x89\xB2\n"));
  EXPECT_FALSE(WriteStandardOutput("Wei\xC3\x9F\n"));
  EXPECT_EQ(pipe.Take(),
            "Gr\xC3\xBCn \xCE\x94"
            "E\nhueglass: \xE8\x89\xB2\nWei\xC3\x9F\n");

  // A reader that went away (a pager quit, "| head"): said, so that the caller can say so.
  pipe.CloseReader();
  const std::error_code problem = WriteStandardOutput("more\n");
  EXPECT_EQ(problem, std::errc::broken_pipe) << problem.message();
}

// A screen buffer of the test's own, its console set to a code page that has neither "Δ"
// nor "€": the text reaches its cells as written, through the console's wide calls.
TEST(StandardStreams, AConsoleShowsTheTextWhateverItsCodePage) {
  if (::GetConsoleWindow() == nullptr && !::AllocConsole()) GTEST_SKIP() << "no console here";
  const HANDLE buffer =
      ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // wine gives a console its cells only on a terminal (the test runs under script(1)).
  if (buffer == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(buffer, &info))
    GTEST_SKIP() << "the console here has no screen buffer";
  const UINT codePage = ::GetConsoleOutputCP();
  ::SetConsoleOutputCP(437);
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  ::SetStdHandle(STD_OUTPUT_HANDLE, buffer);
  const std::error_code problem = WriteStandardOutput(
      "Gr\xC3\xBCn \xCE\x94"
      "E 5 \xE2\x82\xAC");
  ::SetStdHandle(STD_OUTPUT_HANDLE, out);
  ::SetConsoleOutputCP(codePage);
  EXPECT_FALSE(problem) << problem.message();
  const std::wstring want = L"Gr\u00FCn \u0394E 5 \u20AC";
  std::wstring cells(want.size(), L'\0');
  DWORD read = 0;
  EXPECT_TRUE(::ReadConsoleOutputCharacterW(buffer, cells.data(), static_cast<DWORD>(cells.size()),
                                            COORD{0, 0}, &read));
  cells.resize(read);
  EXPECT_TRUE(cells == want) << "the console shows other characters";
  ::CloseHandle(buffer);
}

}  // namespace
}  // namespace hueglass
