# Linux: the toolkit part is build/hueglass-gui.so beside the executable (installed:
# PREFIX/lib/hueglass/, cmake/Install.cmake), loaded with dlopen only for the windows and
# --pick (GuiLoadLinux.cpp). Its static libraries' symbols stay inside it
# (--exclude-libs): the core it holds is its own copy, apart from the executable's, and the
# loader has fewer symbols to bind.
add_library(hueglass_gui MODULE ${hueglass_gui_sources})
set_target_properties(hueglass_gui PROPERTIES
  PREFIX "" OUTPUT_NAME hueglass-gui
  LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(hueglass_gui PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined")
# The loader looks up every symbol the toolkit's own libraries bind in this library's search
# order, which starts with its list of needed libraries: Qt Core first (most of those
# symbols are Core's), Gui and Widgets next, instead of the link line's Widgets first and
# Core last. 0.6 M instructions less before the first paint (bench/startup_instructions.sh).
target_link_options(hueglass_gui PRIVATE "LINKER:--push-state,--no-as-needed"
  "$<TARGET_FILE:Qt6::Core>" "$<TARGET_FILE:Qt6::Gui>" "$<TARGET_FILE:Qt6::Widgets>"
  "LINKER:--pop-state")
target_sources(hueglass PRIVATE GuiLoadLinux.cpp)
target_compile_definitions(hueglass PRIVATE
  HUEGLASS_GUI_LIBRARY="$<TARGET_FILE_NAME:hueglass_gui>")
target_link_libraries(hueglass PRIVATE ${CMAKE_DL_LIBS})
# A copy of the build's executable in a folder of its own (as the tests make) finds the
# build's toolkit part through its run path; `cmake --install` removes the run path.
set_target_properties(hueglass PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}")
