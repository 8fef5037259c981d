cmake_policy(VERSION 3.25)
# The build's core check on small sources and link maps: the sound ones
# pass, and each fault is refused with its own words. A room that includes
# the room one floor above it (text, the probe) and a `long` are faults of
# the sources; a room that links to a name a room above it defines (fail to
# run, text to the probe) and the support linking to the program's own code
# are faults of the links.
set(S ${FIXTURES}/sources)
function(run_check out_result out_text)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE text OUTPUT_VARIABLE ignored)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()
function(expect_refusal what result text)
  if(result EQUAL 0)
    message(FATAL_ERROR "${what}: not refused")
  endif()
  foreach(words IN LISTS ARGN)
    string(FIND "${text}" "${words}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: no \"${words}\" in\n${text}")
    endif()
  endforeach()
endfunction()

set(program --program ${S}/stamp/run.cpp ${S}/stamp/steps.cpp)
run_check(result text ${program} --support ${S}/support/text/measure.cpp ${S}/support/fail/sound.cpp)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sound sources refused:\n${text}")
endif()
run_check(result text ${program} --support ${S}/support/text/measure.cpp ${S}/support/text/climbs.cpp)
expect_refusal("a room including the floor above it" "${result}" "${text}"
  "climbs.cpp:2: support/probe/file_exists.h (text stands below probe)")
run_check(result text ${program} --support ${S}/support/text/measure.cpp ${S}/support/fail/wide.cpp)
expect_refusal("a long" "${result}" "${text}" "wide.cpp:2: `long`")

run_check(result text --links ${FIXTURES}/links/sound.txt)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sound links refused:\n${text}")
endif()
run_check(result text --links ${FIXTURES}/links/climbs.txt)
expect_refusal("links across the floors" "${result}" "${text}"
  "fatal_error.cpp.o: uses WriteReport(unsigned short), which run defines (fail stands below run)"
  "text.cpp.o: uses FileExists(TextView), which probe defines (text stands below probe)"
  "line_reader.cpp.o: uses RunStep(), which stamp defines (files stands below stamp)")
run_check(result text --links ${FIXTURES}/links/missing.txt)
expect_refusal("a link map that cannot be read" "${result}" "${text}" "cannot be read")
