# Makes KESTRUM.ZIP: KESTRUM.COM, KESTRUM.DOC with CR LF line ends and a
# sample KESTRUM.CFG.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${COM} ${SOURCE}/KESTRUM.CFG DESTINATION ${STAGE})
file(READ ${SOURCE}/KESTRUM.DOC text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${STAGE}/KESTRUM.DOC "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip KESTRUM.COM KESTRUM.DOC KESTRUM.CFG
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot make ${ARCHIVE}")
endif()
