# The manual page renders with man and has no warnings from mandoc's lint or
# from groff.
foreach(check "mandoc;-Tlint;-Wwarning;${PAGE}" "groff;-man;-ww;-z;${PAGE}")
  execute_process(COMMAND ${check} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "${check}: ${out}${err}")
  endif()
endforeach()
execute_process(COMMAND man -l ${PAGE} RESULT_VARIABLE failed OUTPUT_VARIABLE page ERROR_VARIABLE err)
if(failed OR NOT page MATCHES "EXIT STATUS" OR NOT page MATCHES "DIAGNOSTICS")
  message(FATAL_ERROR "man -l ${PAGE} failed: ${err}")
endif()
