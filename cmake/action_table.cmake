# The optimization actions come from the interface's own table
# (ui/src/features/lab/actionTable.json): one row per action, in the lab's
# order, with its cards' texts, its Windows side and its Linux side.
# Generated at configure time with CMake's own JSON reader: a malformed row
# stops the configure with its place and fault, before any compiler sees a
# half table.
#
# Also runs as a script, for the generator's own test:
#   cmake -DTABLE=table.json -DOUT_DIR=dir -P cmake/action_table.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(_nerova_action_literal out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# `out` receives the member `key` of the JSON object `object`, which must be
# of `type` (STRING, BOOLEAN, ARRAY, OBJECT). `_where` names the row.
function(_nerova_action_member out object key type)
  string(JSON _type ERROR_VARIABLE _missing TYPE "${object}" ${key})
  if(_missing)
    message(FATAL_ERROR "action table: ${_where}: missing \"${key}\"")
  endif()
  if(NOT _type STREQUAL type)
    message(FATAL_ERROR "action table: ${_where}: \"${key}\" is ${_type}, not ${type}")
  endif()
  string(JSON _value GET "${object}" ${key})
  if(type STREQUAL "STRING" AND _value STREQUAL "")
    message(FATAL_ERROR "action table: ${_where}: \"${key}\" is empty")
  endif()
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()

# Like _nerova_action_member for an optional text; empty when absent.
function(_nerova_action_optional out object key)
  string(JSON _type ERROR_VARIABLE _missing TYPE "${object}" ${key})
  if(_missing)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  if(NOT _type STREQUAL "STRING")
    message(FATAL_ERROR "action table: ${_where}: \"${key}\" is ${_type}, not STRING")
  endif()
  string(JSON _value GET "${object}" ${key})
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()

# `out` receives `{"a", "b"}` from the array member `key` of `object`.
function(_nerova_action_words out object key)
  _nerova_action_member(_array "${object}" ${key} ARRAY)
  string(JSON _count LENGTH "${_array}")
  set(_words "")
  if(_count GREATER 0)
    math(EXPR _last "${_count} - 1")
    foreach(_j RANGE ${_last})
      string(JSON _word GET "${_array}" ${_j})
      _nerova_action_literal(_word "${_word}")
      if(_j GREATER 0)
        string(APPEND _words ", ")
      endif()
      string(APPEND _words "${_word}")
    endforeach()
  endif()
  set(${out} "{${_words}}" PARENT_SCOPE)
endfunction()

# One OptimizationAction initializer from the row's "windows" object.
function(_nerova_windows_row out action windows)
  _nerova_action_literal(_name "${action}")
  _nerova_action_member(_kind "${windows}" kind STRING)
  if(_kind STREQUAL "page")
    _nerova_action_member(_uri "${windows}" uri STRING)
    _nerova_action_member(_label "${windows}" label STRING)
    if(NOT _uri MATCHES "^ms-settings:")
      message(FATAL_ERROR "action table: ${_where}: a page's \"uri\" starts with ms-settings:")
    endif()
    _nerova_action_literal(_uri "${_uri}")
    _nerova_action_literal(_label "${_label}")
    set(_row ".name = ${_name}, .kind = ActionKind::SettingsPage, .target = ${_uri}, .args = {}, .text = ${_label}")
    string(APPEND _row ", .captures_output = false, .message_suffix = \"\", .failure_text = \"\"")
  elseif(_kind STREQUAL "tool" OR _kind STREQUAL "command" OR _kind STREQUAL "script")
    _nerova_action_member(_program "${windows}" program STRING)
    _nerova_action_words(_args "${windows}" args)
    _nerova_action_literal(_program "${_program}")
    if(_kind STREQUAL "tool")
      _nerova_action_member(_text "${windows}" label STRING)
      set(_kind_name Tool)
    else()
      _nerova_action_member(_text "${windows}" success STRING)
      set(_kind_name Command)
    endif()
    _nerova_action_literal(_text "${_text}")
    set(_row ".name = ${_name}, .kind = ActionKind::${_kind_name}, .target = ${_program}, .args = ${_args}")
    string(APPEND _row ", .text = ${_text}")
    if(NOT _kind STREQUAL "script")
      string(APPEND _row ", .captures_output = false, .message_suffix = \"\", .failure_text = \"\"")
    endif()
    if(_kind STREQUAL "script")
      _nerova_action_member(_captures "${windows}" capturesOutput BOOLEAN)
      _nerova_action_optional(_suffix "${windows}" successSuffix)
      _nerova_action_member(_failure "${windows}" failure STRING)
      if(_captures)
        set(_captures true)
      else()
        set(_captures false)
      endif()
      _nerova_action_literal(_suffix "${_suffix}")
      _nerova_action_literal(_failure "${_failure}")
      set(_row ".name = ${_name}, .kind = ActionKind::Script, .target = ${_program}, .args = ${_args}")
      string(APPEND _row ", .text = ${_text}, .captures_output = ${_captures}")
      string(APPEND _row ", .message_suffix = ${_suffix}, .failure_text = ${_failure}")
    endif()
  else()
    message(FATAL_ERROR "action table: ${_where}: \"kind\" is \"${_kind}\", not page, tool, command or script")
  endif()
  # Every member named: GCC asks for them even in designated initializers.
  set(${out} "    {${_row}},\n" PARENT_SCOPE)
