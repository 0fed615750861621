# Writes the MIME package: the template with a glob for each method code that
# zolvar-cli --list-methods gives, so the method list stays the one place.
#   cmake -DPROGRAM=zolvar-cli -DIN=zolvar.xml.in -DOUT=zolvar.xml -P mime_globs.cmake
execute_process(COMMAND ${PROGRAM} --list-methods OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PROGRAM} --list-methods failed: ${failed}")
endif()
string(REGEX MATCHALL "(^|\n)[a-z0-9]+\t" codes "${listed}")
set(GLOBS "")
foreach(code IN LISTS codes)
  string(STRIP "${code}" code)
  string(APPEND GLOBS "    <glob pattern=\"*_${code}_*.dat\" weight=\"60\" case-sensitive=\"true\"/>\n")
endforeach()
string(REGEX REPLACE "\n$" "" GLOBS "${GLOBS}")
configure_file(${IN} ${OUT} @ONLY)
