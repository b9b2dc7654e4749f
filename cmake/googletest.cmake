# GoogleTest for the tests: an installed package, else the sources that
# Debian's googletest package puts in /usr/src/googletest, built here as part
# of the build. Without either the tests are left out and the programs build.
set(SUITE_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, used when no GoogleTest is installed")

find_package(GTest QUIET)
if(GTest_FOUND)
  return()
endif()

if(EXISTS ${SUITE_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(STATUS "GoogleTest: building it from ${SUITE_GOOGLETEST_SOURCE_DIR}")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SUITE_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Its own CMakeLists names the targets GTest::gtest and GTest::gtest_main too.
else()
  message(WARNING "GoogleTest not found (no installed package, no sources in "
                  "${SUITE_GOOGLETEST_SOURCE_DIR}): the tests are not built. "
                  "Install it with: apt-get install googletest")
endif()
