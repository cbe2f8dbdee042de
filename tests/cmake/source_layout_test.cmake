# The source rule against a small tree: which files each system's libraries
# take, subfolders included, which layers are present in order, and which
# files implement a named header.
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch> -P source_layout_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/sources.cmake)

set(_tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${_tree})
foreach(_file IN ITEMS
    base/text.cpp base/runner_posix.cpp base/runner_windows.cpp base/runner.h
    bridge/scan.cpp
    app/shell.cpp app/shell_linux.cpp app/shell_gtk.cpp app/shell_fit.cpp app/shell_windows.cpp
    app/nerova_main.cpp app/app_windows_main.cpp
    app/gtk/page_host_gtk.cpp app/gtk/lockdown_posix.cpp
    app/webview2/page_host_webview2.cpp app/webview2/runtime_version.cpp app/webview2/dialog_windows.cpp
    keeper/daemon/server_linux.cpp keeper/client/client.cpp
    tools/devtool_main.cpp)
  file(WRITE ${_tree}/${_file} "")
endforeach()
set(CMAKE_SOURCE_DIR ${_tree})

set(_failures 0)
# EXPECTED holds paths under the tree.
function(_expect what actual)
  list(TRANSFORM actual REPLACE "^${_tree}/" "")
  set(_expected ${ARGN})
  list(SORT _expected)
  if(NOT "${actual}" STREQUAL "${_expected}")
    message(SEND_ERROR "${what}:\n  got      ${actual}\n  expected ${_expected}")
    math(EXPR _failures "${_failures} + 1")
    set(_failures ${_failures} PARENT_SCOPE)
  endif()
endfunction()

foreach(_system linux windows)
  if(_system STREQUAL "windows")
    set(WIN32 1)
  else()
    unset(WIN32)
  endif()
  nerova_collect_sources(_found base app keeper)
  nerova_sources_of(_shell app/shell)
  nerova_sources_of(_lockdown app/gtk/lockdown)
  if(_system STREQUAL "linux")
    _expect("linux libraries" "${_found}" base/text.cpp base/runner_posix.cpp app/shell.cpp app/shell_linux.cpp
            app/shell_fit.cpp app/gtk/lockdown_posix.cpp app/webview2/runtime_version.cpp keeper/daemon/server_linux.cpp
            keeper/client/client.cpp)
    _expect("linux app/shell.h" "${_shell}" app/shell.cpp app/shell_linux.cpp)
    _expect("linux app/gtk/lockdown.h" "${_lockdown}" app/gtk/lockdown_posix.cpp)
  else()
    _expect("windows libraries" "${_found}" base/text.cpp base/runner_windows.cpp app/shell.cpp app/shell_fit.cpp
            app/shell_windows.cpp app/webview2/runtime_version.cpp app/webview2/dialog_windows.cpp
            keeper/client/client.cpp)
    _expect("windows app/shell.h" "${_shell}" app/shell.cpp app/shell_windows.cpp)
    _expect("windows app/gtk/lockdown.h" "${_lockdown}")
  endif()
endforeach()

# assets/ is a layer between them that this tree lacks.
nerova_layers(_below_app BELOW app)
nerova_layers(_through_bridge THROUGH bridge)
nerova_layers(_below_base BELOW base)
foreach(_case _below_app _through_bridge _below_base)
  list(TRANSFORM ${_case} PREPEND "${_tree}/")
endforeach()
_expect("layers below app" "${_below_app}" base bridge keeper)
_expect("layers through bridge" "${_through_bridge}" base bridge)
_expect("layers below base" "${_below_base}")

if(_failures GREATER 0)
  message(FATAL_ERROR "${_failures} case(s) failed")
endif()
message(STATUS "source layout: every case as expected")
