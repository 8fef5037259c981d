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
# Its output goes to a file: execute_process would turn CR LF into LF.
execute_process(COMMAND ${stage}/opt/kestrum/bin/kestrum WORKING_DIRECTORY ${run}
                RESULT_VARIABLE status OUTPUT_FILE ${WORK}/output INPUT_FILE /dev/null)
file(READ ${WORK}/output output HEX)
string(HEX "Config file not found!  Check your setup!." message)
if(NOT status EQUAL 0 OR NOT output STREQUAL "07${message}0d0a")
  message(FATAL_ERROR "the installed program ended with ${status}: ${output}")
endif()
