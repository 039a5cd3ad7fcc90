# xvfb.bash — shared steps of the bench scripts: a private Xvfb, a data folder, the game's window, keys, screenshots.
# Sourced from a bench script after `cd` to the repository root. BUILD names the build folder (default build).

set -euo pipefail
BUILD=${BUILD:-build}
GAME="$PWD/$BUILD/tilora"
ROOT=$PWD
TOOL="$PWD/$BUILD/tests/tile_board"
# The window tests' steps: $WORK and its clean-up, start_xvfb, wait_game, key, shot, pixel, fail.
source tests/x11/lib.bash
GAME_PID=""

for needed in "$GAME" "$TOOL"; do
  [ -x "$needed" ] || { echo "missing $needed: build first (BUILD=$BUILD)" >&2; exit 1; }
done

# A data folder at $WORK/game: the shipped screen images and sounds, and in dat/img the picture of
# sixteen plain tiles (listed first, so row 3 chooses it) followed by the shipped pictures, or by
# $1 copies of them when given (made as many 640 x 480 files as asked).
make_data() {
  mkdir -p "$WORK/game/dat/img"
  cp -r dat/system "$WORK/game/dat/system"
  "$TOOL" picture "$WORK/game/dat/img/0000_plain.png"
  local shipped=(dat/img/*)
  if [ $# -eq 0 ]; then
    cp "${shipped[@]}" "$WORK/game/dat/img/"
  else
    local i
    for ((i = 0; i < $1; ++i)); do
      local from=${shipped[i % ${#shipped[@]}]}
      cp "$from" "$WORK/game/dat/img/copy_$i.${from##*.}"
    done
  fi
}

# Starts the game in $WORK/game, under the command given as arguments if any (e.g. /usr/bin/time -v);
# sets GAME_PID, GAME_CPU_PID (the game itself) and WID. It stands in for the window tests' own.
start_game() {
  (cd "$WORK/game" && exec "$@" "$GAME") 2>"$WORK/game.err" &
  GAME_PID=$!
  WID=""
  for _ in $(seq 300); do
    WID=$(xdotool search --name '^Tilora$' 2>/dev/null | head -n1 || true)
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window named Tilora appeared"
  # The game process itself, also when started under a wrapper.
  GAME_CPU_PID=$(pgrep -n -x tilora -P "$GAME_PID" 2>/dev/null || echo "$GAME_PID")
}

# The arrow keys that solve the board now on screen.
solving_keys() { "$TOOL" solve "$(shot board)"; }
