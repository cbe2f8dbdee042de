# The WebView2 SDK for the Windows program: the package that scripts/setup.sh
# restores with dotnet from cmake/webview2-sdk.csproj, whose pinned version
# is read here. mingw uses only its header and WebView2Loader.dll (the static
# loader library is MSVC's own).
file(READ ${CMAKE_SOURCE_DIR}/cmake/webview2-sdk.csproj _csproj)
string(REGEX MATCH "Include=\"Microsoft.Web.WebView2\" Version=\"\\[([0-9.]+)\\]\"" _pin "${_csproj}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "cmake/webview2-sdk.csproj pins no Microsoft.Web.WebView2 version")
endif()
set(NEROVA_WEBVIEW2_VERSION ${CMAKE_MATCH_1})
set(NEROVA_WEBVIEW2_PACKAGES "${CMAKE_SOURCE_DIR}/build/_deps/nuget" CACHE PATH
  "Folder dotnet restored the WebView2 SDK package into (scripts/setup.sh)")
set(NEROVA_WEBVIEW2_SDK ${NEROVA_WEBVIEW2_PACKAGES}/microsoft.web.webview2/${NEROVA_WEBVIEW2_VERSION}/build/native)
if(NOT EXISTS ${NEROVA_WEBVIEW2_SDK}/include/WebView2.h OR NOT EXISTS ${NEROVA_WEBVIEW2_SDK}/x64/WebView2Loader.dll)
  message(FATAL_ERROR "The WebView2 SDK ${NEROVA_WEBVIEW2_VERSION} is not in ${NEROVA_WEBVIEW2_PACKAGES}: "
    "run scripts/setup.sh on a machine with dotnet (the .NET SDK) to restore it")
endif()
set(NEROVA_WEBVIEW2_LOADER ${NEROVA_WEBVIEW2_SDK}/x64/WebView2Loader.dll)
set(NEROVA_WEBVIEW2_LICENSE ${NEROVA_WEBVIEW2_PACKAGES}/microsoft.web.webview2/${NEROVA_WEBVIEW2_VERSION}/LICENSE.txt)

# The browser version this SDK targets, as its own options class announces it.
file(STRINGS ${NEROVA_WEBVIEW2_SDK}/include/WebView2EnvironmentOptions.h _target
  REGEX "#define CORE_WEBVIEW_TARGET_PRODUCT_VERSION L\"[0-9.]+\"")
string(REGEX MATCH "[0-9][0-9.]+" _target "${_target}")

add_library(nerova_webview2_sdk INTERFACE)
# The header's "EventToken.h" is eventtoken.h under mingw: the shim folder answers it.
target_include_directories(nerova_webview2_sdk SYSTEM INTERFACE
  ${NEROVA_WEBVIEW2_SDK}/include ${CMAKE_SOURCE_DIR}/app/webview2/webview2-shim)
target_compile_definitions(nerova_webview2_sdk INTERFACE NEROVA_WEBVIEW2_TARGET_VERSION=L"${_target}")
target_compile_options(nerova_webview2_sdk INTERFACE -Wno-unknown-pragmas)
target_link_libraries(nerova_webview2_sdk INTERFACE ole32 shlwapi uuid user32)
