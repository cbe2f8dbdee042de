# The action table generator against small tables: a good one gives the
# expected C++ rows, each broken one stops with its place and fault and
# writes nothing.
#   cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<scratch> -P action_table_test.cmake

cmake_minimum_required(VERSION 3.25)

set(_good [=[
[
  {
    "id": "graphics", "action": "open_graphics", "title": "Préférences graphiques", "desc": "Ouvre le panneau.",
    "category": "GPU", "impact": "Élevé", "recommended": true, "icon": "MonitorCog", "reversible": true,
    "windows": { "kind": "page", "uri": "ms-settings:display-advancedgraphics", "label": "Préférences graphiques" },
    "linux": "none"
  },
  {
    "id": "recycle", "action": "recycle_clean", "title": "Vider la corbeille", "desc": "Vide la corbeille.",
    "category": "Stockage", "impact": "Moyen", "recommended": false, "icon": "Trash2", "reversible": false,
    "windows": {
      "kind": "script", "program": "powershell.exe", "args": ["-Command", "Write-Output \"C:\\Temp\""],
      "success": "Corbeille vidée ✓", "capturesOutput": true, "successSuffix": " élément(s)",
      "failure": "Impossible de vider la corbeille."
    },
    "linux": { "form": "command", "success": "Corbeille vidée ✓", "any": "gio trash --empty" }
  },
  {
    "id": "sound", "action": "open_sound", "title": "Audio", "desc": "Ouvre l'audio.",
    "category": "Périphériques", "impact": "Faible", "recommended": false, "icon": "Activity", "reversible": true,
    "windows": { "kind": "tool", "program": "mmc.exe", "args": ["services.msc"], "label": "Services" },
    "linux": { "form": "opened", "label": "Audio", "kde": "systemsettings kcm_pulseaudio" }
  },
  {
    "id": "temp", "action": "temp_clean", "title": "Nettoyage", "desc": "Supprime les vieux fichiers.",
    "category": "Stockage", "impact": "Moyen", "recommended": false, "icon": "Trash2", "reversible": false,
    "windows": "none",
    "linux": { "form": "builtin", "builtin": "temp_sweep", "success": "Nettoyé — " }
  }
]
]=])

set(_failures 0)

