# Checks the Windows ZIP that cpack made: both programs, the README and the demo images in
# it, and programs that stand alone, importing nothing but what every Windows has.
#
#   cmake -DPACKAGE=ZIP -DOBJDUMP=... -P check_windows_package.cmake
if(NOT EXISTS "${PACKAGE}")
  message(FATAL_ERROR "no package at ${PACKAGE}: run cpack in the Windows build first")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${PACKAGE}" OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
foreach(file Kelvoran.exe Tirmaxol.exe agat.exe README.md examples/demo.dsk examples/two_volumes.dsk)
  if(NOT listing MATCHES "/${file}\n")
    message(FATAL_ERROR "the package lacks ${file}:\n${listing}")
  endif()
endforeach()

set(unpacked "${CMAKE_CURRENT_BINARY_DIR}/package-check")
file(REMOVE_RECURSE "${unpacked}")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${PACKAGE}" WORKING_DIRECTORY "${unpacked}"
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE programs "${unpacked}/*.exe")
foreach(program ${programs})
  execute_process(COMMAND ${OBJDUMP} -p "${program}" OUTPUT_VARIABLE headers
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  list(SORT imports CASE INSENSITIVE)
  if(NOT imports STREQUAL "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
    message(FATAL_ERROR "${program} imports more than KERNEL32 and msvcrt: ${imports}")
  endif()
endforeach()
message(STATUS "the package holds both standalone programs, the README and the demo images")
file(REMOVE_RECURSE "${unpacked}")
