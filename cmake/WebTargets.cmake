# The libraries of the browser build, as the same target names the desktop build gets from
# pkg-config and CMake's find modules, pointing into the prefix that scripts/web-deps built.
set(CROSSWORD_WEB_PREFIX "$ENV{CROSSWORD_WEB_PREFIX}" CACHE PATH "prefix/ of the scripts/web-deps cache folder")
if(NOT EXISTS "${CROSSWORD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries at '${CROSSWORD_WEB_PREFIX}': build them with scripts/web-deps "
    "(scripts/build-web does) and pass its prefix as CROSSWORD_WEB_PREFIX")
endif()

# web_library(TARGET LIBRARY [DEPENDENCY...])
function(web_library target lib)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CROSSWORD_WEB_PREFIX}/include;${CROSSWORD_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${CROSSWORD_WEB_PREFIX}/lib/lib${lib}.a;${ARGN}")
endfunction()
web_library(PkgConfig::SDL2 SDL2)
web_library(PkgConfig::SDL2_TTF SDL2_ttf "${CROSSWORD_WEB_PREFIX}/lib/libfreetype.a;PkgConfig::SDL2")
web_library(PkgConfig::SDL2_IMAGE SDL2_image PkgConfig::SDL2)
web_library(PkgConfig::SDL2_MIXER SDL2_mixer PkgConfig::SDL2)
web_library(ICU::uc icuuc)
web_library(ICU::i18n icui18n ICU::uc)
web_library(SQLite::SQLite3 sqlite3)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CROSSWORD_WEB_PREFIX}/include")
# No threads in the browser build: the few std::thread users are desktop-only paths.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Everything compiles against the shims for the gaps of Emscripten's libc++ (src/web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/web/compat)
# Exceptions as wasm instructions (smaller and faster than the JavaScript emulation); tail
# calls for the symmetric transfer between routines.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)
