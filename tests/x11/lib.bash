# lib.bash — shared steps of the real-window tests: a private Xvfb, the game's window, keys, clicks, screenshots.
# Sourced with $GAME (the binary) and $ROOT (the repository, whose dat/ the game reads) set.

set -euo pipefail
WORK=$(mktemp -d)
# The game keeps its data in $XDG_DATA_HOME/tilora: a test's is a scratch folder of its own, gone
# with $WORK, never the machine's.
export XDG_DATA_HOME="$WORK/data"
mkdir -p "$XDG_DATA_HOME"
# The screens' checks read the texts as written, which is what the C locale shows: a runner's own
# locale must not translate them (language.sh starts the game in other locales on purpose).
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
unset TILORA_DATA_DIR
# The tests' tool beside the game: the plain-tile picture, pixel counts, boards read and solved
# (scripts that start no game, such as the launcher's, source this file without $GAME).
TOOL="$(dirname "${GAME:-.}")/tests/tile_board"
XVFB_PID=""
cleanup() {
  local pids
  pids=$(jobs -p)
  [ -n "$pids" ] && kill $pids 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $WORK" >&2 || rm -rf "$WORK"
}
trap cleanup EXIT

# A display number nobody uses, and an Xvfb on it; -displayfd tells us which one it took.
# -noreset: by default the server resets whenever its last client leaves, and a client that
# connects during the reset is turned away. The tests' short-lived xdotool and import clients leave
# all the time, so without it about one game start in fifty found no display.
# $1: the screen's size, 1024x768 unless given.
start_xvfb() {
  Xvfb -displayfd 1 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset >"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$WORK/display")"
  # Each test gets its own lock folder, so tests on other displays never meet.
  export XDG_RUNTIME_DIR="$WORK"
}

# Starts the game from $1 (default $ROOT) and waits for its window; sets GAME_PID and WID.
start_game() { start_in "${1:-$ROOT}" "$GAME"; }

# Runs a command (the game, or what starts it) in folder $1 and waits for the game's window.
start_in() {
  local dir=$1
  shift
  (cd "$dir" && exec "$@") 2>"$WORK/game.err" &
  GAME_PID=$!
  WID=""
  for _ in $(seq 300); do  # generous: a loaded CI machine can be slow to map a window
    WID=$(xdotool search --name '^Tilora$' 2>/dev/null | head -n1 || true)
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window named Tilora appeared"
}

# Waits (up to 10 s) for the game to end; sets GAME_STATUS.
wait_game() {
  for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  # A game that did not end is a failure, never a test that waits for ever.
  if kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
}

key() { xdotool key --window "$WID" "$@"; }

click_at() {
  xdotool mousemove --window "$WID" "$1" "$2"
  sleep 0.05
  xdotool click 1
}

shot() { import -silent -window "$WID" "$WORK/$1.png"; echo "$WORK/$1.png"; }

# The colour of one pixel of a screenshot, as r,g,b.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/game.err" ] && sed 's/^/game: /' "$WORK/game.err" >&2
  exit 1
}

# A game folder at $WORK/game: the shipped screen images and sounds, and one picture of sixteen
# plain tiles whose colours tell the tiles apart on a screenshot. Given sizes N, one picture plainN
# for each instead, of plain tiles cut as the N x N board cuts it.
make_plain_game() {
  mkdir -p "$WORK/game/dat/img"
  cp -r "$ROOT/dat/system" "$WORK/game/dat/system"
  [ $# -gt 0 ] || set -- ""
  local side
  for side in "$@"; do
    "$TOOL" picture "$WORK/game/dat/img/plain$side.png" ${side:+"$side"}
  done
}

# How many pixels of a screenshot's rectangle show a colour (within a tolerance).
count() { "$TOOL" count "$@"; }
# Dark text pixels (the screens write in (5, 5, 5), anti-aliased) in a rectangle. Black itself is no
# text: a window the game has not drawn yet is black all over, and would read as a block of text.
dark() { "$TOOL" count "$1" 40,40,40 "$2" "$3" "$4" "$5" 39; }

# Whether a frame is drawn: fewer than half of the pixels of the rectangle (the 640 x 480 frame
# unless given) are black. Until the game presents its first frame the window is black all over,
# and every screen of a game with its screen images is mostly colour, so each screen check below
# starts with this one.
not_black() {
  local x=${2:-0} y=${3:-0} w=${4:-640} h=${5:-480}
  [ "$(count "$1" 0,0,0 "$x" "$y" "$w" "$h")" -lt $((w * h / 2)) ]
}

# The screens of a game with the shipped screen images, told apart on a 640 x 480 frame at the
# window's corner. The title's prompt runs across the screen at y 336; its part between the OK
# button's panel (which ends at x 300) and the list's (which starts at x 370) is on no other screen.
title_prompt() { dark "$1" 302 336 66 24; }
# The title: drawn, the logo over the background, and the prompt.
shows_title() {
  not_black "$1" && [ "$(count "$1" 0,0,0 220 100 200 220)" -lt 4400 ] && [ "$(title_prompt "$1")" -gt 50 ]
}
# The list: drawn, the title's prompt gone, and a name on the first row.
shows_list() { not_black "$1" && [ "$(title_prompt "$1")" -lt 5 ] && [ "$(dark "$1" 435 60 100 16)" -gt 10 ]; }
# A picture chosen on the list: its OK button's text (where the title writes its prompt too).
shows_choice() { shows_list "$1" && [ "$(dark "$1" 160 340 100 16)" -gt 10 ]; }
# The list with nothing chosen.
shows_list_only() { shows_list "$1" && [ "$(dark "$1" 160 340 100 16)" -le 10 ]; }
# The list's cursor marker on row $2 (rows 3 to 20, 20 pixels each): its dark green leaf.
cursor_on_row() { [ "$(count "$1" 30,84,46 395 $((20 * $2)) 20 20 10)" -gt 20 ]; }

# Screenshots named $1 until the check $2 (given the shot's path, then the rest) holds on one, for
# up to AWAIT_LIMIT seconds (20 unless set), AWAIT_PAUSE seconds apart (0.2 unless set: a long wait
# takes fewer shots); prints that shot's path, so that later checks read the very frame that
# passed. A game that ends meanwhile fails at once.
shot_when() {
  local name=$1 check=$2 end=$((SECONDS + ${AWAIT_LIMIT:-20})) path
  shift 2
  while :; do
    path=$(shot "$name") || fail "no screenshot while waiting for the $name screen"
    if "$check" "$path" "$@"; then
      echo "$path"
      return 0
    fi
    [ -z "${GAME_PID:-}" ] || kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for the $name screen"
    [ "$SECONDS" -lt "$end" ] || fail "no $name screen within ${AWAIT_LIMIT:-20} s (last shot $path, $check)"
    sleep "${AWAIT_PAUSE:-0.2}"
  done
}

# A test's first key or click waits for the title: a key sent while the window is still black may be
# read before or after the first frame, so the screens that follow would be a race.
# Generous, as a loaded machine can be slow to draw the first frame.
wait_for_title() { AWAIT_LIMIT=30 shot_when title shows_title >/dev/null; }

# Retries a check for up to 10 s: the game answers a key, a click or a resize within a pass or two.
until_true() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
client_size() { xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
size_is() { [ "$(client_size)" = "$1" ]; }
