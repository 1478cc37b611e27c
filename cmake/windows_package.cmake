# The Windows download: one ZIP, made by `cpack` in the Windows build (make windows does it),
# that holds what its README.txt lists: the three standalone programs (with their resources,
# cmake/windows_programs.cmake), README.txt, the manuals in HTML and the demo images.
include(${CMAKE_CURRENT_LIST_DIR}/windows_programs.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Kelvoran-Tirmaxol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(AGAT_ZIP_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
include(CPack)

# The Windows README is written with LF line ends, as every source is, and shipped with CR LF
# ones, which every Windows editor shows as lines.
configure_file(${PROJECT_SOURCE_DIR}/docs/README-windows.txt ${PROJECT_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)

# Windows has no man: the man pages go into the ZIP as HTML pages, which mandoc renders on
# the build machine.
find_program(AGAT_MANDOC mandoc)
if(NOT AGAT_MANDOC)
  message(FATAL_ERROR "the Windows ZIP holds the manuals in HTML, which mandoc makes from the "
                      "man pages: apt-get install mandoc")
endif()
set(AGAT_MANUALS)
foreach(program Kelvoran Tirmaxol agat)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  set(html ${PROJECT_BINARY_DIR}/manual/${program}.html)
  add_custom_command(OUTPUT ${html}
                     COMMAND ${CMAKE_COMMAND} -DMANDOC=${AGAT_MANDOC} -DPAGE=${page}
                             -DSTYLE=${CMAKE_CURRENT_LIST_DIR}/manual.css -DHTML=${html}
                             -P ${CMAKE_CURRENT_LIST_DIR}/render_manual.cmake
                     DEPENDS ${page} ${CMAKE_CURRENT_LIST_DIR}/render_manual.cmake
                             ${CMAKE_CURRENT_LIST_DIR}/manual.css
                     COMMENT "Rendering the manual of ${program} in HTML" VERBATIM)
  list(APPEND AGAT_MANUALS ${html})
endforeach()
add_custom_target(windows_manuals ALL DEPENDS ${AGAT_MANUALS})

install(TARGETS Kelvoran Tirmaxol agat RUNTIME DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
# The licence goes in beside README.txt, in CR LF line ends too.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
install(FILES ${AGAT_MANUALS} DESTINATION manual)
install(FILES ${PROJECT_BINARY_DIR}/examples/demo.dsk ${PROJECT_BINARY_DIR}/examples/two_volumes.dsk
        DESTINATION examples)

if(AGAT_TESTS)
  find_program(AGAT_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump REQUIRED)
  add_test(NAME WindowsPackage.HoldsWhatItsReadmeListsAndStandaloneStrippedPrograms
           COMMAND ${CMAKE_COMMAND} -DPACKAGE=${PROJECT_BINARY_DIR}/${AGAT_ZIP_NAME}.zip
                   -DPROGRAMS=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                   -DREADME_MD=${PROJECT_SOURCE_DIR}/README.md -DOBJDUMP=${AGAT_OBJDUMP}
                   -P ${CMAKE_CURRENT_LIST_DIR}/check_windows_package.cmake)
endif()
