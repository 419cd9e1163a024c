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
target_sources(hueglass PRIVATE GuiLoadLinux.cpp)
target_compile_definitions(hueglass PRIVATE
  HUEGLASS_GUI_LIBRARY="$<TARGET_FILE_NAME:hueglass_gui>")
target_link_libraries(hueglass PRIVATE ${CMAKE_DL_LIBS})
# A copy of the build's executable in a folder of its own (as the tests make) finds the
# build's toolkit part through its run path; `cmake --install` removes the run path.
set_target_properties(hueglass PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}")
