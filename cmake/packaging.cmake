# The Debian package (cpack -G DEB, or the `package` target): the program,
# its desktop entry, its icons in the hicolor theme, its manual page and the
# documents Debian asks of every package. Players get it from the release
# tree; the dev tree's package differs only by its unoptimised program.

install(TARGETS nerova_frameforge nerova_keeper RUNTIME DESTINATION bin)
# The command players type and the desktop entry starts.
install(CODE "file(CREATE_LINK nerova_frameforge \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/nerova-frameforge SYMBOLIC)")
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/nerova-frameforge.desktop DESTINATION share/applications)
foreach(_size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/app/resources/app-icon-${_size}.png
          DESTINATION share/icons/hicolor/${_size}x${_size}/apps RENAME nerova-frameforge.png)
endforeach()

# Debian's documents, compressed as dpkg-deb expects them: gzip -9 without
# a name or a time stamp, so that two builds give the same bytes.
set(_debian_docs ${CMAKE_BINARY_DIR}/debian-docs)
file(MAKE_DIRECTORY ${_debian_docs})
configure_file(${CMAKE_SOURCE_DIR}/app/resources/debian/changelog.in ${_debian_docs}/changelog @ONLY)
foreach(_page nerova-frameforge.1 nerova_keeper.1)
  configure_file(${CMAKE_SOURCE_DIR}/app/resources/debian/${_page} ${_debian_docs}/${_page} COPYONLY)
endforeach()
find_program(NEROVA_GZIP gzip REQUIRED)
foreach(_doc changelog nerova-frameforge.1 nerova_keeper.1)
  execute_process(COMMAND ${NEROVA_GZIP} -9nf ${_debian_docs}/${_doc} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/app/resources/debian/copyright ${_debian_docs}/changelog.gz
        DESTINATION share/doc/nerova-frameforge)
install(FILES ${_debian_docs}/nerova-frameforge.1.gz ${_debian_docs}/nerova_keeper.1.gz DESTINATION share/man/man1)
# The program's own name has the same page.
install(CODE "file(CREATE_LINK nerova-frameforge.1.gz \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/man/man1/nerova_frameforge.1.gz SYMBOLIC)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nerova-frameforge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Nerova Frameforge <frameforge@nerova.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Booster de jeux pour le bureau Linux")
# The extended description, in lines short enough for a terminal.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Nerova Frameforge suit le jeu en cours, maintient le profil d'énergie\n"
       "« performance » de power-profiles-daemon et inscrit le jeu à GameMode\n"
       "pendant la partie, puis restaure les réglages du système. Son Lab ouvre\n"
       "les réglages des bureaux GNOME et KDE utiles au jeu et nettoie les\n"
       "fichiers temporaires et les caches de shaders de l'utilisateur.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A tool beside the games, not a game.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_STRIP_FILES ON)
# The WebKitGTK 4.1 runtime by name; the rest from what the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libwebkit2gtk-4.1-0")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "power-profiles-daemon, gamemode")
include(CPack)
