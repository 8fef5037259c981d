# cpack makes kestrum_<version>_<arch>.deb, the same bytes whenever it is
# made: every time in it (the ar members', the control and data archives'
# entries') is the release date, and a package made again more than a second
# later, its built files touched in between, equals the first; lintian finds
# nothing in it, not even a pedantic tag; the package holds the program, its
# gzipped manual page, the copyright file (MIT, as DEP-5 names it: Expat),
# the changelog, the README for users and the example setups, each document
# larger than 4 KB compressed, and depends on the C library; unpacked into a
# scratch root, the installed program stamps the example setup as the built
# one does, and the Unix node's example, copied, runs its door with the
# caller's number.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(make_package folder result)
  execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${folder}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "cpack failed: ${out}${err}")
  endif()
  file(GLOB made ${folder}/*.deb)
  list(LENGTH made count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${made}")
  endif()
  set(${result} ${made} PARENT_SCOPE)
endfunction()

make_package(${WORK}/package debs)
get_filename_component(name ${debs} NAME)
if(NOT name MATCHES "^kestrum_${VERSION}_[a-z0-9]+\\.deb$")
  message(FATAL_ERROR "the package is named ${name}")
endif()

# The ar members' times, from their 60-byte headers (the time is the decimal
# number of seconds at offset 16), after the 8-byte "!<arch>\n".
file(SIZE ${debs} size)
set(at 8)
while(at LESS size)
  file(READ ${debs} header OFFSET ${at} LIMIT 60)
  string(SUBSTRING "${header}" 0 16 member)
  string(SUBSTRING "${header}" 16 12 time)
  string(SUBSTRING "${header}" 48 10 length)
  string(STRIP "${member}" member)
  string(STRIP "${time}" time)
  string(STRIP "${length}" length)
  if(NOT time EQUAL EPOCH)
    message(FATAL_ERROR "the member ${member} is dated ${time}, not ${EPOCH} (${DATE})")
  endif()
  math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
endwhile()
# The entries' times in the control and the data archives.
foreach(part ctrl-tarfile fsys-tarfile)
  execute_process(COMMAND dpkg-deb --${part} ${debs} COMMAND tar -tv --utc --full-time
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" entries "${listing}")
  if(failed OR listing STREQUAL "")
    message(FATAL_ERROR "dpkg-deb --${part} failed")
  endif()
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES " ${DATE} 00:00:00 ")
      message(FATAL_ERROR "not dated ${DATE}: ${entry}")
    endif()
  endforeach()
endforeach()

# Made again a second later, with the built files it packs touched in between.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${BUILD}/kestrum ${BUILD}/kestrum.1.gz ${BUILD}/changelog.gz
                        ${BUILD}/doc/README.md.gz)
make_package(${WORK}/again again)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${debs} ${again} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "a package made again differs from the first: ${again}")
endif()

# lintian finds nothing to say, down to its pedantic tags.
execute_process(COMMAND lintian --pedantic -I --fail-on error,warning,info,pedantic ${debs}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian: ${out}${err}")
if(failed)
  message(FATAL_ERROR "lintian reports: ${out}${err}")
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
                  share/doc/kestrum/README.md.gz share/doc/kestrum/examples/KESTRUM.CFG
                  share/doc/kestrum/examples/BBSBATCH.BAT share/doc/kestrum/examples/LOGS/FE.LOG
                  share/doc/kestrum/examples/unix/node.sh share/doc/kestrum/examples/unix/door.sh
                  share/doc/kestrum/examples/unix/KESTRUM.CFG share/doc/kestrum/examples/unix/FE.LOG)
  if(NOT EXISTS ${WORK}/root/usr/${installed})
    message(FATAL_ERROR "/usr/${installed} is not in the package")
  endif()
endforeach()

# The README is the users': it begins with the title and the version, tells
# what the program does and how it is set up and used, and leaves out the
# building, the tests, the benchmarks and the markers that cut them out.
# Documents larger than 4 KB are compressed; the copyright file and the
# examples stand as they are.
file(GLOB documents ${WORK}/root/usr/share/doc/kestrum/*)
foreach(document IN LISTS documents)
  if(IS_DIRECTORY ${document})
    continue()
  endif()
  file(SIZE ${document} size)
  if(size GREATER 4096 AND NOT document MATCHES "\\.gz$")
    message(FATAL_ERROR "${document} is ${size} bytes and not compressed")
  endif()
endforeach()

execute_process(COMMAND gzip -dc ${WORK}/root/usr/share/doc/kestrum/README.md.gz OUTPUT_VARIABLE readme
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "README.md.gz does not unpack")
endif()
if(NOT readme MATCHES "^# KESTRUM\n\nVersion ${VERSION}\n")
  message(FATAL_ERROR "the README does not begin with the title and the version")
endif()
foreach(kept Switches KESTRUM.CFG "DOS names on the host" "What you see" "Error numbers" "Refused numbers"
             "Known limits" Licence)
  string(FIND "${readme}" "\n## ${kept}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the README lacks the section ${kept}")
  endif()
endforeach()
foreach(dropped "\n## Building\n" "\n## Tests\n" "\n## Benchmark\n" "scripts/run-tests" "<!--")
  string(FIND "${readme}" "${dropped}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the README for users holds \"${dropped}\"")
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

# The Unix node's example, copied as its script says, with the installed
# program on the path: the door runs with the newest caller's number.
file(COPY ${WORK}/root/usr/share/doc/kestrum/examples/unix DESTINATION ${WORK}/node1)
execute_process(COMMAND env PATH=${WORK}/root/usr/bin:$ENV{PATH} sh ${WORK}/node1/unix/node.sh
                RESULT_VARIABLE status OUTPUT_VARIABLE door ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(NOT status EQUAL 0 OR NOT door STREQUAL "The door runs for 555-555-0142.\n")
  message(FATAL_ERROR "the Unix example ended with ${status}: ${door}${errors}")
endif()
# With its log missing, the door runs as for a caller without a number,
# never with the node's number for one.
file(REMOVE ${WORK}/node1/unix/FE.LOG)
execute_process(COMMAND env PATH=${WORK}/root/usr/bin:$ENV{PATH} sh ${WORK}/node1/unix/node.sh
                RESULT_VARIABLE status OUTPUT_VARIABLE door ERROR_VARIABLE errors INPUT_FILE /dev/null)
if(NOT status EQUAL 0 OR NOT door STREQUAL "The door runs for an unknown number.\n")
  message(FATAL_ERROR "the Unix example without its log ended with ${status}: ${door}${errors}")
endif()
