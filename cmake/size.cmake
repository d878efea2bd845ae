# Windows binaries ship as they are built: let the linker drop every function and datum that
# nothing calls.
if(WIN32)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
endif()
