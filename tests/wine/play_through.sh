#!/usr/bin/env bash
# play_through.sh — the Windows game from its zip under Wine in a real X window: title in English, one copy only, a held data file, a deal's code from the command line, a whole game by keys, Escape.
#
#   tests/wine/play_through.sh ZIP TILE_BOARD ROOT
# ZIP is what scripts/build-windows made, TILE_BOARD the Linux build's tests/tile_board, ROOT the
# repository. Wine starts in a fresh prefix of its own; its first start can take a minute.
ZIP=$1
TOOL=$2
ROOT=$3
GAME=unused  # lib.bash's start_game is not used: the game starts through Wine
source "$ROOT/tests/x11/lib.bash"
TOOL=$2  # lib.bash looks for the tool beside a Linux game
source "$ROOT/tests/x11/board_checks.bash"

export WINEPREFIX="$WORK/wine" WINEDEBUG=-all WINEARCH=win64
# Wine takes its display language from the host's messages locale (English when none is named, or
# one that is not installed, as here) and the character set of file names from LC_CTYPE. With only
# LC_CTYPE set, to UTF-8, the pictures' Japanese names are read right and no locale variable reaches
# the game, which then takes Windows' display language and speaks English.
unset LANG
export LC_CTYPE=C.UTF-8
# No Mono or Gecko installer dialog during the prefix's first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT

# The game as a player unpacks it, with one picture of sixteen plain tiles instead of the shipped
# ones; its Japanese name is listed and loaded through the wide-character calls.
mkdir -p "$WORK/unpacked"
(cd "$WORK/unpacked" && cmake -E tar xf "$ZIP")
DIR=$(find "$WORK/unpacked" -mindepth 1 -maxdepth 1 -type d | head -n1)
[ -f "$DIR/tilora.exe" ] || fail "no tilora.exe in $ZIP"
rm -f "$DIR"/dat/img/*
"$TOOL" picture "$DIR/dat/img/お花畑.png"
# The same tiles as an AVIF and a HEIC photo, second and third in the list: libheif.dll is opened
# when the first is shown, and decodes them through dav1d and libde265.
heif-enc -A -q 90 -o "$DIR/dat/img/写真.avif" "$DIR/dat/img/お花畑.png" >/dev/null || fail "heif-enc -A failed"
heif-enc -q 90 -o "$DIR/dat/img/写真.heic" "$DIR/dat/img/お花畑.png" >/dev/null || fail "heif-enc failed"

# Waits up to $1 seconds until the command (the rest) succeeds.
wait_until() {
  local limit=$1 start=$SECONDS
  shift
  until "$@"; do
    [ $((SECONDS - start)) -lt "$limit" ] || return 1
    sleep 0.2
  done
}
key() { xdotool key --delay 60 "$@"; }
game_running() { kill -0 "$GAME_PID" 2>/dev/null; }
game_ended() { ! game_running; }

start_xvfb
wine wineboot --init >/dev/null 2>&1 || fail "wineboot failed"
wineserver -w

# Started from another folder: the game finds its data beside the exe.
# Started with a deal's code waiting, the first of the table's 4 x 4 codes (the desktop's tests and
# the page check the same): the first game must be its board.
read -r CODE CODE_BOARD <<<"$(grep '^4-' "$ROOT/tests/board/deal_codes.txt" | head -n1)"
(cd "$WORK" && exec wine "$DIR/tilora.exe" --deal "$CODE") 2>"$WORK/game.err" &
GAME_PID=$!
find_window() { WID=$(xdotool search --onlyvisible --name '^Tilora$' 2>/dev/null | head -n1); [ -n "$WID" ] || { game_running || fail "the game ended before its window showed"; false; }; }
wait_until 120 find_window || fail "no window named Tilora appeared"
geometry=$(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = 640x480 ] || fail "the window's client area is $geometry, not 640x480"
xdotool windowfocus --sync "$WID" 2>/dev/null || true
# Icon group 101 reaches the window with both its images: the middle pixel of each as ARGB.
middle_argb() {
  local r g b a
  IFS=, read -r r g b a < <(convert "$1" -format "%[fx:int(255*p{w/2,h/2}.r)],%[fx:int(255*p{w/2,h/2}.g)],%[fx:int(255*p{w/2,h/2}.b)],%[fx:int(255*p{w/2,h/2}.a)]" info:)
  echo $(((a << 24) | (r << 16) | (g << 8) | b))
}
window_icons() {  # "side:middle pixel" of each image in _NET_WM_ICON
  xprop -id "$WID" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/.*= //' | tr -d ' ' | tr ',' '\n' |
    awk '{v[NR] = $1} END {i = 1; while (i < NR) {w = v[i]; h = v[i + 1]; print w ":" v[i + 2 + int(h / 2) * w + int(w / 2)]; i += 2 + w * h}}' |
    sort | tr '\n' ' '
}
icons=$(window_icons)
expected="16:$(middle_argb "$ROOT/res/icon16.png") 32:$(middle_argb "$ROOT/res/icon32.png") "
[ "$icons" = "$expected" ] || fail "the window's icons are '$icons', not '$expected'"

# Drawn in, not just mapped: the title, before any key (lib.bash's screen checks, as for Linux), in
# English: its prompt ends by x 438, where the prompt as written runs on to x 470.
english_title() { shows_title "$1" && [ "$(dark "$1" 442 336 28 24)" -lt 5 ]; }
AWAIT_LIMIT=30 shot_when title english_title >/dev/null

# One copy only: a second start ends at once with the failure code (-1, 255 as a process status).
second=0
(cd "$WORK" && timeout 60 wine "$DIR/tilora.exe") 2>"$WORK/second.err" || second=$?
[ "$second" = 255 ] || fail "a second copy ended with status $second, not 255"
game_running || fail "the first copy ended when the second started"

# A data file another program holds open (a virus scanner, a backup tool) cannot be renamed over.
# M switches the sound, which writes settings.json anew (a new file renamed over the old one) while
# hold_file.exe holds it: let go while the new file waits for its rename, the rename is tried again
# and the new settings arrive; held until the game gives up (about a second), the old file stays
# whole and the game says why. Either way no new file is left behind.
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$WORK/hold_file.exe" "$ROOT/tests/wine/hold_file.c" ||
  fail "hold_file.c did not build"
settings_found() { SETTINGS=$(find "$WINEPREFIX/drive_c/users" -path '*/Tilora/settings.json' 2>/dev/null | head -n1); [ -n "$SETTINGS" ]; }
muted() { grep -Eq "\"muted\": *$1" "$SETTINGS"; }
key m
wait_until 20 settings_found || fail "M wrote no settings.json"
wait_until 20 muted true || fail "settings.json does not say the sound is off: $(cat "$SETTINGS")"
for case in "early false" "late true"; do
  read -r release muted_after <<<"$case"
  before=$(cat "$SETTINGS")
  wine "$WORK/hold_file.exe" "$(winepath -w "$SETTINGS")" "$(winepath -w "$SETTINGS").tmp-*" "$release" \
    >"$WORK/hold-$release.out" 2>&1 &
  holder=$!
  wait_until 60 grep -qs held "$WORK/hold-$release.out" || fail "hold_file.exe did not hold settings.json: $(cat "$WORK/hold-$release.out")"
  key m
  held_status=0
  wait "$holder" || held_status=$?
  case $held_status in
    0) ;;
    4) fail "with settings.json held a moment, the new settings file was given up at once" ;;
    *) fail "with settings.json held ($release), no new settings file waited for its rename (status $held_status)" ;;
  esac
  if [ "$release" = early ]; then
    wait_until 20 muted "$muted_after" || fail "the settings held a moment were not written: $(cat "$SETTINGS")"
  else
    [ "$(cat "$SETTINGS")" = "$before" ] || fail "settings.json held throughout changed: $(cat "$SETTINGS")"
    wait_until 20 grep -q "cannot rename" "$WORK/game.err" || fail "the game did not say the held file could not be renamed"
  fi
  ! compgen -G "$SETTINGS.tmp-*" >/dev/null || fail "a new settings file was left beside settings.json ($release)"
