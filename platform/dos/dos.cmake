# KESTRUM.COM: the same core, compiled by g++ in 16-bit mode for a 386 and
# linked by GNU ld with the project's start-up code and linker script. The
# host build does not depend on it; where the compiler cannot make 16-bit code
# the DOS program is left out, with a warning (and the DOS tests then fail).

# Arguments in registers and a 4-byte stack alignment make the code a tenth
# smaller; the assembly files (interrupts.S) call and are called that way.
# For 16-bit code g++ keeps a frame pointer unless told otherwise; nothing
# walks the frames, and without it the code is another twentieth smaller.
# The call graph of each object (-fcallgraph-info) gives the stack's depth.
set(KESTRUM_DOS_FLAGS
  -std=c++20 -m16 -march=i386 -Os -mregparm=3 -mpreferred-stack-boundary=2 -freg-struct-return -fomit-frame-pointer
  -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-pic -fno-pie -fno-asynchronous-unwind-tables -fno-stack-protector
  -fno-delete-null-pointer-checks -fcf-protection=none
  -ffunction-sections -fdata-sections -fcallgraph-info=su
  -nostdinc -nostdinc++ -isystem ${KESTRUM_COMPILER_INCLUDE}
  -I${PROJECT_SOURCE_DIR} -DKESTRUM_VERSION_TEXT="${PROJECT_VERSION}" -DKESTRUM_CHECK_INVARIANTS=0
  ${KESTRUM_WARNINGS})

# The deepest stack the program's code can use, read from the call graphs
# g++ writes beside each object (-fcallgraph-info), by a tool of the build's
# (built even where KESTRUM.COM is not, for the test that then fails).
add_executable(kestrum_stack_depth cmake/stack_depth.cpp)
target_compile_options(kestrum_stack_depth PRIVATE ${KESTRUM_WARNINGS})

# The probe runs in the build folder, where g++ leaves its call graph
# (null.ci), not wherever cmake was started.
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} ${KESTRUM_DOS_FLAGS} -x c++ -c /dev/null -o /dev/null
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  RESULT_VARIABLE KESTRUM_DOS_PROBE ERROR_QUIET OUTPUT_QUIET)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT KESTRUM_DOS_PROBE EQUAL 0)
  message(WARNING "${CMAKE_CXX_COMPILER} is no g++ that makes 16-bit code: KESTRUM.COM is not built")
  set(KESTRUM_DOS_AVAILABLE OFF)
  return()
endif()
set(KESTRUM_DOS_AVAILABLE ON)

find_program(KESTRUM_LD ld REQUIRED)
find_program(KESTRUM_OBJCOPY objcopy REQUIRED)
find_program(KESTRUM_NM nm REQUIRED)

# The program's own code, as against the support routines it calls: an
# overflow trap tells error 6 from error 5 by which of the two it struck in.
# Its objects put their code in section .text_program, which the linker
# script places between __program_text_start and __program_text_end; the
# list, not a file's name or directory, decides (a test program that strikes
# a trap in code of its own adds to it).
set(KESTRUM_DOS_OWN_CODE ${KESTRUM_STAMP_SOURCES})

# Compiles each source for DOS into its own directory per program; object
# names keep their source directory ("stamp_log_scan.o").
function(kestrum_dos_objects out_var program)
  set(objects)
  foreach(source IN LISTS ARGN)
    get_filename_component(directory ${source} DIRECTORY)
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(extension ${source} EXT)
    string(REPLACE "/" "_" prefix ${directory})
    set(object ${CMAKE_BINARY_DIR}/dos/${program}/${prefix}_${name}.o)
    if(extension STREQUAL ".S")
      set(command ${CMAKE_C_COMPILER} -m32 -c ${PROJECT_SOURCE_DIR}/${source} -o ${object})
      set(depends ${PROJECT_SOURCE_DIR}/${source})
      add_custom_command(OUTPUT ${object} COMMAND ${command} DEPENDS ${depends}
                         COMMENT "DOS: assembling ${source}" VERBATIM)
    elseif(source IN_LIST KESTRUM_DOS_OWN_CODE)
      # All of the object's own code in one section (inline functions from
      # headers keep sections of their own, and count as support).
      add_custom_command(OUTPUT ${object}
        # The dependencies name the object the rule makes, not the
        # intermediate file, so that a changed header rebuilds it.
        COMMAND ${CMAKE_CXX_COMPILER} ${KESTRUM_DOS_FLAGS} -fno-function-sections -MD -MF ${object}.d -MT ${object}
                -c ${PROJECT_SOURCE_DIR}/${source} -o ${object}.own
        COMMAND ${KESTRUM_OBJCOPY} --rename-section .text=.text_program ${object}.own ${object}
        DEPENDS ${PROJECT_SOURCE_DIR}/${source}
        DEPFILE ${object}.d
        COMMENT "DOS: compiling ${source} as the program's own code" VERBATIM)
    else()
      add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_CXX_COMPILER} ${KESTRUM_DOS_FLAGS} -MD -MF ${object}.d
                -c ${PROJECT_SOURCE_DIR}/${source} -o ${object}
        DEPENDS ${PROJECT_SOURCE_DIR}/${source}
        DEPFILE ${object}.d
        COMMENT "DOS: compiling ${source}" VERBATIM)
    endif()
    list(APPEND objects ${object})
  endforeach()
  set(${out_var} ${objects} PARENT_SCOPE)
endfunction()

