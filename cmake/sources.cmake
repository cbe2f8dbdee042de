# Sources are found by folder so that adding a file needs no CMake edit.
# Platform files carry a suffix: _posix/_linux (here), _windows, _gtk (the
# window, built apart), and entry points end in _main.cpp.
function(nerova_collect_sources out)
  set(_all "")
  foreach(_dir IN LISTS ARGN)
    file(GLOB _found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
    list(APPEND _all ${_found})
  endforeach()
  list(FILTER _all EXCLUDE REGEX "(_gtk|_main)\\.cpp$")
  if(WIN32)
    list(FILTER _all EXCLUDE REGEX "(_posix|_linux)\\.cpp$")
  else()
    list(FILTER _all EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()
