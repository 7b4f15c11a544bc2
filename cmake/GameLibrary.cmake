# zentaro_folder_library(<folder> [DEPS <targets>...]): one static library zentaro_<folder> (game/: zentaro_gamescreen) of
# the folder's sources, linking only the targets named (the folders below it), so a call into a
# folder above fails to link.
function(zentaro_folder_library folder)
  set(target zentaro_${folder})
  if(folder STREQUAL "game")
    set(target zentaro_gamescreen)  # zentaro_game is the whole game
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPS")
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${arg_DEPS} PRIVATE zentaro_warnings)
endfunction()
