# Installs the build into a scratch prefix, as `make install PREFIX=...` does, and checks
# the tree: the programs in bin/ run from there on the installed demo image, the man pages
# (compressed) and the README with its picture, the licence and the changelog are where man
# and a reader look for them, agat's bash completion where bash-completion loads it,
# registering a completion for agat when sourced; what only the .deb carries is left out.
#
#   cmake -DBUILD=... -DSCRATCH=... -P check_install.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${SCRATCH}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(doc share/doc/kelvoran-tirmaxol)
foreach(file bin/Kelvoran bin/Tirmaxol bin/agat share/man/man1/Kelvoran.1.gz
             share/man/man1/Tirmaxol.1.gz share/man/man1/agat.1.gz
             share/bash-completion/completions/agat
             ${doc}/README.md ${doc}/docs/catalog.svg ${doc}/copyright ${doc}/changelog.gz
             ${doc}/examples/demo.dsk ${doc}/examples/two_volumes.dsk)
  if(NOT EXISTS "${SCRATCH}/${file}")
    message(FATAL_ERROR "the install tree lacks ${file}")
  endif()
endforeach()
# Every picture the README shows, where the installed README looks for it.
file(STRINGS "${SCRATCH}/${doc}/README.md" pictures REGEX "!\\[[^]]*\\]\\([^)]+\\)")
if(NOT pictures)
  message(FATAL_ERROR "the installed README shows no picture")
endif()
foreach(line IN LISTS pictures)
  string(REGEX MATCH "!\\[[^]]*\\]\\(([^)]+)\\)" picture "${line}")
  if(NOT EXISTS "${SCRATCH}/${doc}/${CMAKE_MATCH_1}")
    message(FATAL_ERROR "the installed README shows ${CMAKE_MATCH_1}, which is not beside it")
  endif()
endforeach()
if(EXISTS "${SCRATCH}/share/lintian")
  message(FATAL_ERROR "the install tree holds the .deb's lintian overrides")
endif()

file(MAKE_DIRECTORY "${SCRATCH}/out")
file(WRITE "${SCRATCH}/typed.txt" "LETTER\n")
execute_process(COMMAND "${SCRATCH}/bin/Kelvoran" "${SCRATCH}/${doc}/examples/demo.dsk"
                        "${SCRATCH}/out/"
                INPUT_FILE "${SCRATCH}/typed.txt" OUTPUT_VARIABLE screen RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${SCRATCH}/out/LETTER.txt")
  message(FATAL_ERROR "the installed Kelvoran did not extract LETTER (status ${status}):\n${screen}")
endif()
execute_process(COMMAND "${SCRATCH}/bin/Tirmaxol" --version OUTPUT_VARIABLE version
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^Tirmaxol [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "the installed Tirmaxol gave no version (status ${status}): ${version}")
endif()
find_program(BASH bash)
if(BASH)
  execute_process(COMMAND "${BASH}" -c "source \"$1\" && complete -p agat"
                          check "${SCRATCH}/share/bash-completion/completions/agat"
                  OUTPUT_VARIABLE registered RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT registered MATCHES "-F _agat agat")
    message(FATAL_ERROR "the installed bash completion registers nothing for agat: ${registered}")
  endif()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "the install tree holds the programs, man pages, completion, docs and demos")
