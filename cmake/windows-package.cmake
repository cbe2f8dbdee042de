# The archive a Windows user unpacks and runs: the program, the boost keeper
# it starts from its own folder, the WebView2 loader it loads from there too, a short French README and the licence
# notices of what is linked into the program or shipped beside it.
set(_package ${NEROVA_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(NEROVA_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${_package}.zip CACHE INTERNAL "The Windows package")
set(_stage ${CMAKE_BINARY_DIR}/package/${_package})

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_SOURCE_DIR}/app/resources/LISEZMOI.txt.in ${CMAKE_BINARY_DIR}/generated/LISEZMOI.txt
  @ONLY NEWLINE_STYLE WIN32)

# Licence texts as Debian ships them for the libraries the cross build links
# (Brotli, nlohmann-json, the mingw-w64 runtime with winpthreads, GCC's
# runtime libraries), and the SDK's own for WebView2Loader.dll.
set(_notices
  WebView2-SDK.txt ${NEROVA_WEBVIEW2_LICENSE}
  Brotli.txt /usr/share/doc/libbrotli-dev/copyright
  nlohmann-json.txt /usr/share/doc/nlohmann-json3-dev/copyright
  mingw-w64.txt /usr/share/doc/mingw-w64-x86-64-dev/copyright
  gcc-runtime.txt /usr/share/doc/gcc-mingw-w64-base/copyright)
set(_copy_notices "")
set(_notice_files "")
while(_notices)
  list(POP_FRONT _notices _name _source)
  if(NOT EXISTS ${_source})
    message(FATAL_ERROR "Licence notice ${_source} is missing: scripts/setup.sh installs the package that ships it")
  endif()
  list(APPEND _copy_notices COMMAND ${CMAKE_COMMAND} -E copy ${_source} ${_stage}/LICENCES/${_name})
  list(APPEND _notice_files ${_source})
endwhile()

add_custom_command(
  OUTPUT ${NEROVA_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_stage} ${NEROVA_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}/LICENCES
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:nerova_frameforge> $<TARGET_FILE:nerova_keeper> ${NEROVA_WEBVIEW2_LOADER}
          ${CMAKE_BINARY_DIR}/generated/LISEZMOI.txt ${_stage}/
  ${_copy_notices}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${NEROVA_WINDOWS_ZIP} --format=zip ${_package}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/package
  DEPENDS nerova_frameforge nerova_keeper ${NEROVA_WEBVIEW2_LOADER} ${CMAKE_BINARY_DIR}/generated/LISEZMOI.txt ${_notice_files}
  COMMENT "Windows package ${_package}.zip"
  VERBATIM)
add_custom_target(nerova_windows_package ALL DEPENDS ${NEROVA_WINDOWS_ZIP})
