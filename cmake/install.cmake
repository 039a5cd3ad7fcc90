# install.cmake — `cmake --install`: the game, its data and translations, its launcher, desktop entry, icons, manual page and AppStream metainfo.
#
# The game reads ./dat from the folder it is started in, so what the menu starts is the
# launcher, bin/tilora: it finds the shipped data relative to itself, arranges the player's own run
# folder (whose dat/ links to the shipped images and sounds and to the player's picture folder),
# changes into it and runs the game binary from libexec. The desktop entry names the launcher by
# its full path, written when installing, so that `cmake --install --prefix` gets it right
# whatever prefix was configured.
#
# Components: `game` is what every installation shares; `launcher` puts the launcher in bin/ and
# is part of a plain `cmake --install`; `debian` (left out of a plain install) puts it in games/
# as Debian's games are, and is what the package (package.cmake) takes instead.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)

set(tilora_data_dir ${CMAKE_INSTALL_DATADIR}/tilora)
set(tilora_binary_dir ${CMAKE_INSTALL_LIBEXECDIR}/tilora)

install(TARGETS tilora RUNTIME DESTINATION ${tilora_binary_dir} COMPONENT game)
install(DIRECTORY dat DESTINATION ${tilora_data_dir} COMPONENT game)
# The translations, where gettext's catalogues go. The game finds them from its own folder first,
# so that a staged or moved install finds them too, then where they were installed.
install(DIRECTORY ${CMAKE_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR} COMPONENT game)
# (The Windows game has them beside it, in its zip.)
if(NOT WIN32 AND NOT EMSCRIPTEN)
  file(RELATIVE_PATH locale_from_program /prefix/${tilora_binary_dir} /prefix/${CMAKE_INSTALL_LOCALEDIR})
  target_compile_definitions(tilora_platform PRIVATE TILORA_LOCALE_FROM_PROGRAM="${locale_from_program}"
                             TILORA_INSTALLED_LOCALE_DIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")
endif()

# 16 and 32 are the window icon's own images; the larger ones are drawn for the menu.
foreach(size 16 32 48 64 128 256)
  install(FILES res/icon${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tilora.png COMPONENT game)
endforeach()

# The manual page, compressed as Debian's tools expect (-n: no name or time inside, so it builds the same).
configure_file(packaging/tilora.6 ${CMAKE_BINARY_DIR}/install/tilora.6 @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/install/tilora.6 COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/install/tilora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# AppStream metainfo for software centres. The project has no public address yet, so its web
# address (the screenshot is read from there) and the component ID that follows from it are
# settings; the defaults lie in the reserved .example domain and must be replaced on publishing.
set(TILORA_WEB_URL "https://tilora.example/" CACHE STRING "The project's web address, ending in /; docs/screens are published under it")
set(TILORA_APP_ID "example.tilora.Tilora" CACHE STRING "The AppStream component ID: the web address's domain reversed, then the name")
configure_file(packaging/tilora.metainfo.xml.in ${CMAKE_BINARY_DIR}/install/${TILORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${TILORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)

# The launcher in folder DIR (relative to the prefix) and the desktop entry that starts it, as
# component COMPONENT; further arguments (EXCLUDE_FROM_ALL) go to install().
function(tilora_install_launcher dir component)
  # The launcher holds only paths relative to its own folder, so a staged (DESTDIR) or moved
  # install still finds its data.
  file(RELATIVE_PATH TILORA_LAUNCH_DATA /prefix/${dir} /prefix/${tilora_data_dir})
  file(RELATIVE_PATH TILORA_LAUNCH_BINARY /prefix/${dir} /prefix/${tilora_binary_dir}/tilora)
  set(staging ${CMAKE_BINARY_DIR}/install/${component})
  configure_file(res/tilora-launcher ${staging}/tilora @ONLY)
  install(PROGRAMS ${staging}/tilora DESTINATION ${dir} COMPONENT ${component} ${ARGN})

  # The desktop entry, written at install time from the prefix given then. Exec takes the path
  # quoted by the desktop entry rules when it holds a character they reserve, then escaped as a
  # string value (backslashes doubled); a literal % is written %%.
  install(CODE "set(tilora_desktop_template \"${CMAKE_SOURCE_DIR}/res/tilora.desktop\")
set(tilora_desktop_staging \"${staging}\")
set(tilora_launcher_path \"${dir}/tilora\")
set(tilora_applications_dir \"${CMAKE_INSTALL_DATADIR}/applications\")" COMPONENT ${component} ${ARGN})
  install(CODE [[
    if(IS_ABSOLUTE "${tilora_launcher_path}")
      set(exec "${tilora_launcher_path}")
    else()
      set(exec "${CMAKE_INSTALL_PREFIX}/${tilora_launcher_path}")
    endif()
    if(exec MATCHES "[] \t\n\"'\\><~|&;$*?#()`[]")
      string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
      set(exec "\"${exec}\"")
    endif()
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "%" "%%" exec "${exec}")
    set(TILORA_EXEC "${exec}")
    # Written in a folder of this install's own, since installs to other prefixes may run at once.
    string(RANDOM LENGTH 16 entry_folder)
    set(entry_folder "${tilora_desktop_staging}/${entry_folder}")
    configure_file("${tilora_desktop_template}" "${entry_folder}/tilora.desktop" @ONLY)
    if(IS_ABSOLUTE "${tilora_applications_dir}")
      set(applications "${tilora_applications_dir}")
    else()
      set(applications "${CMAKE_INSTALL_PREFIX}/${tilora_applications_dir}")
    endif()
    file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${entry_folder}/tilora.desktop")
    file(REMOVE_RECURSE "${entry_folder}")
  ]] COMPONENT ${component} ${ARGN})
endfunction()

tilora_install_launcher(${CMAKE_INSTALL_BINDIR} launcher)
# Debian's games live in /usr/games; the launcher's relative paths reach the same data from there.
tilora_install_launcher(games debian EXCLUDE_FROM_ALL)

if(TILORA_TESTS)
  add_test(NAME install COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install.sh
           ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(install PROPERTIES TIMEOUT 300 RESOURCE_LOCK xdisplay)
  add_test(NAME install.launcher COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/launcher.sh
           ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(install.launcher PROPERTIES TIMEOUT 120)
  add_test(NAME install.package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package.sh
           ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(install.package PROPERTIES TIMEOUT 300)
endif()
