# Prints the size of a .COM, the room its 64 KB data segment has left, and
# the memory it keeps while it runs (the PSP, the code and the data segment).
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
