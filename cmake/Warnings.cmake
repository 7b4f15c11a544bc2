# Warning flags shared by every target of ours.
add_library(zentaro_warnings INTERFACE)
target_compile_options(zentaro_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(ZENTARO_WERROR)
  target_compile_options(zentaro_warnings INTERFACE -Werror)
endif()
