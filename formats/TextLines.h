// The lines of a text palette in memory (LF, CRLF or CR ends; a UTF-8 byte-order mark
// dropped), for the line-based formats.
#pragma once

#include <cstddef>
#include <string_view>

namespace hueglass {

class TTextLines {
 public:
  explicit TTextLines(std::string_view text) : FText(text) {
    if (FText.starts_with("\xEF\xBB\xBF")) FText.remove_prefix(3);
  }
  // The next line without its end; false at the end of the text. `ended` says whether a
  // line end followed it (a head of a file may cut its last line).
  bool Next(std::string_view& line, bool* ended = nullptr) {
    if (FPos >= FText.size()) return false;
    std::size_t end = FText.find_first_of("\r\n", FPos);
    if (ended) *ended = end != std::string_view::npos;
    if (end == std::string_view::npos) end = FText.size();
    line = FText.substr(FPos, end - FPos);
    FPos = end;
    if (FPos < FText.size() && FText[FPos] == '\r') ++FPos;
    if (FPos < FText.size() && FText[FPos] == '\n' && (FPos == end || FText[FPos - 1] == '\r'))
      ++FPos;
    ++FNumber;
    return true;
  }
  // The number of the line Next gave last, from 1.
  std::size_t Number() const { return FNumber; }

 private:
  std::string_view FText;
  std::size_t FPos = 0;
  std::size_t FNumber = 0;
};

}  // namespace hueglass
