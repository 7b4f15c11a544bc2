# zentaro_review_target(<target> <program> <docs folder> <what>): building <target> runs the review
# program headless, drawing its pictures into docs/<docs folder> (on demand, never part of ALL).
function(zentaro_review_target target program folder what)
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            $<TARGET_FILE:${program}> "${PROJECT_SOURCE_DIR}/docs/${folder}"
    DEPENDS ${program}
    COMMENT "Drawing ${what} into docs/${folder}"
    VERBATIM)
  if(TARGET zentaro_assets)
    add_dependencies(${target} zentaro_assets)
  endif()
endfunction()
