# cpack makes kestrum_<version>_<arch>.deb; lintian finds no error in it; the
# package holds the program, its gzipped manual page, the copyright file (MIT,
# as DEP-5 names it: Expat), the changelog, the README and the example setup,
# and depends on the C library; unpacked into a scratch root,
# the installed program stamps the example setup as the built one does.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}/package
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(failed)
  message(FATAL_ERROR "cpack failed: ${out}${err}")
endif()
file(GLOB debs ${WORK}/package/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${debs}")
endif()
get_filename_component(name ${debs} NAME)
if(NOT name MATCHES "^kestrum_${VERSION}_[a-z0-9]+\\.deb$")
  message(FATAL_ERROR "the package is named ${name}")
endif()

execute_process(COMMAND lintian --fail-on error ${debs} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian: ${out}${err}")
if(failed)
  message(FATAL_ERROR "lintian reports errors: ${out}${err}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libc6")
  message(FATAL_ERROR "the package depends on \"${depends}\"")
endif()
execute_process(COMMAND dpkg -x ${debs} ${WORK}/root RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dpkg -x failed")
endif()
foreach(installed bin/kestrum share/man/man1/kestrum.1.gz share/doc/kestrum/copyright share/doc/kestrum/changelog.gz
                  share/doc/kestrum/README.md share/doc/kestrum/examples/KESTRUM.CFG
                  share/doc/kestrum/examples/BBSBATCH.BAT share/doc/kestrum/examples/LOGS/FE.LOG)
  if(NOT EXISTS ${WORK}/root/usr/${installed})
    message(FATAL_ERROR "/usr/${installed} is not in the package")
  endif()
endforeach()

file(READ ${WORK}/root/usr/share/doc/kestrum/copyright copyright)
if(NOT copyright MATCHES "\nLicense: Expat\n" OR NOT copyright MATCHES "Copyright: 2026 the KESTRUM developers")
  message(FATAL_ERROR "the copyright file does not give the MIT licence: ${copyright}")
endif()

foreach(program installed built)
  file(COPY ${EXAMPLES}/ DESTINATION ${WORK}/${program})
endforeach()
execute_process(COMMAND ${WORK}/root/usr/bin/kestrum WORKING_DIRECTORY ${WORK}/installed RESULT_VARIABLE status
                INPUT_FILE /dev/null)
execute_process(COMMAND ${BUILD}/kestrum WORKING_DIRECTORY ${WORK}/built INPUT_FILE /dev/null)
file(READ ${WORK}/installed/BBSBATCH.BAT installed)
file(READ ${WORK}/built/BBSBATCH.BAT built)
file(READ ${EXAMPLES}/BBSBATCH.BAT before)
if(NOT status EQUAL 0 OR NOT installed STREQUAL built OR installed STREQUAL before)
  message(FATAL_ERROR "the installed program ended with ${status} and left: ${installed}")
endif()
