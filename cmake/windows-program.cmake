# The Windows half: system libraries of the core and the program with its
# resources (manifest, version, icon group). The WebView2 shell needs its SDK,
# which is not available here, so the program stops after the runtime check.
enable_language(RC)
target_link_libraries(nerova_core PUBLIC ntdll advapi32 shell32 ole32 comctl32)
target_compile_definitions(nerova_core PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

find_program(NEROVA_NODE node REQUIRED)
set(NEROVA_ICON_SIZES 16 24 32 48 64 128 256)
set(_icon_pngs "")
foreach(_size IN LISTS NEROVA_ICON_SIZES)
  list(APPEND _icon_pngs ${CMAKE_SOURCE_DIR}/host/resources/app-icon-${_size}.png)
endforeach()
set(NEROVA_ICON_FILE ${CMAKE_BINARY_DIR}/generated/nerova_frameforge.ico)
add_custom_command(
  OUTPUT ${NEROVA_ICON_FILE}
  COMMAND ${NEROVA_NODE} ${CMAKE_SOURCE_DIR}/tools/make_icon_group.mjs ${NEROVA_ICON_FILE} ${_icon_pngs}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icon_group.mjs ${_icon_pngs}
  COMMENT "Icon group from the application icon PNGs"
  VERBATIM)

string(REPLACE "." "," NEROVA_VERSION_COMMAS "${PROJECT_VERSION}.0")
set(NEROVA_MANIFEST_FILE ${CMAKE_SOURCE_DIR}/host/app_windows.manifest)
configure_file(${CMAKE_SOURCE_DIR}/host/app_windows.rc.in ${CMAKE_BINARY_DIR}/generated/app_windows.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/generated/app_windows.rc PROPERTIES
  OBJECT_DEPENDS "${NEROVA_ICON_FILE};${NEROVA_MANIFEST_FILE}")

add_executable(nerova_frameforge WIN32
  ${CMAKE_SOURCE_DIR}/host/app_windows_main.cpp
  ${CMAKE_BINARY_DIR}/generated/app_windows.rc)
target_link_libraries(nerova_frameforge PRIVATE nerova_core)
set_target_properties(nerova_frameforge PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host)
