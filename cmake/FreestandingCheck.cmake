# The core compiled once more as freestanding code that sees only the
# compiler's own headers: a standard-library include, an exception or RTTI
# fails the build here. The objects are then checked for static constructors,
# the sources for `long`, platform conditionals, entry points that do not
# note their call site and dependencies against the support's direction.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE KESTRUM_COMPILER_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)

add_library(kestrum_core_freestanding OBJECT ${KESTRUM_CORE_SOURCES})
target_include_directories(kestrum_core_freestanding PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(kestrum_core_freestanding PRIVATE
  ${KESTRUM_WARNINGS} ${KESTRUM_CORE_FLAGS}
  -ffreestanding -nostdinc -nostdinc++ -isystem ${KESTRUM_COMPILER_INCLUDE}
  # Sanitizers add constructors of their own.
  -fno-sanitize=all)

# The lists go to the script joined by "|": a ";" would split them into
# arguments of their own.
list(TRANSFORM KESTRUM_CORE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE KESTRUM_CORE_PATHS)
list(TRANSFORM KESTRUM_STAMP_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE KESTRUM_PROGRAM_PATHS)
list(TRANSFORM KESTRUM_SUPPORT_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE KESTRUM_SUPPORT_PATHS)
file(GLOB KESTRUM_CORE_HEADERS ${PROJECT_SOURCE_DIR}/stamp/*.h ${PROJECT_SOURCE_DIR}/support/*.h)
list(JOIN KESTRUM_PROGRAM_PATHS "|" KESTRUM_PROGRAM_LIST)
list(JOIN KESTRUM_SUPPORT_PATHS "|" KESTRUM_SUPPORT_LIST)
set(KESTRUM_CHECKED_SOURCES ${KESTRUM_CORE_PATHS} ${KESTRUM_CORE_HEADERS})
list(JOIN KESTRUM_CHECKED_SOURCES "|" KESTRUM_SOURCE_LIST)
add_custom_target(kestrum_core_check ALL
  COMMAND ${CMAKE_COMMAND}
    "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:kestrum_core_freestanding>,|>"
    "-DSOURCES=${KESTRUM_SOURCE_LIST}"
    "-DPROGRAM_SOURCES=${KESTRUM_PROGRAM_LIST}" "-DSUPPORT_SOURCES=${KESTRUM_SUPPORT_LIST}"
    -DOBJDUMP=${CMAKE_OBJDUMP}
    -P ${PROJECT_SOURCE_DIR}/cmake/check_core.cmake
  DEPENDS kestrum_core_freestanding
  VERBATIM
  COMMENT "Checking the core is freestanding")
