# Renders a man page as one HTML page, styles included, for the Windows ZIP, which has no
# man to show the page with. It is written under a temporary name first, so that a failed
# run leaves no page behind for the next build to take as done.
#
#   cmake -DMANDOC=... -DPAGE=man/NAME.1 -DHTML=.../NAME.html -P render_manual.cmake
get_filename_component(folder "${HTML}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${MANDOC}" -Thtml "${PAGE}" OUTPUT_FILE "${HTML}.part"
                COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${HTML}.part" "${HTML}")
