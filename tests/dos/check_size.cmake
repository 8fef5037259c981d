# KESTRUM.COM stays within its size: 28,672 bytes (28 KB) at most. The linker
# script already refuses data and a 3 KB stack that pass their 64 KB segment.
file(SIZE ${COM} size)
if(size GREATER LIMIT)
  message(FATAL_ERROR "KESTRUM.COM is ${size} bytes, more than ${LIMIT}")
endif()
message(STATUS "KESTRUM.COM: ${size} bytes of ${LIMIT}")
