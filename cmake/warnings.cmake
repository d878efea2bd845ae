# One warning set for every target of the project.
add_library(varobel_warnings INTERFACE)
target_compile_options(varobel_warnings INTERFACE
  -Wall -Wextra -Wconversion -Wsign-conversion -Wimplicit-fallthrough -Wshadow
  $<$<BOOL:${VAROBEL_WERROR}>:-Werror>)
