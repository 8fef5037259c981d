# The core compiled once more as freestanding code that sees only the
# compiler's own headers: a standard-library include, an exception or RTTI
# fails the build here. The objects are then checked for static constructors,
# the sources for `long`, platform conditionals, entry points that do not
# note their call site and dependencies against the support's direction,
# and what the objects link to against the same floors.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE KESTRUM_COMPILER_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)

add_library(kestrum_core_freestanding OBJECT ${KESTRUM_CORE_SOURCES})
target_include_directories(kestrum_core_freestanding PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(kestrum_core_freestanding PRIVATE
  ${KESTRUM_WARNINGS} ${KESTRUM_CORE_FLAGS}
  -ffreestanding -nostdinc -nostdinc++ -isystem ${KESTRUM_COMPILER_INCLUDE}
  # Sanitizers add constructors of their own.
  -fno-sanitize=all)

# The objects are checked for static constructors; the sources, on their
# tokens, by a program of the build's own (cmake/check_core.cpp).
add_executable(kestrum_core_check_tool cmake/check_core.cpp)
# GCC 12 sees false overlaps (-Wrestrict) in std::string joins.
target_compile_options(kestrum_core_check_tool PRIVATE ${KESTRUM_WARNINGS} $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
list(TRANSFORM KESTRUM_STAMP_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE KESTRUM_PROGRAM_PATHS)
list(TRANSFORM KESTRUM_SUPPORT_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE KESTRUM_SUPPORT_PATHS)
file(GLOB KESTRUM_CORE_HEADERS ${PROJECT_SOURCE_DIR}/stamp/*.h ${PROJECT_SOURCE_DIR}/support/*/*.h)
add_custom_target(kestrum_core_check ALL
  COMMAND kestrum_core_check_tool --program ${KESTRUM_PROGRAM_PATHS} --support ${KESTRUM_SUPPORT_PATHS}
          --headers ${KESTRUM_CORE_HEADERS}
  # The list goes to the script joined by "|": a ";" would split it into
  # arguments of its own.
  COMMAND ${CMAKE_COMMAND} "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:kestrum_core_freestanding>,|>" -DOBJDUMP=${CMAKE_OBJDUMP}
          -DNM=${CMAKE_NM} -DCHECK_TOOL=$<TARGET_FILE:kestrum_core_check_tool>
          -DLINKS=${CMAKE_BINARY_DIR}/core_links.txt -P ${PROJECT_SOURCE_DIR}/cmake/check_core_objects.cmake
  DEPENDS kestrum_core_freestanding kestrum_core_check_tool
  VERBATIM
  COMMENT "Checking the core is freestanding")
