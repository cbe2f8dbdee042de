# Sources are found by folder, so adding a file needs no CMake edit.
#
# One naming rule: NAME.h is implemented by NAME.cpp (portable, built
# everywhere) and/or a file whose suffix says where it builds:
#   NAME_linux.cpp, NAME_posix.cpp   Linux only
#   NAME_windows.cpp                 Windows only
#   NAME_gtk.cpp, NAME_webview2.cpp  the shells, built with the program only
#   *_main.cpp                       entry points, built with their program only
# Each folder is searched on its own, not below it: the shells' folders
# (app/gtk/, app/webview2/) are named beside app/ and follow the same rule,
# so a file there keeps its _gtk / _webview2 / _windows suffix.
function(nerova_collect_sources out)
  set(_all "")
  foreach(_dir IN LISTS ARGN)
    file(GLOB _found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
    list(APPEND _all ${_found})
  endforeach()
  list(FILTER _all EXCLUDE REGEX "(_gtk|_webview2|_main)\\.cpp$")
  if(WIN32)
    list(FILTER _all EXCLUDE REGEX "(_posix|_linux)\\.cpp$")
  else()
    list(FILTER _all EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()
