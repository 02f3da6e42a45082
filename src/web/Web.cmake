# The browser game: crossword.js and crossword.wasm (the packaged files are made by
# scripts/build-web, beside them). Included from the top CMakeLists.txt in the Emscripten build.
add_executable(crossword ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(crossword PRIVATE game platform)
target_link_options(crossword PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=1MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The page starts the game when the packaged files and the saved data are in.
  -sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','UTF8ToString','addRunDependency','removeRunDependency']
  -sEXPORTED_FUNCTIONS=['_main','_crossword_page_visibility','_crossword_page_leave','_crossword_script','_crossword_script_error','_malloc','_free']
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  --js-library ${CMAKE_CURRENT_LIST_DIR}/web.js
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js)
set_property(TARGET crossword APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/web.js ${CMAKE_CURRENT_LIST_DIR}/pre.js)

# The unit tests that make sense in WebAssembly, built for node (scripts/test-web-unit):
# the host's files through NODERAWFS, ICU's trimmed data loaded by their own main().
option(CROSSWORD_WEB_UNIT_TESTS "Build the unit tests for node" OFF)
if(CROSSWORD_WEB_UNIT_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Of io, the JSON, resource and text-service tests run; its store and log tests stay out:
  # they need the WAL files, a forked child killed with -9, stderr capture and file
  # permissions, and SQLite cannot lock files on node's raw file system (the browser keeps the
  # store in its own memory file system, tested in Chromium).
  # automation stays out: its tests start the game and the level tool as programs; content
  # checks the word banks with hunspell and previews tests the desktop preview tool.
  set(CROSSWORD_WEB_TEST_AREAS core game io levelgen levels menus render sdk side spine ui
    CACHE STRING "tests/unit folders built for node")
  set(web_tests_left_out io/PreferenceStoreTest.cpp io/PreferenceBatchTest.cpp io/ServicesTest.cpp)
  add_custom_target(web_unit_tests)
  foreach(area ${CROSSWORD_WEB_TEST_AREAS})
    file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/${area}/*.cpp)
    foreach(left_out ${web_tests_left_out})
      list(REMOVE_ITEM test_srcs ${CMAKE_SOURCE_DIR}/tests/unit/${left_out})
    endforeach()
    add_executable(test_${area} ${test_srcs} ${CMAKE_CURRENT_LIST_DIR}/test_main.cpp)
    target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(test_${area} PRIVATE game platform gtest gmock)
    target_compile_definitions(test_${area} PRIVATE
      CROSSWORD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      CROSSWORD_BINARY_DIR="${CMAKE_BINARY_DIR}"
      CROSSWORD_SHARED_FIXTURES="${CMAKE_SOURCE_DIR}/../shared/fixtures"
      CROSSWORD_ICU_DATA="${CROSSWORD_WEB_PREFIX}/share/icudt72l.dat")
    target_link_options(test_${area} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
      -sEXIT_RUNTIME=1 -sTOTAL_STACK=4MB)
    add_dependencies(web_unit_tests test_${area})
  endforeach()
endif()
