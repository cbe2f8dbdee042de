# Debian's header-only package carries the version.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
