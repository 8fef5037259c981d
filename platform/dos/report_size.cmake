# Prints the size of a .COM, the room its 64 KB data segment has left, and
# the memory it keeps while it runs (the PSP, the code and the data segment).
# Given STACK_DEPTH (cmake/stack_depth.cpp) and GRAPHS (the directory of its
# objects' call graphs), also the deepest stack its code can use against the
# stacks it reserves; with CHECK, a stack too small fails.
file(SIZE ${COM} size)
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols)
function(symbol_value name out_var)
  string(REGEX MATCH "([0-9a-f]+) [A-Za-z] ${name}\n" match "${symbols}")
  math(EXPR value "0x${CMAKE_MATCH_1}")
  set(${out_var} ${value} PARENT_SCOPE)
endfunction()
symbol_value(__code_end code_end)
symbol_value(__stack_top data_end)
symbol_value(__program_paragraphs paragraphs)
math(EXPR code "${code_end} - 0x100")
math(EXPR free "0xFFF0 - ${data_end}")
math(EXPR memory "${paragraphs} * 16")
get_filename_component(name ${COM} NAME)
message(STATUS "${name}: ${size} bytes, ${code} of them code; data and stack ${data_end} bytes, "
               "${free} left in their 64 KB segment; ${memory} bytes of memory while it runs")

if(NOT STACK_DEPTH)
  return()
endif()
# The program's stack lies between the end of its data, on a paragraph, and
# __stack_top (kestrum.ld); the handlers' own in interrupts.S.
symbol_value(__bss_end bss_end)
symbol_value(HandlerStack handler_stack)
symbol_value(HandlerStackTop handler_stack_top)
math(EXPR reserved "${data_end} - (${bss_end} + 15) / 16 * 16")
math(EXPR handler_reserved "${handler_stack_top} - ${handler_stack}")
# The int 21h gates of interrupts.S push 24 bytes beside their return address
# and SS for a moment. DOS saves the caller's registers on the caller's stack
# before it takes its own, and the int 21h and int 24h frames stand there
# too; a hardware interrupt's handlers (the BIOS's, and those of resident
# programs on its chain) push onto whatever stack they find: 512 bytes are
# kept for all of these.
execute_process(
  COMMAND ${STACK_DEPTH} ${GRAPHS} DosMain ${reserved}
          ProbeCriticalError,DivideErrorTrap,OverflowTrap ${handler_reserved}
          --asm DosCall=32 --asm DosCallShort=32 --others 512
          # The steps the rooms give the fatal end (support/fail/fatal_error.h).
          --indirect ReportFatalError,PromptAtConsole,PutBackStart,CloseOpenFiles,ReleaseFilesInTransition
  RESULT_VARIABLE stack_fits OUTPUT_VARIABLE stack_report)
string(STRIP "${stack_report}" stack_report)
message(STATUS "${name} stacks:\n${stack_report}")
if(CHECK AND NOT stack_fits EQUAL 0)
  message(FATAL_ERROR "${name}: a stack is too small for the deepest path of its code")
endif()
