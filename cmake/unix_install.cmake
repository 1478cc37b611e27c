# Installation on POSIX systems, and the .deb and .tar.gz packages made from it by cpack:
# the programs (Kelvoran, Tirmaxol and agat) in bin/, their man pages in share/man/man1/, agat's
# bash completion in share/bash-completion/completions/ (where bash-completion looks for a
# command's file by its name), the README and the demo images in share/doc/kelvoran-tirmaxol/.
include(GNUInstallDirs)
set(AGAT_PACKAGE kelvoran-tirmaxol)
set(AGAT_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${AGAT_PACKAGE})

install(TARGETS Kelvoran Tirmaxol agat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/Kelvoran.1 ${PROJECT_SOURCE_DIR}/man/Tirmaxol.1
              ${PROJECT_SOURCE_DIR}/man/agat.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/completion/agat.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME agat)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${AGAT_DOC_DIR})
install(FILES ${PROJECT_BINARY_DIR}/examples/demo.dsk ${PROJECT_BINARY_DIR}/examples/two_volumes.dsk
        DESTINATION ${AGAT_DOC_DIR}/examples)

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME ${AGAT_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvoran and Tirmaxol developers")
set(CPACK_PACKAGE_CONTACT "Kelvoran and Tirmaxol developers <maintainers@kelvoran-tirmaxol.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "plain text in and out of Agat disk images (Kelvoran, Tirmaxol)")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvoran shows the catalog of an Agat disk image in colour and extracts a text file\n"
    "from it as a code page 866 PC file; Tirmaxol stores a PC text file in an image, as\n"
    "file parts of at most 80 sectors, and creates blank images. The Agat was a Soviet\n"
    "personal computer with 140 KB volumes and a Cyrillic character set of its own.")
set(CPACK_PACKAGE_FILE_NAME ${AGAT_PACKAGE}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The programs are linked statically on Linux: the package depends on nothing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
