# Renders a man page as one HTML page, styles included, for the Windows ZIP, which has no
# man to show the page with. The page carries the manuals' own style sheet inside its head,
# so that it reads well opened alone from the ZIP. It is written under a temporary name
# first, so that a failed run leaves no page behind for the next build to take as done.
#
#   cmake -DMANDOC=... -DPAGE=man/NAME.1 -DSTYLE=cmake/manual.css -DHTML=.../NAME.html
#         -P render_manual.cmake
get_filename_component(folder "${HTML}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${MANDOC}" -Thtml "${PAGE}" OUTPUT_VARIABLE html
                COMMAND_ERROR_IS_FATAL ANY)
file(READ "${STYLE}" style)
# mandoc writes one head; the style sheet goes last in it, after mandoc's own rules, so that
# its rules win.
string(FIND "${html}" "</head>" head_end)
if(head_end EQUAL -1)
  message(FATAL_ERROR "mandoc made no <head> for ${PAGE}")
endif()
string(SUBSTRING "${html}" 0 ${head_end} before)
string(SUBSTRING "${html}" ${head_end} -1 after)
file(WRITE "${HTML}.part" "${before}  <style>\n${style}  </style>\n${after}")
file(RENAME "${HTML}.part" "${HTML}")
