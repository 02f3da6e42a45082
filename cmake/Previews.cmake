# The packaged level previews: crossword-previews renders every level list of resources/
# (<List>LevelData.bytes) into <generated resources>/Previews/<List>/<LevelName>.png, where
# the level library looks previews up. A list is rendered again when its level file, the tool
# (its code), its screen layout, the cell art or the fonts change; its folder is emptied first,
# so it holds exactly the levels of the list.
#
# By hand, the same for one list (from the top of the tree, with a build in build/):
#   build/bin/crossword-previews --list Classic --out build/resources/Previews/Classic
option(CROSSWORD_PREVIEWS "Render the level previews at build time" ON)

if(CROSSWORD_PREVIEWS AND TARGET crossword-previews)
  file(GLOB preview_lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*LevelData.bytes)
  file(GLOB preview_fonts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Fonts/*.ttf)
  set(preview_inputs
    ${CMAKE_SOURCE_DIR}/resources/Huds/PreviewTool.json
    ${CROSSWORD_GENERATED_RESOURCES}/Art/Cells/Idle.png
    ${preview_fonts})
  # The tool's own data folder (its debug log), kept out of the player's.
  set(preview_data ${CMAKE_BINARY_DIR}/previews-data)
  set(preview_stamps)
  foreach(level_file ${preview_lists})
    get_filename_component(file_name ${level_file} NAME)
    string(REGEX REPLACE "LevelData\\.bytes$" "" list_name ${file_name})
    if(list_name STREQUAL "")
      continue()
    endif()
    set(out ${CROSSWORD_GENERATED_RESOURCES}/Previews/${list_name})
    set(stamp ${CMAKE_BINARY_DIR}/previews-stamps/${list_name}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:crossword-previews> --quiet --list ${list_name} --out ${out} --data-dir ${preview_data}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS crossword-previews ${level_file} ${preview_inputs}
      COMMENT "Rendering the level previews of ${list_name}"
      VERBATIM)
    list(APPEND preview_stamps ${stamp})
  endforeach()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/previews-stamps)
  add_custom_target(crossword_previews ALL DEPENDS ${preview_stamps})

  # The packaged-previews test reads what this renders; the test targets are made after this
  # file runs, so the dependency is added once the top directory is done.
  function(crossword_previews_for_tests)
    if(TARGET test_previews)
      add_dependencies(test_previews crossword_previews)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL crossword_previews_for_tests)
endif()
