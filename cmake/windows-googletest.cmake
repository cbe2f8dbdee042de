# GoogleTest has no mingw build in Debian: build it from the sources that
# Debian's googletest package installs. Built once per build tree.
set(NEROVA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
if(NOT EXISTS ${NEROVA_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${NEROVA_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(INSTALL_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${NEROVA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(_target IN ITEMS gtest gtest_main gmock gmock_main)
  # Third-party code: our warning set is not theirs.
  target_compile_options(${_target} PRIVATE -w)
endforeach()