done

key z
shot_when list shows_list >/dev/null

# Z chooses the first row; its tiles appear in the preview, 45 pixels apart, with the OK button
# (awaited with its tiles: the picture is decoded in the background, after the button shows).
key z
chosen=$(shot_when chosen chosen_with_tiles)
expect_tiles "$chosen" $(preview_points)

key z
# A loaded machine can lose a press between X and the game; the board is then read again and
# the rest solved, a few rounds at most.
for round in 1 2 3 4; do
  board=$(shot_when "read$round" board_at_rest)
  if [ "$round" = 1 ]; then
    dealt=$("$TOOL" read "$board" 4)
    [ "$dealt" = "$CODE_BOARD" ] || fail "--deal $CODE dealt $dealt, the table says $CODE_BOARD"
  fi
  moves=$("$TOOL" solve "$board")
  [ -n "$moves" ] || fail "the board was dealt solved"
  key $moves
  for _ in $(seq 25); do
    board=$(shot "board$round")
    solved_board "$board" && break 2
    sleep 0.3
  done
  echo "note: presses were lost in round $round" >&2
done
solved=$(shot_when solved solved_board)
expect_tiles "$solved" $(board_points)

key z
shot_when congratulation congratulated >/dev/null
key z
shot_when notice noticed >/dev/null
key z
shot_when back back_on_list >/dev/null

# Each photo's tiles in the preview, near their colours (their coding is lossy).
photo_tiles() {
  shows_choice "$1" || return 1
  local t=0 x y
  while read -r x y; do
    [ "$(count "$1" "$("$TOOL" colour $t)" "$x" "$y" 1 1 12)" = 1 ] || return 1
    t=$((t + 1))
  done < <(preview_points)
}
key Down z
shot_when avif photo_tiles >/dev/null
key x
shot_when cancelled shows_list_only >/dev/null
key Down z
shot_when heic photo_tiles >/dev/null
key x
shot_when cancelled shows_list_only >/dev/null

# The folder's change notification: a picture copied in sorts first, and the cursor follows the
# HEIC down a row; removed again, back up.
"$TOOL" picture "$WORK/0.png"
cp "$WORK/0.png" "$DIR/dat/img/"
shot_when added cursor_on_row 6 >/dev/null
rm "$DIR/dat/img/0.png"
shot_when removed cursor_on_row 5 >/dev/null
# Dropped on the window (Wine hands SDL the drop as Windows does): copied in, and the cursor on it.
"$(dirname "$TOOL")/drop_files" "$WID" "$WORK/0.png" || fail "the window did not take the drop"
shot_when dropped cursor_on_row 3 >/dev/null
cmp -s "$DIR/dat/img/0.png" "$WORK/0.png" || fail "the dropped picture was not copied into the folder"

key Escape
wait_until 60 game_ended || fail "Escape did not end the game"
GAME_STATUS=0
wait "$GAME_PID" || GAME_STATUS=$?
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
# SDL_mixer is opened by its DLL's name at the title's music (the game then plays even without a device).
! grep -q 'tilora: no sound' "$WORK/game.err" || fail "SDL_mixer.dll was not opened"
echo "ok"
