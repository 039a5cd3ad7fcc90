#!/usr/bin/env bash
# check_fails.sh — the replay check itself: a recording altered in one place fails, naming that pass, and leaves the actual frame.
#
# Usage: check_fails.sh REPLAY_TOOL SOURCE_ROOT
set -euo pipefail
tool=$1
root=$2
work=$(mktemp -d /tmp/tilora-replay-check-XXXXXX)
trap 'rm -rf "$work"' EXIT
recordings=$root/tests/replay/recordings
original=$recordings/whole-game.replay
failures=0

# A pass of the first game's play whose frame differs from the one before it, so it stands on a line of its own.
pass=$(awk '/^end$/ { passes = 1; next } passes && $1 ~ /^[0-9]+$/ && $1 >= 20 && $2 == "x1" && $6 ~ /^[0-9a-f]+$/ { print $1; exit }' "$original")
[ -n "$pass" ] || { echo "no single pass with a frame in $original"; exit 1; }

# The pass after phone-turn's first turn line: its frame is the first of the turned window.
turned=$(awk '/^turn / { getline; print $1; exit }' "$recordings/phone-turn.replay")
[ -n "$turned" ] || { echo "no turn line in $recordings/phone-turn.replay"; exit 1; }

# name | recording | how the copy is altered | what the check must say
cases=(
  "frame|whole-game|sed -E 's/^($pass +x1 .* )[0-9a-f]{16}/\\10123456789abcdef/'|pass $pass: the frame differs"
  "sound|whole-game|sed 's/ kesiki:loop\$/ pi01:once/'|pass 1: recorded: Z 0,0 up"
  "longer|whole-game|awk '{ print } \$3 == \"Escape\" { print \$1 + 1, \"x1 - 0,0 up 0000000000000000\" }'|the game ended here"
  "shorter|whole-game|grep -v ' Escape '|the game still runs after the recorded end"
  "exit|whole-game|sed 's/^exit 0\$/exit 1/'|exit code 0, recorded 1"
  "unturned|phone-turn|awk '/^turn / && !done++ { next } { print }'|pass $turned: the frame differs"
  "window|phone-portrait|sed -E 's/^window [0-9]+ [0-9]+ /window 1080 2400 /'|pass 0: the frame differs"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name recording alter expected <<<"$entry"
  original=$recordings/$recording.replay
  copy=$work/$name.replay
  eval "$alter" <"$original" >"$copy"
  if cmp -s "$original" "$copy"; then
    echo "FAIL $name: the alteration changed nothing"
    failures=$((failures + 1))
    continue
  fi
  if TILORA_REPLAY_BASELINE=0 "$tool" check "$copy" --source "$root" --out "$work/out" >"$work/$name.log" 2>&1; then
    echo "FAIL $name: the check passed"
    failures=$((failures + 1))
  elif ! grep -qF "$expected" "$work/$name.log"; then
    echo "FAIL $name: expected \"$expected\" in:"
    cat "$work/$name.log"
    failures=$((failures + 1))
  else
    echo "ok   $name: $(head -n1 "$work/$name.log")"
  fi
done
if [ ! -s "$work/out/unturned-pass$turned-actual.png" ]; then
  echo "FAIL unturned: no actual frame written for pass $turned"
  failures=$((failures + 1))
fi
if [ ! -s "$work/out/frame-pass$pass-actual.png" ]; then
  echo "FAIL frame: no actual frame written for pass $pass"
  failures=$((failures + 1))
fi
exit $((failures > 0))
