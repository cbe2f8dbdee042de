# Brotli has no mingw build in Debian. Its source package is fetched once with
# apt-get source (through a private deb-src list, leaving the system's lists
# alone) and its libraries cross-built into the build tree; pkg-config then
# finds that build instead of the Linux library.
# The source reachable this way may lack Debian's newest security patch; the
# program only ever decodes its own embedded bytes.
set(_deps ${CMAKE_BINARY_DIR}/_deps)
set(_brotli_root ${_deps}/brotli)
set(_brotli_stamp ${_brotli_root}/lib/pkgconfig/libbrotlienc.pc)

function(_nerova_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _status OUTPUT_QUIET)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "Brotli for Windows: '${ARGN}' failed (${_status})")
  endif()
endfunction()

if(NOT EXISTS ${_brotli_stamp})
  file(GLOB _brotli_source ${_deps}/src/brotli-*/CMakeLists.txt)
  if(NOT _brotli_source)
    message(STATUS "Brotli for Windows: fetching Debian's source package")
    file(STRINGS /etc/os-release _codename REGEX "^VERSION_CODENAME=")
    string(REPLACE "VERSION_CODENAME=" "" _codename "${_codename}")
    file(MAKE_DIRECTORY ${_deps}/apt/lists/partial ${_deps}/apt/cache/archives/partial ${_deps}/src)
    file(WRITE ${_deps}/apt/sources.list
      "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian ${_codename} main\n")
    set(_apt apt-get -q
      -o Dir::Etc::SourceList=${_deps}/apt/sources.list -o Dir::Etc::SourceParts=/dev/null
      -o Dir::State::Lists=${_deps}/apt/lists -o Dir::Cache=${_deps}/apt/cache -o Debug::NoLocking=1)
    _nerova_run(${_apt} update)
    execute_process(COMMAND ${_apt} source brotli WORKING_DIRECTORY ${_deps}/src RESULT_VARIABLE _status OUTPUT_QUIET)
    file(GLOB _brotli_source ${_deps}/src/brotli-*/CMakeLists.txt)
    if(NOT _brotli_source)
      message(FATAL_ERROR "Brotli for Windows: apt-get source brotli failed (${_status}); dpkg-dev is needed to unpack it")
    endif()
  endif()
  get_filename_component(_brotli_source ${_brotli_source} DIRECTORY)

  message(STATUS "Brotli for Windows: cross-building the libraries")
  _nerova_run(${CMAKE_COMMAND} -S ${_brotli_source} -B ${_deps}/brotli-build -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release -DBROTLI_BUNDLED_MODE=ON)
  _nerova_run(${CMAKE_COMMAND} --build ${_deps}/brotli-build --target brotlidec-static brotlienc-static brotlicommon-static)

  file(MAKE_DIRECTORY ${_brotli_root}/lib/pkgconfig ${_brotli_root}/include)
  file(COPY_FILE ${_deps}/brotli-build/libbrotlidec-static.a ${_brotli_root}/lib/libbrotlidec.a)
  file(COPY_FILE ${_deps}/brotli-build/libbrotlienc-static.a ${_brotli_root}/lib/libbrotlienc.a)
  file(COPY_FILE ${_deps}/brotli-build/libbrotlicommon-static.a ${_brotli_root}/lib/libbrotlicommon.a)
  file(COPY ${_brotli_source}/c/include/brotli DESTINATION ${_brotli_root}/include)
  # The encoder's file is written last: its presence says all of the above succeeded.
  foreach(_part IN ITEMS dec enc)
    file(WRITE ${_brotli_root}/lib/pkgconfig/libbrotli${_part}.pc
      "prefix=${_brotli_root}\nlibdir=\${prefix}/lib\nincludedir=\${prefix}/include\n\n"
      "Name: libbrotli${_part}\nDescription: Brotli (static, cross-built for Windows)\nVersion: 1.0.9\n"
      "Libs: -L\${libdir} -lbrotli${_part} -lbrotlicommon\nCflags: -I\${includedir}\n")
  endforeach()
endif()

set(ENV{PKG_CONFIG_LIBDIR} ${_brotli_root}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
