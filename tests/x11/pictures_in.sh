#!/usr/bin/env bash
# pictures_in.sh — pictures coming in while the list is shown: copied into the watched folder, removed, renamed,
# saved over, and dropped on the window by a drag source as a file manager drops them, with the window in front and behind,
# and copied in while the list stands still.
GAME=$(realpath "$1")
ROOT=$2
source "$(dirname "$0")/lib.bash"
DROP="$(dirname "$GAME")/tests/drop_files"
command -v xmessage >/dev/null || fail "xmessage is missing: scripts/install-deps --tests installs x11-utils"

# Pictures of one colour each, named so that their order is plain: the list's rows 3, 4, 5 ...
d=$WORK/game
mkdir -p "$d/dat/img" "$WORK/outside"
cp -r "$ROOT/dat/system" "$d/dat/system"
plain() { convert -size 320x240 "xc:$1" "$2"; }
plain red "$d/dat/img/b_red.png"
plain blue "$d/dat/img/d_blue.png"
plain lime "$d/dat/img/f_green.png"
plain yellow "$WORK/outside/a_yellow.png"
plain magenta "$WORK/outside/h_purple.png"
echo "not a picture" >"$WORK/outside/notes.png"

# The picture under the cursor, by its preview: Z chooses it, the preview must show the colour, X
# takes the choice back.
cursor_picture_is() {  # COLOUR ROW
  key z
  shot_when preview preview_shows "$1" >/dev/null
  key x
  shot_when list shows_list_only >/dev/null
  shot_when cursor cursor_on_row "$2" >/dev/null
}
preview_shows() { [ "$(count "$1" "$2" 115 65 170 170 60)" -gt 25000 ]; }
# How long a change took to show, for the log (waits are on the screen, never timed checks).
since() { echo "$1 shown after $(( ($(date +%s%N) - $2) / 1000000 )) ms"; }

start_xvfb
start_game "$d"
wait_for_title
key z
shot_when list shows_list >/dev/null
key Down
shot_when cursor cursor_on_row 4 >/dev/null  # on d_blue

# Copied in: it sorts first, and the cursor follows d_blue down a row.
t=$(date +%s%N)
cp "$WORK/outside/a_yellow.png" "$d/dat/img/"
shot_when added cursor_on_row 5 >/dev/null
since "a copied picture" "$t"
cursor_picture_is 0,0,255 5

# Removed: the cursor follows d_blue up a row.
t=$(date +%s%N)
rm "$d/dat/img/b_red.png"
shot_when removed cursor_on_row 4 >/dev/null
since "a removed picture" "$t"
cursor_picture_is 0,0,255 4

# Renamed to the end of the list: the cursor follows it.
mv "$d/dat/img/d_blue.png" "$d/dat/img/z_blue.png"
shot_when renamed cursor_on_row 5 >/dev/null
cursor_picture_is 0,0,255 5

# Another window in front (a file manager's, say): the game is paused, yet what is dropped on it, or
# copied into its folder, still shows. The drop's first picture takes the cursor; a name already
# there gets a number, and what is no picture is left out with a line on stderr.
xmessage -geometry +700+0 "file manager" &
for _ in $(seq 100); do
  OTHER=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n1 || true)
  [ -n "$OTHER" ] && break
  sleep 0.1
done
[ -n "$OTHER" ] || fail "no other window to put in front"
xdotool windowfocus --sync "$OTHER"
t=$(date +%s%N)
"$DROP" "$WID" "$WORK/outside/h_purple.png" "$WORK/outside/notes.png" "$WORK/outside/a_yellow.png" ||
  fail "the window did not take the drop"
# a_yellow (2), a_yellow, f_green, h_purple, z_blue: rows 3 to 7.
shot_when dropped cursor_on_row 6 >/dev/null
since "a drop on the window behind" "$t"
[ -f "$d/dat/img/h_purple.png" ] && [ -f "$d/dat/img/a_yellow (2).png" ] || fail "the drop's copies are not in the folder: $(ls "$d/dat/img")"
cmp -s "$d/dat/img/a_yellow (2).png" "$WORK/outside/a_yellow.png" || fail "the copy differs from the picture dropped"
[ ! -e "$d/dat/img/notes.png" ] || fail "a file that is no picture was copied"
[ -f "$WORK/outside/h_purple.png" ] && [ -f "$WORK/outside/a_yellow.png" ] || fail "a dropped file was moved"
grep -q "notes.png was not added: it is not a picture the game reads" "$WORK/game.err" || fail "no line on stderr for the file that is no picture"

t=$(date +%s%N)
rm "$d/dat/img/f_green.png"
shot_when removed-behind cursor_on_row 5 >/dev/null
since "a picture removed behind" "$t"

xdotool windowfocus --sync "$WID"
cursor_picture_is 255,0,255 5

# A list left alone: once it has stood still a few seconds the game waits for events alone, its
# main thread no longer waking (a look for news every half second would show as wake-ups), so news
# of the folder must come to it as an event. A picture copied in then still shows.
main_thread_still() {  # its voluntary context switches unchanged for 2 s, within 30 s
  local status=/proc/$GAME_PID/task/$GAME_PID/status count last="" changed end=$((SECONDS + 30))
  while [ $SECONDS -lt $end ]; do
    count=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$status") || fail "the game ended while the list stood still"
    if [ "$count" != "$last" ]; then last=$count changed=$(date +%s%N); fi
    [ $(( ($(date +%s%N) - changed) / 1000000 )) -lt 2000 ] || return 0
    sleep 0.25
  done
  fail "the game's main thread kept waking on a still list (voluntary switches still rising: $last)"
}
main_thread_still
plain cyan "$WORK/outside/g_cyan.png"
t=$(date +%s%N)
cp "$WORK/outside/g_cyan.png" "$d/dat/img/"
# a_yellow (2), a_yellow, g_cyan, h_purple, z_blue: h_purple goes down to row 6.
shot_when still-added cursor_on_row 6 >/dev/null
since "a picture copied in while the list stood still" "$t"

# Saved over while chosen (as an editor saves it): the preview shows the picture anew.
key z
shot_when preview preview_shows 255,0,255 >/dev/null
plain cyan "$WORK/cyan.png"
cp "$WORK/cyan.png" "$d/dat/img/h_purple.png"
shot_when saved-over preview_shows 0,255,255 >/dev/null
key x
shot_when list shows_list_only >/dev/null
key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"
