// The program entry. --describe runs here, on the toolkit-free core alone, so that it needs
// no display and loads no library of the toolkit; everything else (the windows, --pick) is
// the toolkit part's (GuiMain.h).
#include "DescribeCommand.h"
#include "GuiMain.h"

int main(int argc, char** argv) {
  if (hueglass::WantsDescribe(argc, argv)) return hueglass::RunDescribe(argc, argv);
  return hueglass::RunGui(argc, argv);
}
