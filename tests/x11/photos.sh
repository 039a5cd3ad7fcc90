#!/usr/bin/env bash
# photos.sh — the real game on a folder of large photos: a 12-megapixel JPEG, a portrait stored sideways with its
# EXIF orientation, and a WebP; each preview shows the whole photo upright, and a game starts on one.
GAME=$(realpath "$1")
ROOT=$2
source "$(dirname "$0")/lib.bash"
TOOL="$(dirname "$GAME")/tests/tile_board"
for tool in cwebp exiftool; do
  command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps --tests installs it"
done

# Photos of four plain quarters (or two halves), so that where each part lands is plain to see.
d=$WORK/game
mkdir -p "$d/dat/img"
cp -r "$ROOT/dat/system" "$d/dat/system"
quarters() {  # WIDTH HEIGHT OUT: red, lime / blue, yellow
  local w=$(($1 / 2)) h=$(($2 / 2))
  convert \( -size ${w}x$h xc:red xc:lime +append \) \( -size ${w}x$h xc:blue xc:yellow +append \) -append \
    -quality 90 "$3"
}
quarters 4032 3024 "$d/dat/img/1_phone.jpg"
# A portrait, red above blue, stored turned a quarter anticlockwise as a phone held upright stores it.
convert -size 1512x2016 xc:red -size 1512x2016 xc:blue -append -rotate -90 -quality 90 "$d/dat/img/2_portrait.jpg"
exiftool -q -overwrite_original -n -Orientation=6 "$d/dat/img/2_portrait.jpg"
quarters 1600 1200 "$WORK/quarters.png"
cwebp -quiet -q 90 "$WORK/quarters.png" -o "$d/dat/img/3_web.webp"

# Screenshots until the preview's four corner tiles show the colours given (tiles 0, 3, 12, 15).
corner_points=(132 82 267 82 132 217 267 217)
preview_is() {
  local shot=$1 i=0 colour
  shift
  for colour in "$@"; do
    [ "$("$TOOL" count "$shot" "$colour" $((corner_points[i] - 2)) $((corner_points[i + 1] - 2)) 5 5 60)" = 25 ] || return 1
    i=$((i + 2))
  done
}
await_preview() {
  local end=$((SECONDS + 20)) shot
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for the preview of $*"
    shot=$(shot preview)
    preview_is "$shot" "$@" && return 0
    [ "$SECONDS" -lt "$end" ] || fail "no preview showing $* within 20 s"
    sleep 0.2
  done
}

# The next row chosen: X takes the choice back (the arrows only move the cursor while nothing is
# chosen), Down moves the cursor to row $1, Z chooses it; each key once the one before has shown.
choose_row() {
  key x
  shot_when list shows_list_only >/dev/null
  key Down
  shot_when cursor cursor_on_row "$1" >/dev/null
  key z
}

start_xvfb
start_game "$d"
wait_for_title
key z  # the title to the list
shot_when list shows_list >/dev/null
key z
await_preview 255,0,0 0,255,0 0,0,255 255,255,0
choose_row 4
await_preview 255,0,0 255,0,0 0,0,255 0,0,255
choose_row 5
await_preview 255,0,0 0,255,0 0,0,255 255,255,0
key z  # the game, on the WebP
end=$((SECONDS + 20))
until [ "$("$TOOL" count "$(shot board)" 255,255,0 0 0 640 480 60)" -gt 10000 ] &&
  [ "$("$TOOL" count "$WORK/board.png" 0,0,255 0 0 640 480 60)" -gt 10000 ]; do
  [ "$SECONDS" -lt "$end" ] || fail "no board of the photo's tiles within 20 s"
  sleep 0.2
done
key Escape
wait_game
[ "$GAME_STATUS" = 0 ] || fail "Escape ended the game with status $GAME_STATUS"
echo "ok"
