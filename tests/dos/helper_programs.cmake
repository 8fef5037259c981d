# The small DOS programs the beds run beside KESTRUM.COM, built by the same
# toolchain (platform/dos/dos.cmake).

# The screen-dump program the DOS tests run right after a missing-file end.
kestrum_dos_program(SCRDUMP.COM ${KESTRUM_DOS_HELPER_BASE} tests/dos/screen_dump.cpp)
add_custom_target(kestrum_scrdump ALL DEPENDS ${CMAKE_BINARY_DIR}/SCRDUMP.COM)

# SCRAMBLE.COM: a resident int 21h handler that leaves junk in every register
# the interface does not define after the services the program calls, so
# that the program's reading of a register no kernel promises shows.
kestrum_dos_program(SCRAMBLE.COM ${KESTRUM_DOS_HELPER_BASE} tests/dos/scramble.cpp tests/dos/scramble_dos.S)
add_custom_target(kestrum_scramble ALL DEPENDS ${CMAKE_BINARY_DIR}/SCRAMBLE.COM)

# What the FreeDOS runs need beside the program: QEXIT.COM ends the QEMU
# session, SIGN.COM tells the host how far it has come, HOLD.COM holds a file
# open while it runs the program, FLUSH.COM writes the disks' buffers out,
# MEMWATCH.COM tells the memory the program holds; and SCRAMBLE.COM, above.
kestrum_dos_program(QEXIT.COM platform/dos/startup.S tests/freedos/qemu_exit.cpp)
kestrum_dos_program(SIGN.COM ${KESTRUM_DOS_HELPER_BASE} tests/freedos/qemu_sign.cpp)
kestrum_dos_program(HOLD.COM ${KESTRUM_DOS_HELPER_BASE} tests/freedos/hold_file.cpp)
kestrum_dos_program(FLUSH.COM ${KESTRUM_DOS_HELPER_BASE} tests/freedos/flush_disks.cpp)
kestrum_dos_program(MEMWATCH.COM ${KESTRUM_DOS_HELPER_BASE} tests/freedos/memory_watch.cpp)
add_custom_target(kestrum_freedos_helpers ALL
  DEPENDS ${CMAKE_BINARY_DIR}/QEXIT.COM ${CMAKE_BINARY_DIR}/SIGN.COM ${CMAKE_BINARY_DIR}/HOLD.COM
          ${CMAKE_BINARY_DIR}/FLUSH.COM ${CMAKE_BINARY_DIR}/MEMWATCH.COM ${CMAKE_BINARY_DIR}/SCRAMBLE.COM)

# RUNTEST.COM: the runs of a byte in the DOS build's string-instruction form
# against a count made byte by byte.
kestrum_dos_program(RUNTEST.COM ${KESTRUM_DOS_HELPER_BASE} tests/dos/byte_runs_test.cpp)
add_custom_target(kestrum_runtest ALL DEPENDS ${CMAKE_BINARY_DIR}/RUNTEST.COM)

# CRITTEST.COM: the program's own critical-error handlers, struck by a fake
# int 21h that calls int 24h as DOS does, since DOSBox never does.
kestrum_dos_program(CRITTEST.COM tests/dos/critical_test.cpp tests/dos/fake_dos.S
  ${KESTRUM_DOS_PLATFORM_SOURCES} ${KESTRUM_CORE_SOURCES})
add_custom_target(kestrum_crittest ALL DEPENDS ${CMAKE_BINARY_DIR}/CRITTEST.COM)

# TRAPTEST.COM: an overflow trap in the program's own code, and one in
# support code, with the program's handlers in place; the first counts as
# the program's own.
list(APPEND KESTRUM_DOS_OWN_CODE tests/dos/trap_in_own_code.cpp)
kestrum_dos_program(TRAPTEST.COM tests/dos/trap_test.cpp tests/dos/trap_in_own_code.cpp tests/dos/trap_in_support.cpp
  ${KESTRUM_DOS_PLATFORM_SOURCES} ${KESTRUM_CORE_SOURCES})
add_custom_target(kestrum_traptest ALL DEPENDS ${CMAKE_BINARY_DIR}/TRAPTEST.COM)
