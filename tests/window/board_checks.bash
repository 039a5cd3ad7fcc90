# board_checks.bash — what the play-through tests read from screenshots, through $TOOL (tile_board).
# Sourced after lib.bash, with TOOL set.

count() { "$TOOL" count "$@"; }
# Dark text pixels (the screens write in (5, 5, 5), anti-aliased) in a rectangle.
dark() { "$TOOL" count "$1" 40,40,40 "$2" "$3" "$4" "$5" 40; }
expect_tiles() {  # screenshot, then per tile: x y of a pixel that must show that tile's colour
  local shot=$1 t=0
  shift
  while [ $# -gt 0 ]; do
    [ "$(pixel "$shot" "$1" "$2")" = "$("$TOOL" colour $t)" ] || fail "$(basename "$shot"): tile $t not at $1,$2"
    t=$((t + 1))
    shift 2
  done
}
preview_points() { for t in $(seq 0 15); do echo $((110 + 45 * (t % 4) + 22)) $((60 + 45 * (t / 4) + 22)); done; }
board_points() { for t in $(seq 0 15); do echo $((160 * (t % 4) + 80)) $((120 * (t / 4) + 60)); done; }
