# One CMake version is the least the build takes: CMakeLists.txt asks for it,
# CMakePresets.json (whose workflow presets the README gives) asks for it,
# and the scripts the build runs with cmake -P set their policies by it.
file(READ ${SOURCE}/CMakeLists.txt lists)
if(NOT lists MATCHES "cmake_minimum_required\\(VERSION ([0-9]+)\\.([0-9]+)\\)")
  message(FATAL_ERROR "CMakeLists.txt names no minimum version")
endif()
set(minimum ${CMAKE_MATCH_1}.${CMAKE_MATCH_2})
file(READ ${SOURCE}/CMakePresets.json presets)
string(JSON major GET "${presets}" cmakeMinimumRequired major)
string(JSON minor GET "${presets}" cmakeMinimumRequired minor)
if(NOT "${major}.${minor}" STREQUAL minimum)
  message(FATAL_ERROR "CMakePresets.json asks for CMake ${major}.${minor}, CMakeLists.txt for ${minimum}")
endif()
file(GLOB_RECURSE scripts ${SOURCE}/cmake/*.cmake ${SOURCE}/tests/*.cmake ${SOURCE}/platform/*.cmake
     ${SOURCE}/packaging/*.cmake)
foreach(script IN LISTS scripts)
  file(STRINGS ${script} policies REGEX "^cmake_policy\\(VERSION")
  foreach(policy IN LISTS policies)
    if(NOT policy STREQUAL "cmake_policy(VERSION ${minimum})")
      message(FATAL_ERROR "${script}: ${policy}, where the build asks for CMake ${minimum}")
    endif()
  endforeach()
endforeach()
