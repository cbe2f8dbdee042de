# nlohmann-json for the cross build: only its headers, without /usr/include.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_nlohmann_stage ${CMAKE_BINARY_DIR}/mingw-include)
  file(MAKE_DIRECTORY ${_nlohmann_stage})
  if(NOT EXISTS ${_nlohmann_stage}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${_nlohmann_stage}/nlohmann SYMBOLIC)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_nlohmann_stage})
endif()
set(nlohmann_json_FOUND TRUE)
