# Installation on POSIX systems, and the .deb and .tar.gz packages made from it by cpack:
# the programs (Kelvoran, Tirmaxol and agat) in bin/, their man pages in share/man/man1/, agat's
# bash completion in share/bash-completion/completions/ (where bash-completion looks for a
# command's file by its name), the README with its picture, the licence, the changelog and
# the demo images in share/doc/kelvoran-tirmaxol/. The tree is laid out as Debian wants it
# (man pages and changelog compressed, the licence in a machine-readable copyright file), so
# one install serves `make install`, the .deb and the .tar.gz alike.
include(GNUInstallDirs)
set(AGAT_PACKAGE kelvoran-tirmaxol)
set(AGAT_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${AGAT_PACKAGE})
set(CPACK_PACKAGE_CONTACT "Kelvoran and Tirmaxol developers <maintainers@kelvoran-tirmaxol.invalid>")

# A documentation file compressed as Debian wants it: gzip -9n, so that the .gz holds
# neither the file's name nor its time and the same text always gives the same bytes.
find_program(AGAT_GZIP gzip REQUIRED)
set(AGAT_COMPRESSED_DOCS)
function(agat_compressed_doc source name)
  set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND ${AGAT_GZIP} -9nf ${copy}
                     DEPENDS ${source} VERBATIM)
  set(AGAT_COMPRESSED_DOCS ${AGAT_COMPRESSED_DOCS} ${copy}.gz PARENT_SCOPE)
endfunction()
foreach(program Kelvoran Tirmaxol agat)
  agat_compressed_doc(${PROJECT_SOURCE_DIR}/man/${program}.1 ${program}.1)
endforeach()
agat_compressed_doc(${CMAKE_CURRENT_LIST_DIR}/debian/changelog changelog)
add_custom_target(compressed_docs ALL DEPENDS ${AGAT_COMPRESSED_DOCS})

# The copyright file in Debian's machine-readable format, its licence text taken from
# LICENSE: the notice line gives the Copyright field, the paragraphs after it the licence,
# each line indented by one space and each blank line written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n\n(.*)" notice "${licence}")
if(NOT notice)
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) ...' followed by the licence")
endif()
set(AGAT_COPYRIGHT ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " AGAT_LICENSE_TEXT " ${licence_text}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)

install(TARGETS Kelvoran Tirmaxol agat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the packages') also drops the compilers' .comment notes, as Debian's
# own tools strip.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program Kelvoran Tirmaxol agat)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES ${PROJECT_BINARY_DIR}/compressed/Kelvoran.1.gz
              ${PROJECT_BINARY_DIR}/compressed/Tirmaxol.1.gz
              ${PROJECT_BINARY_DIR}/compressed/agat.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/completion/agat.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME agat)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/copyright
              ${PROJECT_BINARY_DIR}/compressed/changelog.gz
        DESTINATION ${AGAT_DOC_DIR})
# Beside the README as the README names them, so that its pictures show where it is read.
install(FILES ${PROJECT_SOURCE_DIR}/docs/catalog.svg ${PROJECT_SOURCE_DIR}/docs/web-page.png
        DESTINATION ${AGAT_DOC_DIR}/docs)
install(FILES ${PROJECT_BINARY_DIR}/examples/demo.dsk ${PROJECT_BINARY_DIR}/examples/two_volumes.dsk
        DESTINATION ${AGAT_DOC_DIR}/examples)
# What only the .deb needs: not installed by `make install`, left out of the .tar.gz (see
# cpack_options.cmake).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${AGAT_PACKAGE}
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_options.cmake)
set(CPACK_PACKAGE_NAME ${AGAT_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvoran and Tirmaxol developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "plain text in and out of Agat disk images (Kelvoran, Tirmaxol, agat)")
# One string: the lines as the control file shows them, each under 80 columns; cpack
# indents them and writes the blank line as " .".
set(CPACK_PACKAGE_DESCRIPTION "\
Kelvoran shows the catalog of an Agat disk image in colour and extracts a
text file from it as a code page 866 PC file. Tirmaxol stores a PC text file
in an image, as file parts of at most 80 sectors, and creates blank images.
agat lists, reads, extracts, stores, checks, renames, locks and deletes the
files of many images from scripts, in UTF-8 by default.

The Agat was a Soviet personal computer with 140 KB volumes and a Cyrillic
character set of its own.")
set(CPACK_PACKAGE_FILE_NAME ${AGAT_PACKAGE}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The programs are linked statically on Linux: the package depends on nothing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
