# The Windows cross build has no Debian packages of pugixml and minizip for its target: it
# compiles both from Debian's own sources, whose folders scripts/test-windows-core hands in.
# zlib is Debian's libz-mingw-w64-dev.
set(HUEGLASS_PUGIXML_SOURCE "" CACHE PATH "Debian's pugixml source folder (Windows build)")
set(HUEGLASS_MINIZIP_SOURCE "" CACHE PATH "Debian's minizip source folder (Windows build)")
if(NOT EXISTS "${HUEGLASS_PUGIXML_SOURCE}/src/pugixml.cpp" OR
   NOT EXISTS "${HUEGLASS_MINIZIP_SOURCE}/unzip.c")
  message(FATAL_ERROR "the Windows build needs HUEGLASS_PUGIXML_SOURCE and HUEGLASS_MINIZIP_SOURCE")
endif()
# Static, as the test programs are linked: no zlib1.dll to find under wine.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
add_library(hueglass_pugixml STATIC "${HUEGLASS_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(hueglass_pugixml SYSTEM PUBLIC "${HUEGLASS_PUGIXML_SOURCE}/src")
add_library(hueglass_minizip STATIC "${HUEGLASS_MINIZIP_SOURCE}/unzip.c"
                                    "${HUEGLASS_MINIZIP_SOURCE}/ioapi.c")
# Third-party code: its own warnings are not ours to fix.
target_compile_options(hueglass_minizip PRIVATE -w)
set_source_files_properties("${HUEGLASS_PUGIXML_SOURCE}/src/pugixml.cpp" PROPERTIES
                            COMPILE_OPTIONS -w)
# Included as <minizip/unzip.h>, as Debian installs it.
set(minizip_include "${PROJECT_BINARY_DIR}/include/minizip-src")
file(MAKE_DIRECTORY "${minizip_include}")
if(NOT EXISTS "${minizip_include}/minizip")
  file(CREATE_LINK "${HUEGLASS_MINIZIP_SOURCE}" "${minizip_include}/minizip" SYMBOLIC)
endif()
target_include_directories(hueglass_minizip SYSTEM PUBLIC "${minizip_include}"
                                                          "${HUEGLASS_MINIZIP_SOURCE}")
target_compile_definitions(hueglass_minizip PRIVATE NOCRYPT NOUNCRYPT)
target_link_libraries(hueglass_minizip PUBLIC ZLIB::ZLIB)
target_link_libraries(hueglass_formats PRIVATE hueglass_pugixml hueglass_minizip)
# nlohmann-json is headers only: Debian's, seen through a folder that holds nothing else.
set(nlohmann_include "${PROJECT_BINARY_DIR}/include/nlohmann-src")
file(MAKE_DIRECTORY "${nlohmann_include}")
if(NOT EXISTS "${nlohmann_include}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${nlohmann_include}/nlohmann" SYMBOLIC)
endif()
add_library(hueglass_nlohmann_json INTERFACE)
target_include_directories(hueglass_nlohmann_json SYSTEM INTERFACE "${nlohmann_include}")
add_library(nlohmann_json::nlohmann_json ALIAS hueglass_nlohmann_json)
target_link_libraries(hueglass_formats PRIVATE nlohmann_json::nlohmann_json)
