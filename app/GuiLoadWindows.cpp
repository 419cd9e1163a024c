// Where the toolkit part is linked into the executable (Windows): a direct call.
#include "GuiMain.h"

namespace hueglass {

int RunGui(int argc, char** argv) { return HueglassGuiMain(argc, argv); }

}  // namespace hueglass
