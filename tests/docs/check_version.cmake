# The README, the manual page and the changelog's newest entry give the
# version the build defines.
file(READ ${README} readme)
if(NOT readme MATCHES "\nVersion ${VERSION}\\.?\n")
  message(FATAL_ERROR "README.md does not say \"Version ${VERSION}\" on a line of its own")
endif()
file(READ ${PAGE} page)
if(NOT page MATCHES "\"KESTRUM ${VERSION}\"")
  message(FATAL_ERROR "the manual page does not give version ${VERSION}")
endif()
file(STRINGS ${CHANGELOG} entries LIMIT_COUNT 1)
if(NOT entries MATCHES "^kestrum \\(${VERSION}\\) ")
  message(FATAL_ERROR "the changelog's newest entry is \"${entries}\", not version ${VERSION}")
endif()
