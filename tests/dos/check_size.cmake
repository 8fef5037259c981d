# KESTRUM.COM stays within its size: 22,528 bytes (22 KB) at most. The linker
# script already refuses a program that leaves less than 3 KB for the stack.
file(SIZE ${COM} size)
if(size GREATER LIMIT)
  message(FATAL_ERROR "KESTRUM.COM is ${size} bytes, more than ${LIMIT}")
endif()
message(STATUS "KESTRUM.COM: ${size} bytes of ${LIMIT}")
