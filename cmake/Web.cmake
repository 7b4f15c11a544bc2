# WebAssembly build (emscripten): the SDL2 family, FreeType and SQLite come from the wasm prefix that
# scripts/setup-web.sh builds; they are offered under the same target names the desktop build finds.
# The same folder scripts/web-env.sh names: $ZENTARO_WEB_DEPS when set, else build/web-deps.
if(DEFINED ENV{ZENTARO_WEB_DEPS})
  set(_web_deps "$ENV{ZENTARO_WEB_DEPS}")
else()
  set(_web_deps "${CMAKE_SOURCE_DIR}/build/web-deps")
endif()
set(ZENTARO_WEB_PREFIX "${_web_deps}/prefix" CACHE PATH
  "Static SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and SQLite built for wasm (scripts/setup-web.sh)")
if(NOT EXISTS "${ZENTARO_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No wasm prefix at ${ZENTARO_WEB_PREFIX}: run scripts/setup-web.sh first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${ZENTARO_WEB_PREFIX}")

function(zentaro_web_lib out name)
  find_library(${out} NAMES ${name} PATHS "${ZENTARO_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
endfunction()
zentaro_web_lib(WEB_SDL2 SDL2)
zentaro_web_lib(WEB_SDL2_IMAGE SDL2_image)
zentaro_web_lib(WEB_SDL2_TTF SDL2_ttf)
zentaro_web_lib(WEB_SDL2_MIXER SDL2_mixer)
zentaro_web_lib(WEB_FREETYPE freetype)
zentaro_web_lib(WEB_SQLITE sqlite3)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${ZENTARO_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${WEB_SDL2_IMAGE}" "${WEB_SDL2_TTF}" "${WEB_SDL2_MIXER}" "${WEB_FREETYPE}" "${WEB_SDL2}")

# Linked statically here (the desktop build opens them when first needed).
add_library(PkgConfig::SDL2_LAZY INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_LAZY INTERFACE PkgConfig::SDL2)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${ZENTARO_WEB_PREFIX}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${WEB_SQLITE}")

# The header-only JSON library, copied from the system into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${ZENTARO_WEB_PREFIX}/include")

# No curl in the browser: the engine's HTTP client runs on the fetch API (src/web/HttpClientFetch.cpp).
add_library(CURL::libcurl INTERFACE IMPORTED)
# One thread: the browser's main thread runs the game, fetches report back to it.
add_library(Threads::Threads INTERFACE IMPORTED)

# The generated asset folder of a desktop build (its generator runs host tools).
set(ZENTARO_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/default/assets" CACHE PATH
  "Generated asset folder packed into the page's data file (built by the default preset's zentaro_assets)")
