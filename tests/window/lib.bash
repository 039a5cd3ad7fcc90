# lib.bash — shared steps of the real-window tests: a private Xvfb, the game's window, keys, clicks, screenshots.
# Sourced with $GAME (the binary) and $ROOT (the repository, whose dat/ the game reads) set.

set -euo pipefail
WORK=$(mktemp -d)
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
# plain tiles whose colours tell the tiles apart on a screenshot.
make_plain_game() {
  mkdir -p "$WORK/game/dat/img"
  cp -r "$ROOT/dat/system" "$WORK/game/dat/system"
  "$TOOL" picture "$WORK/game/dat/img/plain.png"
}

# How many pixels of a screenshot's rectangle show a colour (within a tolerance).
count() { "$TOOL" count "$@"; }
# Dark text pixels (the screens write in (5, 5, 5), anti-aliased) in a rectangle.
dark() { "$TOOL" count "$1" 40,40,40 "$2" "$3" "$4" "$5" 40; }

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
