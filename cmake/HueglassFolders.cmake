# Each source folder is a library of its own, and it sees the headers of only the folders
# it links. A folder's headers are exposed through a folder of links in the build tree
# (build/include/<target>/<folder> -> the source folder), never through the source root,
# so an include of a folder the target does not link fails to compile.

# The warnings every target of ours is built with.
add_library(hueglass_warnings INTERFACE)
target_compile_options(hueglass_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(HUEGLASS_WERROR)
  target_compile_options(hueglass_warnings INTERFACE -Werror)
endif()

# hueglass_expose(<target> <folder>...): the folders (relative to the source root) whose
# headers <target> and everything linking it may include as "<folder>/<file>.h".
function(hueglass_expose target)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PRIVATE hueglass_warnings)
  endif()
endfunction()
