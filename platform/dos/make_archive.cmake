# Makes the DOS archive and the SvarDOS package from one staging folder. The
# archive: KESTRUM.COM, KESTRUM.DOC, the sample KESTRUM.CFG, the licence as
# LICENSE.TXT and FILE_ID.DIZ, the description a BBS file area shows. The
# package: APPINFO\KESTRUM.LSM, SvarDOS's description of it, and the same
# program, manual, sample and licence under PROGS\KESTRUM\. The texts get the
# version and CR LF line ends; MAKE_ZIP dates every member the release's date
# and writes nothing that changes from build to build.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${COM} ${SOURCE}/KESTRUM.CFG DESTINATION ${STAGE})
foreach(name KESTRUM.DOC FILE_ID.DIZ LICENSE.TXT KESTRUM.LSM)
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

function(make_zip archive)
  file(REMOVE ${archive})
  execute_process(COMMAND ${MAKE_ZIP} ${archive} ${DATE} ${ARGN} WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot make ${archive}")
  endif()
endfunction()

make_zip(${ARCHIVE} FILE_ID.DIZ=FILE_ID.DIZ KESTRUM.COM=KESTRUM.COM KESTRUM.DOC=KESTRUM.DOC
         KESTRUM.CFG=KESTRUM.CFG LICENSE.TXT=LICENSE.TXT)
set(program PROGS/KESTRUM)
make_zip(${PACKAGE} APPINFO/KESTRUM.LSM=KESTRUM.LSM ${program}/KESTRUM.COM=KESTRUM.COM
         ${program}/KESTRUM.DOC=KESTRUM.DOC ${program}/KESTRUM.CFG=KESTRUM.CFG ${program}/LICENSE.TXT=LICENSE.TXT)
