# The game imports the system's user interface, kernel and OLE libraries and the C runtime, and
# nothing else: no comctl32, no threads library, nothing to ship beside it. Nor any function
# newer than Windows 7 by name, which would keep the program from starting there: those are
# looked up at run time.
# Usage: cmake -DOBJDUMP=... -DEXE=varobel.exe -P imports.cmake
set(allowed GDI32.dll KERNEL32.dll msvcrt.dll ole32.dll USER32.dll)
set(newer GetDpiForWindow GetDpiForSystem EnableNonClientDpiScaling AdjustWindowRectExForDpi
  GetSystemMetricsForDpi SystemParametersInfoForDpi SetProcessDpiAwarenessContext
  SetThreadDpiAwarenessContext GetThreadDpiAwarenessContext GetDpiForMonitor)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
set(imported)
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" name "${line}")
  string(STRIP "${name}" name)
  list(APPEND imported ${name})
endforeach()
list(SORT imported CASE INSENSITIVE)
list(SORT allowed CASE INSENSITIVE)
if(NOT imported STREQUAL allowed)
  message(FATAL_ERROR "varobel.exe imports [${imported}], expected exactly [${allowed}]")
endif()
message(STATUS "imports: ${imported}")
foreach(name IN LISTS newer)
  if(headers MATCHES "[ \t]${name}[\r\n]")
    message(FATAL_ERROR "varobel.exe imports ${name}, which Windows 7 lacks")
  endif()
endforeach()
