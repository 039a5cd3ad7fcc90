# board_checks.bash — where the play-through tests expect tiles on a screenshot, through $TOOL (tile_board).
# Sourced after lib.bash (which gives count and dark), with TOOL set.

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
