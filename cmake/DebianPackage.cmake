# The host program as a Debian package: `cpack -G DEB` in the build folder
# (or the target `package`) makes kestrum_<version>_<arch>.deb with the
# program, its manual page, the copyright file, the changelog, the README for
# users and the example setups (the DOS one beside a Unix node's), the same
# bytes whenever it is made. As Debian's policy asks, the documents larger
# than 4 KB are compressed: the README and the changelog.

# The release date as seconds since 1970-01-01 (its days counted from the
# 1st of March of year 0, so that a leap day ends its year).
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" KESTRUM_RELEASE_EPOCH ${KESTRUM_RELEASE_DATE})
math(EXPR KESTRUM_RELEASE_EPOCH "${CMAKE_MATCH_1} - (14 - ${CMAKE_MATCH_2}) / 12")
math(EXPR KESTRUM_RELEASE_EPOCH "(${KESTRUM_RELEASE_EPOCH} * 365 + ${KESTRUM_RELEASE_EPOCH} / 4
  - ${KESTRUM_RELEASE_EPOCH} / 100 + ${KESTRUM_RELEASE_EPOCH} / 400 + (153 * ((${CMAKE_MATCH_2} + 9) % 12) + 2) / 5
  + ${CMAKE_MATCH_3} - 1 - 719468) * 86400")

set(KESTRUM_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kestrum)
install(FILES packaging/copyright DESTINATION ${KESTRUM_DOC_DIR})
# The README for users: README.md without its parts for developers.
set(KESTRUM_USER_README ${CMAKE_BINARY_DIR}/doc/README.md)
add_custom_command(OUTPUT ${KESTRUM_USER_README}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/README.md -DOUTPUT=${KESTRUM_USER_README}
          -P ${PROJECT_SOURCE_DIR}/cmake/user_readme.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/user_readme.cmake VERBATIM)
add_custom_command(OUTPUT ${KESTRUM_USER_README}.gz
  COMMAND ${KESTRUM_GZIP} -9 -n -c ${KESTRUM_USER_README} > ${KESTRUM_USER_README}.gz
  DEPENDS ${KESTRUM_USER_README} VERBATIM)
add_custom_target(kestrum_user_readme ALL DEPENDS ${KESTRUM_USER_README}.gz)
install(FILES ${KESTRUM_USER_README}.gz DESTINATION ${KESTRUM_DOC_DIR})
install(DIRECTORY examples/ DESTINATION ${KESTRUM_DOC_DIR}/examples)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${KESTRUM_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(kestrum_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${KESTRUM_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stamp the most recent caller's number into a BBS batch file")
# The extended description; CPack puts the summary before it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KESTRUM reads the log a BBS front end keeps of what its caller-ID modem
reports, finds the number reported after the last ring, and appends it
(and, where needed, the word BBS) to the first line of a batch file, so
that the command on that line receives the caller's number.

It reads its settings from KESTRUM.CFG in the current directory and takes
DOS names, drive C: being the root directory. A DOS build of the same
program is distributed apart.")
set(KESTRUM_MAINTAINER "KESTRUM developers <kestrum@example.org>" CACHE STRING "The Debian package's maintainer")
set(CPACK_PACKAGE_CONTACT ${KESTRUM_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every time in the package is the release date; its folders' modes do not
# depend on the umask.
set(CPACK_KESTRUM_RELEASE_EPOCH ${KESTRUM_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_times.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/cpack_modes.cmake)
include(CPack)
