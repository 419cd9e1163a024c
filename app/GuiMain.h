// The part of the program that needs the toolkit: the windows (what the program does
// unless told otherwise) and --pick. main() runs --describe itself and hands the rest to
// RunGui, which loads this part on Linux (GuiLoadLinux.cpp: a library of its own, so
// that --describe loads no library of the toolkit) and calls it directly elsewhere
// (GuiLoadWindows.cpp). The build picks one of the two files.
#pragma once

namespace hueglass {

// Runs the toolkit part, loading it first where it is a library of its own; its exit
// status, or 1 with one line on standard error when it cannot be loaded.
int RunGui(int argc, char** argv);

}  // namespace hueglass

// The toolkit part's entry (GuiMain.cpp), found by this name in its library.
extern "C" int HueglassGuiMain(int argc, char** argv);
inline constexpr const char* kGuiEntryName = "HueglassGuiMain";
