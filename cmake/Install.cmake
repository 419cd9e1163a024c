# `cmake --install build --prefix P` lays out the tree a Linux desktop expects, and CPack
# makes the Debian package of it (scripts/package). The program finds its palettes and
# catalogs in ../share relative to P/bin, so the folders below are fixed, not GNUInstallDirs.
set(HUEGLASS_APP_ID "org.hueglass.Hueglass")
set(HUEGLASS_HOMEPAGE "https://hueglass.org" CACHE STRING
    "The project's web site, named by the package and the software catalog")
set(HUEGLASS_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX identifier of the program's license, for the package and the software catalog")
set(HUEGLASS_LICENSE_TEXT "No license has been chosen for Hueglass yet: all rights reserved."
    CACHE STRING "The license's text (or where it is found) for the package's copyright file")
set(HUEGLASS_MAINTAINER "Hueglass developers <hueglass@example.org>" CACHE STRING
    "The package's maintainer")

set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(generated "${CMAKE_BINARY_DIR}/packaging")

install(TARGETS hueglass RUNTIME DESTINATION bin)
# The toolkit part, which bin/hueglass loads for its windows (app/GuiLinux.cmake).
install(TARGETS hueglass_gui LIBRARY DESTINATION lib/hueglass)

file(GLOB shipped_palettes CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/palettes/*.gpl")
install(FILES ${shipped_palettes} DESTINATION share/hueglass/palettes)

# The catalogs the build compiles into build/locale/ (po/CMakeLists.txt).
file(GLOB po_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/po/*.po")
foreach(po IN LISTS po_files)
  get_filename_component(lang "${po}" NAME_WE)
  install(FILES "${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES/hueglass.mo"
          DESTINATION "share/locale/${lang}/LC_MESSAGES")
endforeach()

install(FILES "${packaging}/${HUEGLASS_APP_ID}.desktop" DESTINATION share/applications)
configure_file("${packaging}/${HUEGLASS_APP_ID}.metainfo.xml.in"
               "${generated}/${HUEGLASS_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${generated}/${HUEGLASS_APP_ID}.metainfo.xml" DESTINATION share/metainfo)

foreach(size 16 32 48 256)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/hueglass-${size}.png"
          DESTINATION "share/icons/hicolor/${size}x${size}/apps"
          RENAME "${HUEGLASS_APP_ID}.png")
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/hueglass.svg"
        DESTINATION share/icons/hicolor/scalable/apps RENAME "${HUEGLASS_APP_ID}.svg")

# The manual page and the changelog compressed as Debian wants them (gzip -9n: no name, no
# time stamp, so the package is the same at every build).
find_program(HUEGLASS_GZIP gzip REQUIRED)
configure_file("${packaging}/copyright.in" "${generated}/copyright" @ONLY)
add_custom_command(
  OUTPUT "${generated}/hueglass.1.gz" "${generated}/changelog.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${generated}"
  COMMAND ${HUEGLASS_GZIP} -9nc "${packaging}/hueglass.1" > "${generated}/hueglass.1.gz"
  COMMAND ${HUEGLASS_GZIP} -9nc "${packaging}/changelog" > "${generated}/changelog.gz"
  DEPENDS "${packaging}/hueglass.1" "${packaging}/changelog"
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(hueglass_packaging_files ALL
  DEPENDS "${generated}/hueglass.1.gz" "${generated}/changelog.gz")
install(FILES "${generated}/hueglass.1.gz" DESTINATION share/man/man1)
install(FILES "${generated}/copyright" "${generated}/changelog.gz" DESTINATION share/doc/hueglass)

# The Debian package: build/hueglass_<version>_amd64.deb, its library dependencies
# computed from the executable (dpkg-shlibdeps). Qt's platform plug-ins are loaded at run
# time, so no library names them: they are listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hueglass)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Hueglass developers")
set(CPACK_PACKAGE_CONTACT "${HUEGLASS_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-desktop-portal, gimp-data, inkscape")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HUEGLASS_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "color tool for GIMP palettes and screen colors")
# CPack puts the summary first and indents these lines; an empty line parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Hueglass shows the named colors of GIMP palette files as a grid of swatches,
keeps a personal Favourites palette and takes the color of any pixel under the
mouse pointer. For the current color it shows hue, saturation and value, red,
green and blue, the HTML hex form, the CSS form and the color's name.

The palettes of GIMP and Inkscape found on the computer are listed beside the
program's own.")
include(CPack)
