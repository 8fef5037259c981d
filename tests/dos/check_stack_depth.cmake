# The stack-depth tool on a small graph: A calls B, B calls C and D, C calls
# B again (a re-entry), and D an assembly gate of 8 bytes. The deepest path
# is A, B, C, then B once more with its deepest call out of the cycle, D and
# the gate: 10 + 20 + 30 + 20 + 5 + 8 = 93 bytes; with 7 bytes besides, 100
# fit a stack of 100 and not one of 99. A function with no known frame fails.
# G stands in both graphs, as an inline function each object compiles, with
# frames of 100 and 60 bytes: the larger counts. P makes a call through a
# pointer, which reaches what --indirect names: D (5) and the gate, 3 + 5 + 8.
function(run_tool out_result out_text)
  execute_process(COMMAND ${TOOL} ${GRAPHS} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()
run_tool(result text a 100 --asm Gate=8 --others 7)
if(NOT result EQUAL 0 OR NOT text MATCHES "a: 93 bytes at most, 100 with 7 for DOS and interrupts, of 100 reserved")
  message(FATAL_ERROR "a stack that holds the deepest path: ${result}\n${text}")
endif()
if(NOT text MATCHES "void A\\(\\) > void B\\(\\) > void C\\(\\) > void B\\(\\) \\(again\\) > void D\\(\\) > Gate")
  message(FATAL_ERROR "the deepest path: ${text}")
endif()
run_tool(result text a 99 --asm Gate=8 --others 7)
if(result EQUAL 0 OR NOT text MATCHES "1 bytes more than the stack holds")
  message(FATAL_ERROR "a stack a byte too small: ${result}\n${text}")
endif()
run_tool(result text a 1000 g 1000)
if(result EQUAL 0 OR NOT text MATCHES "no frame is known for Gate")
  message(FATAL_ERROR "an assembly gate with no frame given: ${result}\n${text}")
endif()
run_tool(result text g 100)
if(NOT result EQUAL 0 OR NOT text MATCHES "g: 100 bytes at most")
  message(FATAL_ERROR "a function two graphs give, with its larger frame: ${result}\n${text}")
endif()
run_tool(result text p 16 --asm Gate=8 --indirect D)
if(NOT result EQUAL 0 OR NOT text MATCHES "p: 16 bytes at most" OR NOT text MATCHES "void P\\(\\) > \\(through a pointer\\) > void D\\(\\) > Gate")
  message(FATAL_ERROR "a call through a pointer to the functions named: ${result}\n${text}")
endif()
run_tool(result text p 1000 --asm Gate=8)
if(result EQUAL 0 OR NOT text MATCHES "no frame is known for __indirect_call")
  message(FATAL_ERROR "a call through a pointer with no functions named for it: ${result}\n${text}")
endif()
run_tool(result text p 1000 --asm Gate=8 --indirect D,Nowhere)
if(result EQUAL 0 OR NOT text MATCHES "no function Nowhere for the calls through a pointer")
  message(FATAL_ERROR "a function named for the indirect calls that no graph gives: ${result}\n${text}")
endif()
