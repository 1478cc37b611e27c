# The HTML manuals of the Windows ZIP, made as its build makes them: each page carries the
# manuals' style sheet inside its head, after mandoc's own rules so that its rules win, and is
# still the manual page it was made from.
#
#   cmake -DMANDOC=... -DSOURCE=... -DSCRATCH=... -P check_manual_html.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(READ "${SOURCE}/cmake/manual.css" style)
# The rules that the look depends on, written out (without their semicolons, which would
# split a CMake list): a plain font, the measure, and headings that are not blue links.
set(rules
    "font-family: \"Segoe UI\", Calibri, \"DejaVu Sans\", Arial, sans-serif"
    "max-width: 68ch"
    "a.permalink { color: inherit"
    "text-decoration: none")
foreach(rule IN LISTS rules)
  string(FIND "${style}" "${rule}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "cmake/manual.css lacks the rule ${rule}")
  endif()
endforeach()

foreach(page "Kelvoran;KELVORAN(1)" "Tirmaxol;TIRMAXOL(1)" "agat;AGAT(1)")
  list(GET page 0 program)
  list(GET page 1 title)
  set(html_file "${SCRATCH}/manual/${program}.html")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANDOC=${MANDOC} -DPAGE=${SOURCE}/man/${program}.1
                          -DSTYLE=${SOURCE}/cmake/manual.css -DHTML=${html_file}
                          -P ${SOURCE}/cmake/render_manual.cmake
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rendering ${program}.1 in HTML failed: ${status}")
  endif()
  file(READ "${html_file}" html)
  string(FIND "${html}" "<title>${title}</title>" title_at)
  if(title_at EQUAL -1)
    message(FATAL_ERROR "${program}.html is not the manual page of ${title}")
  endif()
  string(FIND "${html}" "<style>\n${style}  </style>\n</head>" style_at)
  if(style_at EQUAL -1)
    message(FATAL_ERROR "${program}.html does not end its head with the manuals' style sheet")
  endif()
  string(FIND "${html}" "<style>" first_style_at)
  if(first_style_at EQUAL style_at)
    message(FATAL_ERROR "${program}.html has no style of mandoc's before the manuals' own")
  endif()
  foreach(rule IN LISTS rules)
    string(FIND "${html}" "${rule}" at)
    if(at EQUAL -1 OR at LESS style_at)
      message(FATAL_ERROR "${program}.html lacks the rule ${rule} in the manuals' style sheet")
    endif()
  endforeach()
  string(FIND "${html}" "</head>" head_end)
  string(FIND "${html}" "</head>" last_head_end REVERSE)
  if(NOT head_end EQUAL last_head_end)
    message(FATAL_ERROR "${program}.html has more than one </head>")
  endif()
  file(GLOB leftovers "${SCRATCH}/manual/*.part")
  if(leftovers)
    message(FATAL_ERROR "rendering left its temporary pages: ${leftovers}")
  endif()
endforeach()
message(STATUS "each HTML manual carries the manuals' style sheet")
