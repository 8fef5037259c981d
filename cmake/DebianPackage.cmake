# The host program as a Debian package: `cpack -G DEB` in the build folder
# (or the target `package`) makes kestrum_<version>_<arch>.deb with the
# program, its manual page, the copyright file, the changelog, the README and
# the example setup.
set(KESTRUM_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kestrum)
install(FILES packaging/copyright README.md DESTINATION ${KESTRUM_DOC_DIR})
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
include(CPack)
