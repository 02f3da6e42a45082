# What `cmake --install` lays out, and the Debian package CPack makes of it (scripts/package).
#
#   <prefix>/bin/crossword, crossword-levels, crossword-previews
#   <prefix>/share/crossword/          every packaged resource: the source tree's resources/ and
#                                      what the build renders (art, previews) merged in one folder
#   <prefix>/share/applications/       the desktop entry
#   <prefix>/share/icons/hicolor/      the icon, SVG and PNG sizes
#   <prefix>/share/metainfo/           AppStream metainfo
#   <prefix>/share/man/man1, man6      manual pages
#
# The installed game finds share/crossword beside its bin/ folder, so the tree can be moved.
include(GNUInstallDirs)

set(CROSSWORD_APP_ID ru.krossvordy.Crossword)
set(CROSSWORD_VERSION 1.0.0)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS crossword crossword-levels crossword-previews RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crossword
  PATTERN CMakeLists.txt EXCLUDE)
# The generated root is also the build folder of resources/CMakeLists.txt: only its products go.
install(DIRECTORY ${CROSSWORD_GENERATED_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crossword
  PATTERN CMakeFiles EXCLUDE
  PATTERN *.cmake EXCLUDE
  PATTERN Makefile EXCLUDE)

install(FILES ${packaging}/${CROSSWORD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${CROSSWORD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${CROSSWORD_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# PNG sizes of the icon, rendered from the SVG at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${CROSSWORD_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png}
            ${packaging}/${CROSSWORD_APP_ID}.svg
    DEPENDS ${packaging}/${CROSSWORD_APP_ID}.svg
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(crossword_icons ALL DEPENDS ${icon_pngs})

install(FILES ${packaging}/man/crossword.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/man/crossword-levels.1 ${packaging}/man/crossword-previews.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. Its dependencies are computed by dpkg-shlibdeps from the libraries the
# programs link, not written here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crossword)
set(CPACK_PACKAGE_VERSION ${CROSSWORD_VERSION})
set(CPACK_PACKAGE_VENDOR "Krossvordy team")
set(CPACK_PACKAGE_CONTACT "Krossvordy team <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian crossword puzzles")
set(CPACK_PACKAGE_DESCRIPTION "A single-player crossword game in Russian: classic, figured and
thematic crosswords, an on-screen keyboard, hints, and progress kept between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.com/crossword/)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
