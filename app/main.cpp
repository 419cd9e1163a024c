// The program entry. The command line is read first: --help, --version, an argument not
// understood, --describe, --convert and --palettes are answered here, on the toolkit-free core
// alone, so that they need no display and load no library of the toolkit; everything else (the
// windows, --pick) is the toolkit part's (GuiMain.h).
#include "CommandLine.h"
#include "DescribeCommand.h"
#include "PaletteCommands.h"
#include "GuiMain.h"
#include "platform/ProcessNative.h"

int main(int argc, char** argv) {
  using namespace hueglass;
  GuardStandardStreams();
  TProgramArguments arguments(argc, argv);  // UTF-8 on every system
  const TCommandLine line = ReadCommandLine(arguments.Count(), arguments.Values());
  switch (line.Command) {
    case TCommand::cmWindow:
    case TCommand::cmPick: return RunGui(arguments.Count(), arguments.Values());
    case TCommand::cmDescribe: return RunDescribe(line.Color, line.JSON, line.Severity);
    case TCommand::cmConvert: return RunConvert(line.ConvertIn, line.ConvertOut);
    case TCommand::cmPalettes: return RunPalettes(line.JSON);
    case TCommand::cmHelp:
    case TCommand::cmVersion:
    case TCommand::cmRefused: break;
  }
  return AnswerCommandLine(line);
}
