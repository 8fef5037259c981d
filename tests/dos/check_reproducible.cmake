# The DOS archive and the SvarDOS package are the same bytes however often
# and whenever they are made: made twice from copies of their inputs, more
# than the 2 seconds of a DOS time apart and with the copies' times changed
# between, and compared with each other and with the build's own.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/in)
file(COPY ${SOURCE} ${COM} ${LICENSE} DESTINATION ${WORK}/in)
get_filename_component(source_name ${SOURCE} NAME)
get_filename_component(com_name ${COM} NAME)
get_filename_component(licence_name ${LICENSE} NAME)

function(make_both tag)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK}/in/${source_name} -DCOM=${WORK}/in/${com_name}
                          -DSTAGE=${WORK}/${tag}/stage -DARCHIVE=${WORK}/${tag}/archive.zip
                          -DPACKAGE=${WORK}/${tag}/package.svp -DVERSION=${VERSION} -DDATE=${DATE}
                          -DLICENSE=${WORK}/in/${licence_name} -DMAKE_ZIP=${MAKE_ZIP} -P ${MAKE_SCRIPT}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the archives could not be made (${tag})")
  endif()
endfunction()

make_both(first)
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2.5)
file(GLOB_RECURSE inputs ${WORK}/in/*)
file(TOUCH ${inputs})
make_both(second)

foreach(pair "archive.zip;${ARCHIVE}" "package.svp;${PACKAGE}")
  list(GET pair 0 name)
  list(GET pair 1 built)
  file(SHA256 ${WORK}/first/${name} first)
  file(SHA256 ${WORK}/second/${name} second)
  file(SHA256 ${built} build)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${name} made twice differs")
  endif()
  if(NOT first STREQUAL build)
    message(FATAL_ERROR "${name} differs from the build's ${built}")
  endif()
endforeach()
message(STATUS "the same bytes every time: ${ARCHIVE}, ${PACKAGE}")
