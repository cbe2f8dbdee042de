# Sources are found by folder, so adding a file needs no CMake edit. The
# layers and the naming rule live in cmake/source-layout.txt, which the
# source checks read too:
#   NAME.cpp                          portable, built everywhere
#   NAME_linux.cpp, NAME_posix.cpp    Linux only (the layout's "linux:")
#   NAME_windows.cpp                  Windows only ("windows:")
#   NAME_gtk.cpp, NAME_webview2.cpp   the shells, built with the program only ("shell:")
#   *_main.cpp                        entry points, built with their program only ("entry:")
# A folder's subfolders are collected with it: the shells' folders (app/gtk/,
# app/webview2/) follow the same rule, so a file there keeps its suffix.

set(NEROVA_SOURCE_LAYOUT ${CMAKE_CURRENT_LIST_DIR}/source-layout.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NEROVA_SOURCE_LAYOUT})
# A configure globs again when a folder gains a file; the rule's own test
# includes this file as a script, where there is no configure to redo.
if(CMAKE_SCRIPT_MODE_FILE)
  set(_nerova_glob_mode "")
else()
  set(_nerova_glob_mode CONFIGURE_DEPENDS)
endif()

# NEROVA_LAYOUT_<KEY> for each "key: values" line, e.g. NEROVA_LAYOUT_LAYERS.
file(STRINGS ${NEROVA_SOURCE_LAYOUT} _nerova_layout_lines REGEX "^[a-z]+:")
foreach(_line IN LISTS _nerova_layout_lines)
  string(REGEX MATCH "^([a-z]+):(.*)$" _ "${_line}")
  string(TOUPPER "${CMAKE_MATCH_1}" _key)
  separate_arguments(NEROVA_LAYOUT_${_key} UNIX_COMMAND "${CMAKE_MATCH_2}")
endforeach()
foreach(_key LAYERS LINUX WINDOWS SHELL ENTRY)
  if(NOT NEROVA_LAYOUT_${_key})
    string(TOLOWER ${_key} _key)
    message(FATAL_ERROR "${NEROVA_SOURCE_LAYOUT} has no \"${_key}:\" line")
  endif()
endforeach()

# The layers present in the tree, in order: BELOW a layer (not itself) or
# THROUGH one (itself included).
function(nerova_layers out mode layer)
  list(FIND NEROVA_LAYOUT_LAYERS ${layer} _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${layer} is not a layer of ${NEROVA_SOURCE_LAYOUT}")
  endif()
  if(mode STREQUAL "THROUGH")
    math(EXPR _at "${_at} + 1")
  elseif(NOT mode STREQUAL "BELOW")
    message(FATAL_ERROR "nerova_layers: BELOW or THROUGH, not ${mode}")
  endif()
  list(SUBLIST NEROVA_LAYOUT_LAYERS 0 ${_at} _named)
  set(_present "")
  foreach(_dir IN LISTS _named)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${_dir})
      list(APPEND _present ${_dir})
    endif()
  endforeach()
  set(${out} ${_present} PARENT_SCOPE)
endfunction()

# A regular expression matching NAME_<one of the suffixes>.cpp.
function(_nerova_suffix_pattern out)
  list(JOIN ARGN "|" _alternatives)
  set(${out} "_(${_alternatives})\\.cpp$" PARENT_SCOPE)
endfunction()

# Drops from the list what this system's libraries leave out: the shells'
# files, entry points and the other system's implementations.
function(_nerova_keep_library_sources list_var)
  set(_kept ${${list_var}})
  _nerova_suffix_pattern(_with_program ${NEROVA_LAYOUT_SHELL} ${NEROVA_LAYOUT_ENTRY})
  list(FILTER _kept EXCLUDE REGEX "${_with_program}")
  if(WIN32)
    _nerova_suffix_pattern(_elsewhere ${NEROVA_LAYOUT_LINUX})
  else()
    _nerova_suffix_pattern(_elsewhere ${NEROVA_LAYOUT_WINDOWS})
  endif()
  list(FILTER _kept EXCLUDE REGEX "${_elsewhere}")
  list(SORT _kept)
  set(${list_var} ${_kept} PARENT_SCOPE)
endfunction()

# The library sources of these folders and their subfolders for this system.
function(nerova_collect_sources out)
  set(_all "")
  foreach(_dir IN LISTS ARGN)
    file(GLOB_RECURSE _found ${_nerova_glob_mode} ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
    list(APPEND _all ${_found})
  endforeach()
  list(REMOVE_DUPLICATES _all)
  _nerova_keep_library_sources(_all)
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# The sources implementing each header named without its .h (app/window_fit
# for app/window_fit.h) for this system, by the same rule.
function(nerova_sources_of out)
  set(_suffixes ${NEROVA_LAYOUT_LINUX} ${NEROVA_LAYOUT_WINDOWS} ${NEROVA_LAYOUT_SHELL} ${NEROVA_LAYOUT_ENTRY})
  list(JOIN _suffixes "|" _alternatives)
  set(_all "")
  foreach(_name IN LISTS ARGN)
    file(GLOB _found ${_nerova_glob_mode} ${CMAKE_SOURCE_DIR}/${_name}.cpp ${CMAKE_SOURCE_DIR}/${_name}_*.cpp)
    get_filename_component(_base ${_name} NAME)
    list(FILTER _found INCLUDE REGEX "/${_base}(_(${_alternatives}))?\\.cpp$")
    if(NOT _found)
      message(FATAL_ERROR "nothing implements ${_name}.h")
    endif()
    list(APPEND _all ${_found})
  endforeach()
  _nerova_keep_library_sources(_all)
  set(${out} ${_all} PARENT_SCOPE)
endfunction()
