// The program entry. The command line is read first: --help, --version, an argument not
// understood and --describe are answered here, on the toolkit-free core alone, so that they
// need no display and load no library of the toolkit; everything else (the windows, --pick)
// is the toolkit part's (GuiMain.h).
#include "CommandLine.h"
#include "DescribeCommand.h"
#include "GuiMain.h"

int main(int argc, char** argv) {
  using namespace hueglass;
  const TCommandLine line = ReadCommandLine(argc, argv);
  switch (line.Command) {
    case TCommand::cmWindow:
    case TCommand::cmPick: return RunGui(argc, argv);
    case TCommand::cmDescribe: return RunDescribe(line.Color, line.JSON, line.Severity);
    case TCommand::cmHelp:
    case TCommand::cmVersion:
    case TCommand::cmRefused: break;
  }
  return AnswerCommandLine(line);
}