# Runs the generator on `table`; `rc` and `err` receive its exit code and
# its error text with every run of blanks made one (CMake wraps long lines).
function(_generate table out_dir rc err)
  file(REMOVE_RECURSE ${out_dir})
  file(WRITE ${out_dir}.json "${table}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${out_dir}.json -DOUT_DIR=${out_dir}
                          -P ${SOURCE_DIR}/cmake/action_table.cmake
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " _err "${_err}")
  set(${rc} "${_rc}" PARENT_SCOPE)
  set(${err} "${_err}" PARENT_SCOPE)
endfunction()

function(_fail what)
  message(SEND_ERROR "${what}")
  math(EXPR _failures "${_failures} + 1")
  set(_failures ${_failures} PARENT_SCOPE)
endfunction()

# The good table: every kind of row, the texts escaped for C++.
_generate("${_good}" ${WORK_DIR}/good _rc _err)
if(NOT _rc EQUAL 0)
  _fail("the good table is refused: ${_err}")
else()
  file(READ ${WORK_DIR}/good/windows_action_table.h _windows)
  file(READ ${WORK_DIR}/good/linux_action_table.h _linux)
  set(_expected_windows_rows
      [=[{.name = "open_graphics", .kind = ActionKind::SettingsPage, .target = "ms-settings:display-advancedgraphics", .args = {}, .text = "Préférences graphiques", .captures_output = false, .message_suffix = "", .failure_text = ""},]=]
      [=[{.name = "recycle_clean", .kind = ActionKind::Script, .target = "powershell.exe", .args = {"-Command", "Write-Output \"C:\\Temp\""}, .text = "Corbeille vidée ✓", .captures_output = true, .message_suffix = " élément(s)", .failure_text = "Impossible de vider la corbeille."},]=]
      [=[{.name = "open_sound", .kind = ActionKind::Tool, .target = "mmc.exe", .args = {"services.msc"}, .text = "Services", .captures_output = false, .message_suffix = "", .failure_text = ""},]=])
  set(_expected_linux_rows
      [=[std::array<LinuxAction, 4> kLinuxActionTable]=]
      [=[{"temp_clean", LinuxActionForm::Builtin, "Nettoyé — ", "temp_sweep", "", ""},]=]
      [=[{"open_graphics", LinuxActionForm::Opened, "", "", "", ""},]=]
      [=[{"recycle_clean", LinuxActionForm::Command, "Corbeille vidée ✓", "gio trash --empty", "", ""},]=]
      [=[{"open_sound", LinuxActionForm::Opened, "Audio", "", "", "systemsettings kcm_pulseaudio"},]=])
  string(FIND "${_windows}" "temp_clean" _linux_only_at)
  if(NOT _linux_only_at EQUAL -1)
    _fail("the windows table holds the Linux-only row:\n${_windows}")
  endif()
  foreach(_side windows linux)
    foreach(_row IN LISTS _expected_${_side}_rows)
      string(FIND "${_${_side}}" "${_row}" _at)
      if(_at EQUAL -1)
        _fail("the ${_side} table lacks ${_row}:\n${_${_side}}")
      endif()
    endforeach()
  endforeach()
endif()

# Each broken table: how it is made from the good one, and the fault named.
set(_cases
    "missing_title|REMOVE|0 title|row 0 (\"graphics\"): missing \"title\""
    "missing_windows|REMOVE|2 windows|row 2 (\"sound\"): missing \"windows\""
    "missing_linux|REMOVE|1 linux|row 1 (\"recycle\"): missing \"linux\" (an object, or \"none\""
    "missing_uri|REMOVE|0 windows uri|row 0 (\"graphics\"): missing \"uri\""
    "missing_failure|REMOVE|1 windows failure|row 1 (\"recycle\"): missing \"failure\""
    "missing_label|REMOVE|2 linux label|row 2 (\"sound\"): missing \"label\""
    "duplicate_id|SET|2 id|\"graphics\"|row 2 (\"graphics\"): the id \"graphics\" is used twice"
    "duplicate_action|SET|1 action|\"open_graphics\"|row 1 (\"recycle\"): the action \"open_graphics\" is used twice"
    "empty_title|SET|0 title|\"\"|row 0 (\"graphics\"): \"title\" is empty"
    "text_flag|SET|0 recommended|\"oui\"|row 0 (\"graphics\"): \"recommended\" is STRING, not BOOLEAN"
    "unknown_impact|SET|0 impact|\"Fort\"|row 0 (\"graphics\"): \"impact\" is \"Fort\", not Faible, Moyen or Élevé"
    "bad_action_name|SET|0 action|\"Open-Graphics\"|\"action\" is \"Open-Graphics\", not lower-case letters and _"
    "unknown_kind|SET|0 windows kind|\"link\"|\"kind\" is \"link\", not page, tool, command or script"
    "page_outside_settings|SET|0 windows uri|\"https://example.org\"|a page's \"uri\" starts with ms-settings:"
    "args_as_text|SET|2 windows args|\"services.msc\"|row 2 (\"sound\"): \"args\" is STRING, not ARRAY"
    "linux_other_word|SET|0 linux|\"aucune\"|\"linux\" is \"aucune\", not an object or \"none\""
    "linux_no_line|SET|2 linux|{\"form\": \"opened\", \"label\": \"Audio\"}|row 2 (\"sound\"): \"linux\" has no \"any\", \"gnome\" or \"kde\" line"
    "linux_unknown_form|SET|2 linux form|\"started\"|\"form\" is \"started\", not opened, launched, command or builtin"
    "unknown_builtin|SET|3 linux builtin|\"rm_rf\"|row 3 (\"temp\"): \"builtin\" is \"rm_rf\", not gamemode_status,"
    "builtin_no_success|REMOVE|3 linux success|row 3 (\"temp\"): missing \"success\""
    "windows_other_word|SET|3 windows|\"aucune\"|row 3 (\"temp\"): \"windows\" is \"aucune\", not an object or \"none\""
    "no_system|SET|3 linux|\"none\"|row 3 (\"temp\"): an action with neither \"windows\" nor \"linux\""
    "row_not_object|SET|1|\"recycle\"|row 1 is STRING, not an object")
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _edit)
  list(GET _parts 2 _path)
  string(REPLACE " " ";" _path "${_path}")
  if(_edit STREQUAL "REMOVE")
    list(GET _parts 3 _message)
    string(JSON _table REMOVE "${_good}" ${_path})
  else()
    list(GET _parts 3 _value)
    list(GET _parts 4 _message)
    string(JSON _table SET "${_good}" ${_path} "${_value}")
  endif()
  _generate("${_table}" ${WORK_DIR}/${_name} _rc _err)
  if(_rc EQUAL 0)
    _fail("${_name}: accepted")
    continue()
  endif()
  string(FIND "${_err}" "action table: " _prefix_at)
  string(FIND "${_err}" "${_message}" _at)
  if(_at EQUAL -1 OR _prefix_at EQUAL -1)
    _fail("${_name}: the error does not say '${_message}':\n${_err}")
  endif()
  if(EXISTS ${WORK_DIR}/${_name}/windows_action_table.h OR EXISTS ${WORK_DIR}/${_name}/linux_action_table.h)
    _fail("${_name}: a table was written")
  endif()
endforeach()

# Whole tables that are no list of actions.
foreach(_case "not_json|{\"id\": |is not JSON" "not_array|{\"id\": \"x\"}|holds OBJECT, not an array" "empty|[]|has no action")
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _table)
  list(GET _parts 2 _message)
  _generate("${_table}" ${WORK_DIR}/${_name} _rc _err)
  string(FIND "${_err}" "${_message}" _at)
  if(_rc EQUAL 0 OR _at EQUAL -1)
    _fail("${_name}: the error does not say '${_message}':\n${_err}")
  endif()
endforeach()

# The program's own table passes: a Linux row for every action, a Windows
# row for each but the Linux-only ones, and the Windows table keeps its 40.
file(READ ${SOURCE_DIR}/ui/src/features/lab/actionTable.json _real)
_generate("${_real}" ${WORK_DIR}/real _rc _err)
if(NOT _rc EQUAL 0)
  _fail("the program's table is refused: ${_err}")
else()
  string(JSON _count LENGTH "${_real}")
  set(_windows_count 0)
  math(EXPR _last "${_count} - 1")
  foreach(_i RANGE ${_last})
    string(JSON _windows_type TYPE "${_real}" ${_i} windows)
    if(_windows_type STREQUAL "OBJECT")
      math(EXPR _windows_count "${_windows_count} + 1")
    endif()
  endforeach()
  if(NOT _windows_count EQUAL 40)
    _fail("the program's table has ${_windows_count} Windows actions, not 40")
  endif()
  set(_linux_count ${_count})
  foreach(_side windows linux)
    file(STRINGS ${WORK_DIR}/real/${_side}_action_table.h _rows REGEX "^    {")
    list(LENGTH _rows _row_count)
    if(NOT _row_count EQUAL _${_side}_count)
      _fail("the ${_side} table has ${_row_count} rows for ${_${_side}_count} actions")
    endif()
  endforeach()
endif()

if(_failures GREATER 0)
  message(FATAL_ERROR "${_failures} case(s) failed")
endif()