# Compiles and links sources into build/<com_name> and reports its size and
# the room left; with STACK_REPORT first, its stacks too. Only one target may
# build the file.
function(kestrum_dos_program com_name)
  get_filename_component(stem ${com_name} NAME_WE)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dos/${stem})
  set(sources ${ARGN})
  set(stack_report)
  set(stack_tool)
  if(ARGV1 STREQUAL "STACK_REPORT")
    list(POP_FRONT sources)
    set(stack_report -DSTACK_DEPTH=$<TARGET_FILE:kestrum_stack_depth> -DGRAPHS=${CMAKE_BINARY_DIR}/dos/${stem})
    set(stack_tool kestrum_stack_depth)
  endif()
  kestrum_dos_objects(objects ${stem} ${sources})
  set(elf ${CMAKE_BINARY_DIR}/dos/${stem}.elf)
  set(com ${CMAKE_BINARY_DIR}/${com_name})
  add_custom_command(OUTPUT ${com}
    COMMAND ${KESTRUM_LD} -m elf_i386 -T ${PROJECT_SOURCE_DIR}/platform/dos/kestrum.ld
            --gc-sections --orphan-handling=error --no-warn-rwx-segments
            --no-check-sections -o ${elf} ${objects}
    COMMAND ${KESTRUM_OBJCOPY} -O binary ${elf} ${com}
    COMMAND ${CMAKE_COMMAND} -DELF=${elf} -DCOM=${com} -DNM=${KESTRUM_NM} ${stack_report}
            -P ${PROJECT_SOURCE_DIR}/platform/dos/report_size.cmake
    DEPENDS ${objects} ${PROJECT_SOURCE_DIR}/platform/dos/kestrum.ld ${stack_tool}
    COMMENT "DOS: linking ${com_name}" VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dos)
set(KESTRUM_DOS_PLATFORM_SOURCES
  platform/dos/startup.S
  platform/dos/interrupts.S
  platform/dos/command_words.cpp
  platform/dos/dos_memory.cpp
  platform/dos/dos_conventions.cpp
  platform/dos/dos_program.cpp
  platform/dos/dos_screen.cpp
  platform/dos/dos_services.cpp)
kestrum_dos_program(KESTRUM.COM STACK_REPORT platform/dos/dos_main.cpp ${KESTRUM_DOS_PLATFORM_SOURCES}
  ${KESTRUM_CORE_SOURCES})

# What a small helper program the tests and benchmarks run starts from
# (tests/dos/helper_dos.h): the start-up code, the memory routines g++ may
# call, the command words split as the program splits its own, and the
# decimal form of a number.
set(KESTRUM_DOS_HELPER_BASE
  platform/dos/startup.S platform/dos/dos_memory.cpp platform/dos/command_words.cpp support/text/shown.cpp)

# The distribution archive for DOS users, named in 8.3 with the version's
# digits (KESTR100.ZIP for 1.0.0).
string(REPLACE "." "" KESTRUM_VERSION_DIGITS ${PROJECT_VERSION})
set(KESTRUM_ARCHIVE_NAME KESTR${KESTRUM_VERSION_DIGITS}.ZIP)
string(LENGTH "KESTR${KESTRUM_VERSION_DIGITS}" KESTRUM_ARCHIVE_STEM_LENGTH)
if(KESTRUM_ARCHIVE_STEM_LENGTH GREATER 8)
  message(FATAL_ERROR "${KESTRUM_ARCHIVE_NAME} is no 8.3 name")
endif()
set(KESTRUM_ARCHIVE ${CMAKE_BINARY_DIR}/${KESTRUM_ARCHIVE_NAME})
# The SvarDOS package, named as SvarDOS's packages are (kestrum-1.0.0.svp).
set(KESTRUM_PACKAGE ${CMAKE_BINARY_DIR}/kestrum-${PROJECT_VERSION}.svp)
# Both written by the project's own tool (tools/zip), the same bytes on every
# build.
add_custom_command(OUTPUT ${KESTRUM_ARCHIVE} ${KESTRUM_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/platform/dos/dist -DCOM=${CMAKE_BINARY_DIR}/KESTRUM.COM
          -DSTAGE=${CMAKE_BINARY_DIR}/dist -DARCHIVE=${KESTRUM_ARCHIVE} -DPACKAGE=${KESTRUM_PACKAGE}
          -DVERSION=${PROJECT_VERSION} -DDATE=${KESTRUM_RELEASE_DATE} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          -DMAKE_ZIP=$<TARGET_FILE:kestrum_make_zip>
          -P ${PROJECT_SOURCE_DIR}/platform/dos/make_archive.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/KESTRUM.COM ${PROJECT_SOURCE_DIR}/platform/dos/dist/KESTRUM.DOC
          ${PROJECT_SOURCE_DIR}/platform/dos/dist/KESTRUM.CFG ${PROJECT_SOURCE_DIR}/platform/dos/dist/FILE_ID.DIZ
          ${PROJECT_SOURCE_DIR}/platform/dos/dist/KESTRUM.LSM
          ${PROJECT_SOURCE_DIR}/platform/dos/make_archive.cmake ${PROJECT_SOURCE_DIR}/LICENSE kestrum_make_zip
  COMMENT "DOS: packing ${KESTRUM_ARCHIVE_NAME} and kestrum-${PROJECT_VERSION}.svp" VERBATIM)
# One target builds the program and its archive; dos-archive names it.
add_custom_target(kestrum_com ALL DEPENDS ${CMAKE_BINARY_DIR}/KESTRUM.COM ${KESTRUM_ARCHIVE} ${KESTRUM_PACKAGE})
add_custom_target(dos-archive)
add_dependencies(dos-archive kestrum_com)
