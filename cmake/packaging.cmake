# The Debian package (cpack -G DEB, or the `package` target): the program,
# its desktop entry and its icons in the hicolor theme.

install(TARGETS nerova_frameforge nerova_keeper RUNTIME DESTINATION bin)
# The command players type and the desktop entry starts.
install(CODE "file(CREATE_LINK nerova_frameforge \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/nerova-frameforge SYMBOLIC)")
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/nerova-frameforge.desktop DESTINATION share/applications)
foreach(_size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/app/resources/app-icon-${_size}.png
          DESTINATION share/icons/hicolor/${_size}x${_size}/apps RENAME nerova-frameforge.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nerova-frameforge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Nerova Frameforge <frameforge@nerova.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Booster de jeux pour le bureau Linux")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The WebKitGTK 4.1 runtime by name; the rest from what the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libwebkit2gtk-4.1-0")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "power-profiles-daemon, gamemode")
include(CPack)
