# Renders the manual and a small fixture as Help shows them and checks the text:
#   cmake -DRENDER=cmake/manual_text.cmake -DMANUAL=docs/manual.md -DWORK=DIR -P this file
cmake_minimum_required(VERSION 3.20)

function(render in out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANUAL=${in} -DOUTPUT=${out} -P ${RENDER}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rendering ${in} failed: ${errors}")
  endif()
endfunction()

set(failures "")
macro(fail what)
  string(APPEND failures "${what}\n")
endmacro()

# The manual itself.
render(${MANUAL} ${WORK}/TAVRIN.TXT)
# file(READ) as text would hide the CRs: the bytes are checked in hexadecimal, a blank after each.
file(READ ${WORK}/TAVRIN.TXT bytes HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
string(REPLACE "0d 0a " "" unpaired "${bytes}")
if(unpaired MATCHES "(^| )(0d|0a) ")
  fail("a line does not end in CR LF")
endif()
if(NOT bytes MATCHES "0d 0a $")
  fail("the last line has no CR LF")
endif()
if(bytes MATCHES "(^| )([89a-f].|0[0-8bcef]|1.|7f) ")
  fail("a byte that is not printable ASCII is left")
endif()
file(READ ${WORK}/TAVRIN.TXT text)
if(text MATCHES "```")
  fail("a code fence is left")
endif()
file(STRINGS ${MANUAL} headings REGEX "^## ")
if(NOT headings)
  fail("the manual has no entries")
endif()
foreach(heading IN LISTS headings)
  string(REGEX REPLACE "^## +" "" title "${heading}")
  string(REPLACE "`" "" title "${title}")
  string(LENGTH "${title}" length)
  string(REPEAT "-" ${length} rule)
  string(FIND "${text}" "\n${title}\n${rule}\n" at)
  if(at EQUAL -1)
    fail("no underlined heading \"${title}\"")
  endif()
endforeach()

# Each rule once, on a fixture.
string(ASCII 7 bell)
# 30 words: the first 17 fill the 86 columns left of a 100-column page.
string(REPEAT "word " 29 long)
string(APPEND long "word")
string(REPEAT "word " 16 first)
string(APPEND first "word")
string(REPEAT "word " 12 second)
string(APPEND second "word")
string(REPEAT "-" 86 dashes)
file(WRITE ${WORK}/fixture.md
  "# Top `mark`\n"
  "\n"
  "Run `WAIT UNTIL … CLOSES` in `C:\\` with KP\\* and (−4 × 2) → done\n"
  "```\n"
  "; a comment `kept` [a] \\\n"
  "```\n"
  "    #A = 1 ; `kept` too\n"
  "| Name | Key |\n"
  "|---|---|\n"
  "| `A\\|B` | one |\n"
  "| KP\\* and more | two |\n"
  "| wrapped | ${long} |\n"
  "odd é${bell}\n")
render(${WORK}/fixture.md ${WORK}/fixture.txt)
file(WRITE ${WORK}/fixture.want
  "Top mark\r\n"
  "========\r\n"
  "\r\n"
  "Run WAIT UNTIL ... CLOSES in C:\\ with KP* and (-4 x 2) -> done\r\n"
  "    ; a comment `kept` [a] \\\r\n"
  "    #A = 1 ; `kept` too\r\n"
  "Name          Key\r\n"
  "------------  ${dashes}\r\n"
  "A|B           one\r\n"
  "KP* and more  two\r\n"
  "wrapped       ${first}\r\n"
  "              ${second}\r\n"
  "odd ?\r\n")
file(READ ${WORK}/fixture.txt got HEX)
file(READ ${WORK}/fixture.want want HEX)
if(NOT got STREQUAL want)
  file(READ ${WORK}/fixture.txt got)
  fail("the fixture renders as\n${got}")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
