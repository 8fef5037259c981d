# Prints the size of a .COM and the room its 64 KB segment has left.
file(SIZE ${COM} size)
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols)
string(REGEX MATCH "([0-9a-f]+) [A-Za-z] __bss_end" match "${symbols}")
math(EXPR end "0x${CMAKE_MATCH_1}")
math(EXPR data "${end} - 0x100 - ${size}")
math(EXPR free "0x10000 - ${end}")
get_filename_component(name ${COM} NAME)
message(STATUS "${name}: ${size} bytes of code and data, ${data} bytes zero-initialised, "
               "${free} bytes left in the 64 KB segment for the stack and to spare")
