#!/usr/bin/env bash
# launcher.sh — the installed launcher arranges each player's picture folder and run folder, case by case, with scratch homes.
# Usage: launcher.sh BUILD_DIR SOURCE_DIR. No window is needed: the game is started on a video
# driver that does not exist, so it ends at once with status 255 after the launcher has done its
# part; the real-window start is install.sh's.
BUILD=$1
ROOT=$2
# For the scratch folder, its removal and fail(); no Xvfb is started.
source "$ROOT/tests/x11/lib.bash"

PREFIX="$WORK/pre fix 'x'"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
LAUNCHER="$PREFIX/bin/tilora"
SHIPPED="$PREFIX/share/tilora/dat"

# A PATH without xdg-user-dir, holding only what the launcher calls.
NO_XDG="$WORK/no xdg"
mkdir -p "$NO_XDG"
for tool in dirname readlink mkdir cp mv rm ln; do ln -s "$(command -v "$tool")" "$NO_XDG/$tool"; done
command -v xdg-user-dir >/dev/null || { echo "xdg-user-dir is missing: scripts/install-deps --tests" >&2; exit 1; }

# Starts the launcher as a player whose home is $HOME_DIR; extra VAR=value arguments go into its
# environment. Sets ERR (its standard error).
start() {
  local status=0
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR HOME="$HOME_DIR" XDG_RUNTIME_DIR="$WORK" \
    SDL_VIDEODRIVER=no-such-driver "$@" "$LAUNCHER" 2>"$WORK/err" || status=$?
  ERR=$(cat "$WORK/err")
  [ "$status" = 255 ] || fail "exit status $status, not the game's 255 without a display: $ERR"
  [[ "$ERR" == *"cannot open a window"* ]] || fail "the game did not run: $ERR"
}

same_files() { diff -r "$1" "$2" >/dev/null || fail "$2 does not hold what $1 holds"; }

# The run folder $1 points at the shipped screen images and at picture folder $2.
run_folder_points_at() {
  [ "$(readlink "$1/dat/system")" = "$(readlink -f "$SHIPPED/system")" ] || fail "$1/dat/system -> $(readlink "$1/dat/system")"
  [ "$(readlink "$1/dat/img")" = "$2" ] || fail "$1/dat/img -> $(readlink "$1/dat/img"), not $2"
}

set_pictures_dir() {
  mkdir -p "$HOME_DIR/.config"
  printf 'XDG_PICTURES_DIR="%s"\n' "$1" >"$HOME_DIR/.config/user-dirs.dirs"
}

# The cases: each gets a fresh home with a space in its name.
no_xdg_user_dir() {
  start PATH="$NO_XDG"
  same_files "$SHIPPED/img" "$HOME_DIR/Pictures/Tilora"
  run_folder_points_at "$HOME_DIR/.local/share/tilora" "$HOME_DIR/Pictures/Tilora"
  [[ "$ERR" == *"your pictures are in $HOME_DIR/Pictures/Tilora"* ]] || fail "the player is not told where: $ERR"
}
pictures_dir_of_xdg_user_dir() {
  set_pictures_dir "\$HOME/My Photos"
  start
  same_files "$SHIPPED/img" "$HOME_DIR/My Photos/Tilora"
  run_folder_points_at "$HOME_DIR/.local/share/tilora" "$HOME_DIR/My Photos/Tilora"
  [ ! -e "$HOME_DIR/Pictures" ] || fail "~/Pictures made although the pictures folder is elsewhere"
}
xdg_user_dir_without_pictures_dir() {
  start  # xdg-user-dir answers the home itself then
  same_files "$SHIPPED/img" "$HOME_DIR/Pictures/Tilora"
  [ ! -e "$HOME_DIR/Tilora" ] || fail "Tilora made in the home itself"
}
data_home_of_its_own() {
  start XDG_DATA_HOME="$HOME_DIR/my data"
  run_folder_points_at "$HOME_DIR/my data/tilora" "$HOME_DIR/Pictures/Tilora"
  [ ! -e "$HOME_DIR/.local" ] || fail "~/.local used although XDG_DATA_HOME is set"
}
existing_folder_is_left_alone() {
  mkdir -p "$HOME_DIR/Pictures/Tilora"
  cp "$SHIPPED/img/clock.png" "$HOME_DIR/Pictures/Tilora/mine.png"
  start
  [ "$(ls "$HOME_DIR/Pictures/Tilora")" = mine.png ] || fail "an existing folder was changed: $(ls "$HOME_DIR/Pictures/Tilora")"
  run_folder_points_at "$HOME_DIR/.local/share/tilora" "$HOME_DIR/Pictures/Tilora"
}
later_starts_keep_the_players_choice() {
  start
  cp "$SHIPPED/img/clock.png" "$HOME_DIR/Pictures/Tilora/mine.png"
  rm "$HOME_DIR/Pictures/Tilora/sunset.jpg"
  start
  [ -f "$HOME_DIR/Pictures/Tilora/mine.png" ] || fail "an added picture is gone"
  [ ! -e "$HOME_DIR/Pictures/Tilora/sunset.jpg" ] || fail "a removed picture came back"
  [[ "$ERR" != *"your pictures are in"* ]] || fail "told again about a folder that was there"
}
removed_folder_is_made_again() {
  start
  rm -rf "$HOME_DIR/Pictures/Tilora"
  start
  same_files "$SHIPPED/img" "$HOME_DIR/Pictures/Tilora"
}
moved_pictures_dir_is_followed() {
  start
  set_pictures_dir "\$HOME/Bilder"
  start
  same_files "$SHIPPED/img" "$HOME_DIR/Bilder/Tilora"
  run_folder_points_at "$HOME_DIR/.local/share/tilora" "$HOME_DIR/Bilder/Tilora"
}
file_in_the_way_falls_back_to_shipped() {
  mkdir -p "$HOME_DIR/Pictures"
  echo "not a folder" >"$HOME_DIR/Pictures/Tilora"
  start
  [[ "$ERR" == *"starting with the shipped pictures only"* ]] || fail "no fallback said: $ERR"
  [ "$(cat "$HOME_DIR/Pictures/Tilora")" = "not a folder" ] || fail "the player's file was changed"
}

for CASE in no_xdg_user_dir pictures_dir_of_xdg_user_dir xdg_user_dir_without_pictures_dir data_home_of_its_own \
  existing_folder_is_left_alone later_starts_keep_the_players_choice removed_folder_is_made_again \
  moved_pictures_dir_is_followed file_in_the_way_falls_back_to_shipped; do
  HOME_DIR="$WORK/$CASE/ho me"
  mkdir -p "$HOME_DIR"
  echo "case $CASE"
  "$CASE"
  # The shipped data is never written to.
  same_files "$ROOT/dat" "$SHIPPED"
done
echo "ok"
