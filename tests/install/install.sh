#!/usr/bin/env bash
# install.sh — `cmake --install` into a scratch prefix: the files, the desktop entry, and the game started as the menu starts it.
# Usage: install.sh BUILD_DIR SOURCE_DIR. The installed game must find the same data and
# translations the game finds in the repository, started from a folder that holds none: its
# screens are compared with the repository game's, screen by screen. It is started by a player
# with a scratch home, whose picture folder it makes; a picture added there must be in the list at
# the next start.
BUILD=$1
ROOT=$2
GAME=$BUILD/tilora
source "$ROOT/tests/x11/lib.bash"

# A prefix with a space and a quote: the desktop entry must quote its command for the menu.
PREFIX="$WORK/my \"games\""
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || fail "cmake --install failed: $(cat "$WORK/install.log")"

for f in bin/tilora libexec/tilora/tilora; do
  [ -f "$PREFIX/$f" ] && [ -x "$PREFIX/$f" ] || fail "$f is missing or not executable"
done
diff -r "$ROOT/dat" "$PREFIX/share/tilora/dat" >"$WORK/dat.diff" || fail "installed data differs: $(head "$WORK/dat.diff")"
for size in 16 32 48 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x$size/apps/tilora.png"
  cmp -s "$ROOT/res/icon$size.png" "$icon" || fail "icon $icon missing or not res/icon$size.png"
  [ "$(identify -format %wx%h "$icon")" = "${size}x$size" ] || fail "icon $icon is not ${size}x$size"
done
for mo in "$BUILD"/locale/*/LC_MESSAGES/tilora.mo; do
  cmp -s "$mo" "$PREFIX/share/locale/${mo#"$BUILD/locale/"}" || fail "translation ${mo#"$BUILD/"} not installed"
done
ENTRY="$PREFIX/share/applications/tilora.desktop"
[ -f "$ENTRY" ] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$ENTRY" >"$WORK/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$WORK/validate.log")"
else
  echo "desktop-file-validate not installed: entry not validated"
fi
entry_key() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$ENTRY"; }
[ "$(entry_key Icon)" = tilora ] || fail "Icon is not tilora"
[ "$(entry_key Type)" = Application ] || fail "Type is not Application"

# A staged install (DESTDIR) names the final prefix in its entry, not the staging folder.
DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /opt/tilora >/dev/null || fail "staged install failed"
staged=$(sed -n 's/^Exec=//p' "$WORK/stage/opt/tilora/share/applications/tilora.desktop")
[ "$staged" = /opt/tilora/bin/tilora ] || fail "staged entry runs '$staged'"
[ -x "$WORK/stage/opt/tilora/libexec/tilora/tilora" ] || fail "staged install has no game binary"

# The command line the menu runs: the Exec value unescaped as a string (\\ to \, %% to %), then
# split by its quoting rules, which are the shell's double quotes; no field codes are expected.
exec_value=$(entry_key Exec)
[[ "$exec_value" != *%[a-zA-Z]* ]] || fail "unexpected field code in Exec=$exec_value"
exec_value=${exec_value//\\\\/\\}
exec_value=${exec_value//%%/%}
eval "command_line=($exec_value)"
[ "${command_line[0]}" = "$PREFIX/bin/tilora" ] || fail "Exec runs '${command_line[0]}'"
# A menu starts the program in Path when the entry names one, else somewhere of its own (home).
START_DIR=$(entry_key Path)
if [ -z "$START_DIR" ]; then
  START_DIR="$WORK/home"
  mkdir -p "$START_DIR"
fi

# The title, then the picture list after Z, then Escape; the screenshots are named after $1. Each
# screen is awaited by the title's prompt, shown and then gone: the game draws it whether or not it
# found its data, so a game without its data reaches the comparison below, which says so. (Before
# its first frame the window is black, and a fixed pause raced it.)
prompt_shown() { [ "$(title_prompt "$1")" -gt 50 ]; }
prompt_gone() { [ "$(title_prompt "$1")" -lt 5 ]; }
play_screens() {
  AWAIT_LIMIT=30 shot_when "$1-title" prompt_shown >/dev/null
  key z
  shot_when "$1-selection" prompt_gone >/dev/null
  key Escape
  wait_game
  [ "$GAME_STATUS" = 0 ] || fail "$1: Escape ended the game with status $GAME_STATUS"
}

same_picture() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "$differing" = 0 ]
}

# A player of their own: a scratch home (with a space), no XDG settings, and so ~/Pictures/Tilora.
export HOME="$WORK/player home"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_PICTURES_DIR
PICTURES="$HOME/Pictures/Tilora"

start_xvfb

start_in "$ROOT" "$GAME"
play_screens repository

start_in "$START_DIR" "${command_line[@]}"
wm_class=$(xprop -id "$WID" WM_CLASS | sed -n 's/.*= "\([^"]*\)".*/\1/p')
[ "$wm_class" = "$(entry_key StartupWMClass)" ] || fail "window class '$wm_class' is not the entry's StartupWMClass"
# The player's second start, while the first runs, ends at once: one copy per player.
second=0
(cd "$START_DIR" && timeout 30 "${command_line[@]}") 2>"$WORK/second.err" || second=$?
[ "$second" = 255 ] || fail "a second start ended with $second, not 255: $(cat "$WORK/second.err")"
play_screens installed

for screen in title selection; do
  same_picture "$WORK/repository-$screen.png" "$WORK/installed-$screen.png" ||
    fail "the installed game's $screen screen differs from the repository game's: its data was not found"
done

# The first start made the player's picture folder with the shipped pictures; the shipped data is untouched.
diff -r "$ROOT/dat/img" "$PICTURES" >/dev/null || fail "$PICTURES does not hold the shipped pictures"
diff -r "$ROOT/dat" "$PREFIX/share/tilora/dat" >/dev/null || fail "the installed data was changed"

# A picture the player adds is listed at the next start. Its name comes first in the list, so the
# list must look as the repository game's does with the same pictures. Both games run in English
# now: the installed one must find its translations from its own folder, as the repository's finds
# build/locale, for their titles to match.
export LANG=en_US.UTF-8
cp "$ROOT/dat/img/numbers.png" "$PICTURES/added picture.png"
mkdir -p "$WORK/reference/dat"
ln -s "$ROOT/dat/system" "$WORK/reference/dat/system"
cp -R "$PICTURES" "$WORK/reference/dat/img"
start_in "$WORK/reference" "$GAME"
play_screens reference
start_in "$START_DIR" "${command_line[@]}"
play_screens added
same_picture "$WORK/reference-selection.png" "$WORK/added-selection.png" ||
  fail "the list after adding a picture is not the list of the shipped pictures and the added one"
same_picture "$WORK/installed-selection.png" "$WORK/added-selection.png" &&
  fail "the added picture is not in the list"
same_picture "$WORK/reference-title.png" "$WORK/added-title.png" ||
  fail "the installed game's English title is not the repository game's: its translations were not found"
same_picture "$WORK/repository-title.png" "$WORK/reference-title.png" &&
  fail "the title in English is the title as written"
echo "ok"
