# `cmake --install` into a staging folder (DESTDIR) puts the program and its
# manual page under the prefix, and the installed program runs.
set(stage ${WORK}/stage)
set(run ${WORK}/run)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${run})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD} --prefix /opt/kestrum
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(installed bin/kestrum share/man/man1/kestrum.1.gz)
  if(NOT EXISTS ${stage}/opt/kestrum/${installed})
    message(FATAL_ERROR "${installed} was not installed")
  endif()
endforeach()
# Its messages go to a file, read as bytes; standard output stays empty.
execute_process(COMMAND ${stage}/opt/kestrum/bin/kestrum WORKING_DIRECTORY ${run}
                RESULT_VARIABLE status OUTPUT_FILE ${WORK}/output ERROR_FILE ${WORK}/errors INPUT_FILE /dev/null)
file(READ ${WORK}/output output HEX)
file(READ ${WORK}/errors errors HEX)
string(HEX "Config file not found!  Check your setup!." message)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "07${message}0a" OR NOT output STREQUAL "")
  message(FATAL_ERROR "the installed program ended with ${status}: ${errors} and ${output}")
endif()
