# Windows: the toolkit part is linked into the executable, a window program (no console of
# its own) with its icon, manifest and version resource. Beside it, hueglass.com is the
# same program as a console program: a console finds "hueglass" as the .com first (PATHEXT),
# so --describe and --pick write to that console and to pipes in order; asked for the
# window, it starts Hueglass.exe and returns.
add_library(hueglass_gui STATIC ${hueglass_gui_sources})
target_sources(hueglass PRIVATE GuiLoadWindows.cpp
                                "${PROJECT_SOURCE_DIR}/packaging/windows/Hueglass.rc")
target_link_libraries(hueglass PRIVATE hueglass_gui)
set_target_properties(hueglass PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Hueglass)
string(REPLACE "." "," hueglass_version_rc "${PROJECT_VERSION}.0")
target_compile_definitions(hueglass PRIVATE
  $<$<COMPILE_LANGUAGE:RC>:HUEGLASS_VERSION_RC=${hueglass_version_rc}>)

# At the end of app/: the console program takes every source, library and definition the
# window program has by then.
function(hueglass_add_console_program)
  get_target_property(sources hueglass SOURCES)
  get_target_property(libraries hueglass LINK_LIBRARIES)
  get_target_property(definitions hueglass COMPILE_DEFINITIONS)
  add_executable(hueglass_console ${sources})
  target_link_libraries(hueglass_console PRIVATE ${libraries})
  target_compile_definitions(hueglass_console PRIVATE ${definitions} HUEGLASS_CONSOLE_PROGRAM
    $<$<COMPILE_LANGUAGE:RC>:HUEGLASS_FILE_NAME="hueglass.com">)
  set_target_properties(hueglass_console PROPERTIES OUTPUT_NAME hueglass SUFFIX .com
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  target_compile_definitions(hueglass PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:HUEGLASS_FILE_NAME="Hueglass.exe">)
  add_dependencies(hueglass_console hueglass)
endfunction()
cmake_language(DEFER CALL hueglass_add_console_program)
