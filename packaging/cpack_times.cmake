# Read by cpack as the project's CPack settings: every time in the .deb (its
# ar members' and its archives' entries') becomes the release date, so that
# the package is the same from build to build.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_KESTRUM_RELEASE_EPOCH})
