# package.cmake — the Debian package: `cpack -G DEB` in the build folder makes tilora_<version>_<arch>.deb.
#
# The package holds what `cmake --install` installs under /usr, with the launcher in /usr/games
# instead of /usr/bin (the `debian` component of install.cmake), plus the copyright file and the
# changelog that Debian asks of every package. Its dependencies are found from the libraries the
# game links (dpkg-shlibdeps), plus the font the game draws its texts with, which it finds through
# fontconfig at run time. It has no maintainer scripts and no configuration files, so removing it
# removes every file it brought; what a player's first start made in their home stays theirs.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)

set(tilora_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tilora)
install(FILES packaging/copyright DESTINATION ${tilora_doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
# The version has no Debian revision, so this is a native package: its changelog is changelog.gz.
execute_process(COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/install/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${tilora_doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilora)
set(CPACK_PACKAGE_VERSION ${TILORA_VERSION})
set(CPACK_PACKAGE_CONTACT ${TILORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-tile picture puzzle")
# Installed under /usr with DESTDIR, so that the desktop entry, written when installing, names
# /usr/games/tilora and not the staging folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
# One package of the shared files and the Debian-only ones, without the bin/ launcher.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};tilora;game;/" "${CMAKE_BINARY_DIR};tilora;debian;/")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is opened only at the first sound (dlopen), so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, libsdl2-mixer-2.0-0")
# Without xdg-user-dir the launcher takes ~/Pictures for the pictures folder.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
# The synopsis is the summary above; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Choose a picture, and it is cut into sixteen tiles and dealt with one tile
missing; slide the tiles back with the arrow keys until the picture is whole.
A set of pictures comes with the game.
.
Each player gets a picture folder of their own, Tilora inside their pictures
folder, made at their first start with the shipped pictures in it. Any
picture copied there can be played at the next start.")

include(CPack)
