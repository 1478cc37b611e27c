# What each Windows program carries in itself: its version information and the application
# manifest (cmake/windows_program.rc.in and .manifest), compiled by windres and linked in;
# and, in a release build, no symbols or debug sections (the static runtime brings 1.6 MB of
# them into every program). The suite runs the programs as they are shipped.
set(AGAT_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/windows_program.manifest)

# PROGRAM's resources, described to the user as DESCRIPTION. The programs are made in their
# own folders; their resources are made here and reach them as an object file that the
# program's link waits for.
function(agat_windows_program program description)
  set(AGAT_PROGRAM ${program})
  set(AGAT_DESCRIPTION ${description})
  set(script ${PROJECT_BINARY_DIR}/resources/${program}.rc)
  set(object ${PROJECT_BINARY_DIR}/resources/${program}.res.obj)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows_program.rc.in ${script} @ONLY)
  add_custom_command(OUTPUT ${object}
                     COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${script} -o ${object}
                     DEPENDS ${script} ${AGAT_MANIFEST}
                     COMMENT "Compiling the resources of ${program}.exe" VERBATIM)
  add_custom_target(${program}_resources DEPENDS ${object})
  add_dependencies(${program} ${program}_resources)
  target_sources(${program} PRIVATE ${object})
  target_link_options(${program} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()

agat_windows_program(Kelvoran "Kelvoran - extracts a text file from an Agat disk image")
agat_windows_program(Tirmaxol "Tirmaxol - imports a PC text file into an Agat disk image")
agat_windows_program(agat "agat - lists, reads, writes and checks Agat disk images")
