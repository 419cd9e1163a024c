// What the command line asks for, read before anything else starts: --help, --version and a
// command line that is not understood are answered here, without the toolkit or a display.
#pragma once

#include <string>
#include <string_view>

namespace hueglass {

enum class TCommand {
  cmWindow,
  cmPick,
  cmDescribe,
  cmConvert,
  cmPalettes,
  cmHelp,
  cmVersion,
  cmRefused
};

struct TCommandLine {
  TCommand Command = TCommand::cmWindow;
  // --describe's.
  std::string_view Color;
  bool HaveColor = false;
  bool JSON = false;  // --describe's and --palettes'
  // --convert's: the file read and the file written.
  std::string_view ConvertIn, ConvertOut;
  bool HaveSeverity = false;
  double Severity = 1;  // --describe's, of the color-vision deficiencies, 0 ... 1
  // When refused: the message id of the complaint and the argument it names ("%1").
  const char* Complaint = nullptr;
  std::string_view Argument;
};

// Reads the arguments; the options the toolkit takes itself (-platform, -style, -display,
// ...) are known and left to it.
TCommandLine ReadCommandLine(int argc, const char* const* argv);

// Answers --help, --version and a refused command line: the text on standard output (help,
// version) or standard error (a complaint, then the usage), and the exit status: 0, or 2.
int AnswerCommandLine(const TCommandLine& line);

}  // namespace hueglass