endfunction()

# One LinuxAction initializer from the row's "linux" member: "none", or an
# object with a form, its text and a command line for at least one desktop.
# A row without a meaning keeps the form its Windows kind suggests; it is
# never read.
function(_nerova_linux_row out action row windows_kind)
  _nerova_action_literal(_name "${action}")
  string(JSON _type ERROR_VARIABLE _missing TYPE "${row}" linux)
  if(_missing)
    message(FATAL_ERROR "action table: ${_where}: missing \"linux\" (an object, or \"none\" when there is none)")
  endif()
  if(_type STREQUAL "STRING")
    string(JSON _none GET "${row}" linux)
    if(NOT _none STREQUAL "none")
      message(FATAL_ERROR "action table: ${_where}: \"linux\" is \"${_none}\", not an object or \"none\"")
    endif()
    if(windows_kind STREQUAL "page")
      set(_form Opened)
    elseif(windows_kind STREQUAL "tool")
      set(_form Launched)
    else()
      set(_form Command)
    endif()
    set(${out} "    {${_name}, LinuxActionForm::${_form}, \"\", \"\", \"\", \"\"},\n" PARENT_SCOPE)
    return()
  endif()
  _nerova_action_member(_linux "${row}" linux OBJECT)
  _nerova_action_member(_form "${_linux}" form STRING)
  if(_form STREQUAL "opened" OR _form STREQUAL "launched")
    _nerova_action_member(_text "${_linux}" label STRING)
  elseif(_form STREQUAL "command")
    _nerova_action_member(_text "${_linux}" success STRING)
  elseif(_form STREQUAL "builtin")
    # Work the host does itself: the builtin's name takes the place of a
    # command line, the success text is the start of the message.
    _nerova_action_member(_text "${_linux}" success STRING)
    _nerova_action_member(_builtin "${_linux}" builtin STRING)
    if(NOT _builtin MATCHES "^(gamemode_status|temp_sweep|shader_sweep|network_link)$")
      message(FATAL_ERROR "action table: ${_where}: \"builtin\" is \"${_builtin}\", not gamemode_status,"
                          " temp_sweep, shader_sweep or network_link")
    endif()
    _nerova_action_literal(_text "${_text}")
    _nerova_action_literal(_builtin "${_builtin}")
    set(${out} "    {${_name}, LinuxActionForm::Builtin, ${_text}, ${_builtin}, \"\", \"\"},\n" PARENT_SCOPE)
    return()
  else()
    message(FATAL_ERROR "action table: ${_where}: \"form\" is \"${_form}\", not opened, launched, command or builtin")
  endif()
  string(SUBSTRING "${_form}" 0 1 _initial)
  string(TOUPPER "${_initial}" _initial)
  string(SUBSTRING "${_form}" 1 -1 _form)
  set(_lines "")
  set(_any_line FALSE)
  foreach(_desktop any gnome kde)
    _nerova_action_optional(_line "${_linux}" ${_desktop})
    if(NOT _line STREQUAL "")
      set(_any_line TRUE)
    endif()
    _nerova_action_literal(_line "${_line}")
    string(APPEND _lines ", ${_line}")
  endforeach()
  if(NOT _any_line)
    message(FATAL_ERROR "action table: ${_where}: \"linux\" has no \"any\", \"gnome\" or \"kde\" line;"
                        " write \"none\" for an action without a meaning there")
  endif()
  _nerova_action_literal(_text "${_text}")
  set(${out} "    {${_name}, LinuxActionForm::${_initial}${_form}, ${_text}${_lines}},\n" PARENT_SCOPE)
endfunction()

