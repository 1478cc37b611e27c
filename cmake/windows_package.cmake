# The Windows download: one ZIP with both standalone programs, the README and the demo
# images, made by `cpack` in the Windows build (make windows does it).
include(${CMAKE_CURRENT_LIST_DIR}/windows_programs.cmake)

install(TARGETS Kelvoran Tirmaxol agat RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/examples/demo.dsk ${PROJECT_BINARY_DIR}/examples/two_volumes.dsk
        DESTINATION examples)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Kelvoran-Tirmaxol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

if(AGAT_TESTS)
  find_program(AGAT_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump REQUIRED)
  add_test(NAME WindowsPackage.HoldsStandaloneProgramsReadmeAndDemos
           COMMAND ${CMAKE_COMMAND}
                   -DPACKAGE=${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.zip
                   -DOBJDUMP=${AGAT_OBJDUMP} -P ${CMAKE_CURRENT_LIST_DIR}/check_windows_package.cmake)
endif()
