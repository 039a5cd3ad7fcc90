# web.cmake — the browser build's settings of the game (Emscripten): its memory, its files and what the page may reach.
#
# Included by CMakeLists.txt when EMSCRIPTEN, once the game's target is made; scripts/build-web runs
# that build. The game's files are packed into tilora.data beside tilora.js and tilora.wasm and
# appear under /game before main runs, as the other systems have them beside the program.

# SDL_image's, SDL_ttf's and SDL_mixer's packages name their targets ...-static when only the
# static library is installed, as it is here: the names the rest of the build uses lead there.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# gettext is the C library's; its way of reading a catalogue needs mending under Emscripten 3.1.6.
target_sources(tilora PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web-map-file.c)

# The subset of the font the game ships (scripts/build-web makes it); the whole face when not given.
set(TILORA_WEB_FONT /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf CACHE FILEPATH
    "The font packed as /game/font/tilora-gothic.ttf")

# Packed files given as source@destination; a change to any of them links the game again.
file(GLOB_RECURSE web_data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dat/*)
set(web_preload
  ${CMAKE_SOURCE_DIR}/dat@/game/dat
  ${CMAKE_BINARY_DIR}/locale@/game/locale
  ${TILORA_WEB_FONT}@/game/font/tilora-gothic.ttf)
list(TRANSFORM web_preload PREPEND "SHELL:--preload-file ")

# The translations are packed under the program folder /game, not beside SDL's base path "/"; the
# cut face goes by a name of its own, as IPA's licence asks of a changed font.
target_compile_definitions(tilora_platform PRIVATE TILORA_INSTALLED_LOCALE_DIR="/game/locale"
                           TILORA_SHIPPED_FACE="font/tilora-gothic.ttf")

target_link_options(tilora PRIVATE
  # JavaScript helpers SDL's audio calls from its own script, which Emscripten's SDL port would
  # otherwise bring along (named in a file: their "$" does not pass through CMake and Ninja).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web-js-functions.json
  # The game's loop waits for the browser's events and frames in the middle of C++ code: Asyncify
  # unwinds and rewinds the stack there. Its save area must hold the deepest stack at such a wait.
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  # The C stack as large as a desktop main thread's, for code written against that.
  -sTOTAL_STACK=8MB
  # Photos are decoded at full size before they are scaled: start small and grow as needed.
  -sINITIAL_MEMORY=64MB
  -sALLOW_MEMORY_GROWTH=1
  # The page keeps the player's saves in IndexedDB: it mounts IDBFS and syncs it through FS.
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS
  # The runtime stays when main returns, so that the page can still sync the saves.
  -sEXIT_RUNTIME=0
  # Size over speed at link time: the wasm is most of the page's first download.
  -Os
  ${web_preload})
set_property(TARGET tilora APPEND PROPERTY LINK_DEPENDS ${web_data_files} ${TILORA_WEB_FONT} ${catalogues})
