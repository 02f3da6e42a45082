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
