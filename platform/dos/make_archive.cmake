# Makes the DOS archive: KESTRUM.COM, KESTRUM.DOC, the sample KESTRUM.CFG,
# the licence as LICENSE.TXT and FILE_ID.DIZ, the description a BBS file area
# shows. The texts get the version and CR LF line ends; every member is dated
# the release's date, so the archive is the same from build to build.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${COM} ${SOURCE}/KESTRUM.CFG DESTINATION ${STAGE})
foreach(name KESTRUM.DOC FILE_ID.DIZ LICENSE.TXT)
  if(name STREQUAL "LICENSE.TXT")
    file(READ ${LICENSE} text)
  else()
    file(READ ${SOURCE}/${name} text)
  endif()
  string(REPLACE "@KESTRUM_VERSION@" "${VERSION}" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/${name} "${text}")
endforeach()
file(REMOVE ${ARCHIVE})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip "--mtime=${DATE} 00:00:00"
                        FILE_ID.DIZ KESTRUM.COM KESTRUM.DOC KESTRUM.CFG LICENSE.TXT
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot make ${ARCHIVE}")
endif()
