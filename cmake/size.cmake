# Windows binaries ship as they are built: let the linker drop every function that nothing
# calls. Not -fdata-sections: with it mingw's GCC puts zero-initialised data in .data, so every
# zeroed buffer would take its size in the file.
if(WIN32)
  add_compile_options(-ffunction-sections)
  add_link_options(-Wl,--gc-sections)
endif()
# The program's own code throws nothing and catches nothing, so it needs no unwinding support:
# without it no exception machinery (and none of what that pulls in) is linked.
add_library(varobel_lean INTERFACE)
target_compile_options(varobel_lean INTERFACE -fno-exceptions)
