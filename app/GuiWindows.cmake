# Windows: the toolkit part is linked into the executable, a window program (no console of
# its own) with its icon and version resource.
add_library(hueglass_gui STATIC ${hueglass_gui_sources})
target_sources(hueglass PRIVATE GuiLoadWindows.cpp
                                "${PROJECT_SOURCE_DIR}/packaging/windows/Hueglass.rc")
target_link_libraries(hueglass PRIVATE hueglass_gui)
set_target_properties(hueglass PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Hueglass)
