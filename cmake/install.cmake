# install.cmake — `cmake --install`: the game, its data, its launcher, desktop entry and icons.
#
# The game reads ./dat from the folder it is started in, so what the menu starts is the
# launcher, bin/tilora: it finds the data next to itself, changes into that folder and runs the
# game binary from libexec. The desktop entry names the launcher by its full path, written when
# installing, so that `cmake --install --prefix` gets it right whatever prefix was configured.
include(GNUInstallDirs)

set(tilora_data_dir ${CMAKE_INSTALL_DATADIR}/tilora)
set(tilora_binary_dir ${CMAKE_INSTALL_LIBEXECDIR}/tilora)

install(TARGETS tilora RUNTIME DESTINATION ${tilora_binary_dir})
install(DIRECTORY dat DESTINATION ${tilora_data_dir})

# The launcher holds only paths relative to its own folder, so a staged (DESTDIR) or moved
# install still finds its data.
file(RELATIVE_PATH TILORA_LAUNCH_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${tilora_data_dir})
file(RELATIVE_PATH TILORA_LAUNCH_BINARY /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${tilora_binary_dir}/tilora)
configure_file(res/tilora-launcher ${CMAKE_BINARY_DIR}/install/tilora @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/tilora DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(size 16 32)
  install(FILES res/icon${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tilora.png)
endforeach()

# The desktop entry, written at install time from the prefix given then. Exec takes the path
# quoted by the desktop entry rules when it holds a character they reserve, then escaped as a
# string value (backslashes doubled); a literal % is written %%.
install(CODE "set(tilora_desktop_template \"${CMAKE_SOURCE_DIR}/res/tilora.desktop\")
set(tilora_desktop_staging \"${CMAKE_BINARY_DIR}/install/desktop\")
set(tilora_launcher_path \"${CMAKE_INSTALL_BINDIR}/tilora\")
set(tilora_applications_dir \"${CMAKE_INSTALL_DATADIR}/applications\")")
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
  configure_file("${tilora_desktop_template}" "${tilora_desktop_staging}/tilora.desktop" @ONLY)
  if(IS_ABSOLUTE "${tilora_applications_dir}")
    set(applications "${tilora_applications_dir}")
  else()
    set(applications "${CMAKE_INSTALL_PREFIX}/${tilora_applications_dir}")
  endif()
  file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${tilora_desktop_staging}/tilora.desktop")
]])

if(TILORA_TESTS)
  add_test(NAME install COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install.sh
           ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(install PROPERTIES TIMEOUT 300 RESOURCE_LOCK xdisplay)
endif()