# Checks every row of `table_file` and writes windows_action_table.h and
# linux_action_table.h into `out_dir`.
function(nerova_generate_action_table table_file out_dir)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table_file})
  endif()
  file(READ ${table_file} _table)
  set(_where "the table")
  string(JSON _top ERROR_VARIABLE _broken TYPE "${_table}")
  if(_broken)
    message(FATAL_ERROR "action table: ${table_file} is not JSON: ${_broken}")
  endif()
  if(NOT _top STREQUAL "ARRAY")
    message(FATAL_ERROR "action table: ${table_file} holds ${_top}, not an array of actions")
  endif()
  string(JSON _count LENGTH "${_table}")
  if(_count EQUAL 0)
    message(FATAL_ERROR "action table: ${table_file} has no action")
  endif()
  set(_windows_rows "")
  set(_linux_rows "")
  set(_ids "")
  set(_actions "")
  math(EXPR _last "${_count} - 1")
  foreach(_i RANGE ${_last})
    set(_where "row ${_i}")
    string(JSON _row_type TYPE "${_table}" ${_i})
    if(NOT _row_type STREQUAL "OBJECT")
      message(FATAL_ERROR "action table: ${_where} is ${_row_type}, not an object")
    endif()
    string(JSON _row GET "${_table}" ${_i})
    _nerova_action_member(_id "${_row}" id STRING)
    set(_where "row ${_i} (\"${_id}\")")
    _nerova_action_member(_action "${_row}" action STRING)
    if(NOT _action MATCHES "^[a-z_]+$")
      message(FATAL_ERROR "action table: ${_where}: \"action\" is \"${_action}\", not lower-case letters and _")
    endif()
    list(FIND _ids "${_id}" _id_at)
    list(FIND _actions "${_action}" _action_at)
    if(_id_at GREATER -1)
      message(FATAL_ERROR "action table: ${_where}: the id \"${_id}\" is used twice")
    endif()
    if(_action_at GREATER -1)
      message(FATAL_ERROR "action table: ${_where}: the action \"${_action}\" is used twice")
    endif()
    list(APPEND _ids "${_id}")
    list(APPEND _actions "${_action}")
    foreach(_text title desc category icon)
      _nerova_action_member(_unused "${_row}" ${_text} STRING)
    endforeach()
    # The card's words on Linux, where the Windows ones would name Windows.
    foreach(_text linuxTitle linuxDesc)
      _nerova_action_optional(_unused "${_row}" ${_text})
    endforeach()
    _nerova_action_member(_impact "${_row}" impact STRING)
    if(NOT _impact MATCHES "^(Faible|Moyen|Élevé)$")
      message(FATAL_ERROR "action table: ${_where}: \"impact\" is \"${_impact}\", not Faible, Moyen or Élevé")
    endif()
    foreach(_flag recommended reversible)
      _nerova_action_member(_unused "${_row}" ${_flag} BOOLEAN)
    endforeach()
    string(JSON _windows_type ERROR_VARIABLE _missing TYPE "${_row}" windows)
    if(_missing)
      message(FATAL_ERROR "action table: ${_where}: missing \"windows\"")
    endif()
    # "none": an action of the Linux edition only, absent from the Windows table.
    set(_windows_kind "")
    if(_windows_type STREQUAL "STRING")
      string(JSON _none GET "${_row}" windows)
      if(NOT _none STREQUAL "none")
        message(FATAL_ERROR "action table: ${_where}: \"windows\" is \"${_none}\", not an object or \"none\"")
      endif()
      string(JSON _linux_type ERROR_VARIABLE _no_linux TYPE "${_row}" linux)
      if(NOT _linux_type STREQUAL "OBJECT")
        message(FATAL_ERROR "action table: ${_where}: an action with neither \"windows\" nor \"linux\"")
      endif()
    else()
      _nerova_action_member(_windows "${_row}" windows OBJECT)
      _nerova_windows_row(_windows_row "${_action}" "${_windows}")
      string(APPEND _windows_rows "${_windows_row}")
      string(JSON _windows_kind GET "${_windows}" kind)
    endif()
    _nerova_linux_row(_linux_row "${_action}" "${_row}" "${_windows_kind}")
    string(APPEND _linux_rows "${_linux_row}")
  endforeach()

  file(CONFIGURE OUTPUT ${out_dir}/windows_action_table.h CONTENT
"#pragma once
// Generated by CMake from ui/src/features/lab/actionTable.json.

#include <vector>

#include \"optimizations/optimization_catalogue.h\"

namespace nerova {

// What each action starts on Windows, in the table's order.
inline std::vector<OptimizationAction> windows_action_table() {
    return {
@_windows_rows@    };
}

}  // namespace nerova
" @ONLY)
  file(CONFIGURE OUTPUT ${out_dir}/linux_action_table.h CONTENT
"#pragma once
// Generated by CMake from ui/src/features/lab/actionTable.json.

#include <array>

#include \"optimizations/linux_actions.h\"

namespace nerova {

// What each action starts on a Linux desktop, in the table's order.
inline constexpr std::array<LinuxAction, @_count@> kLinuxActionTable{{
@_linux_rows@}};

}  // namespace nerova
" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED TABLE)
  nerova_generate_action_table(${TABLE} ${OUT_DIR})
endif()
