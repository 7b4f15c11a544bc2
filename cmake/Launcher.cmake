# zentaro_launcher(<var> <target>): the path a test process executes to start <target>. Natively that is
# the target's file; in a cross build it is a small shell script that runs the file under
# CMAKE_CROSSCOMPILING_EMULATOR (an emulated process cannot execve a foreign binary itself, but the
# kernel runs a script for it).
function(zentaro_launcher var target)
  if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(script "${CMAKE_BINARY_DIR}/launch-${target}.sh")
  set(${var} "${script}" PARENT_SCOPE)
  get_property(done GLOBAL PROPERTY zentaro_launcher_${target})
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY zentaro_launcher_${target} TRUE)
  set(emulator "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND emulator "'${word}' ")
  endforeach()
  file(GENERATE OUTPUT "${script}"
    CONTENT "#!/bin/sh\nexec ${emulator}'$<TARGET_FILE:${target}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
