#!/usr/bin/env bash
# bad_folders.sh — the real game started from broken data folders: each reaches the title, plays a game where a picture loads, and ends on Escape with 0.
#
# The corpus is made afresh in $WORK on every run (no binary junk in the repository): missing and
# empty folders, cut and lying image files, a FIFO, symlink loops, devices, sub-folders, names that
# are not UTF-8 or 255 bytes long, hundreds of entries, and broken screen images and
# sounds. Every case runs to the end, so one fault does not hide the next; the summary names them.
GAME=$(realpath "$1")
ROOT=$2
source "$(dirname "$0")/lib.bash"
CASES=$WORK/cases

# Generous limits: a case that hangs fails on its own limit long before CTest's.
WINDOW_LIMIT=30   # launch to the first title frame
STEP_LIMIT=20     # one screen to the next
EXIT_LIMIT=20     # Escape to the end of the process

# ---- Making the corpus ---------------------------------------------------------------------------

# Writes the bytes given as hex digits to stdout.
hex() {
  local h=$1 out=""
  while [ -n "$h" ]; do
    out+="\\x${h:0:2}"
    h=${h:2}
  done
  printf '%b' "$out"
}
be32() { printf '%08x' "$1"; }
le32() { local v; v=$(printf '%08x' "$1"); echo "${v:6:2}${v:4:2}${v:2:2}${v:0:2}"; }
le16() { local v; v=$(printf '%04x' "$1"); echo "${v:2:2}${v:0:2}"; }
# CRC-32 of the bytes given as hex, as big-endian hex: gzip's trailer carries it (little-endian).
crc32() { hex "$1" | gzip -c | tail -c8 | head -c4 | od -An -tx1 | awk '{ for (i = NF; i > 0; i--) printf "%s", $i }'; }
ascii_hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
# One PNG chunk with its length and a correct CRC, so a decoder gets past it to what is wrong.
png_chunk() {
  local body
  body="$(ascii_hex "$1")$2"
  echo "$(be32 $((${#2} / 2)))${body}$(crc32 "$body")"
}
PNG_SIGNATURE=89504e470d0a1a0a
# zlib's stream of nothing: an IDAT far too short for the size the header declares.
EMPTY_ZLIB=789c030000000001

# A PNG whose header declares WIDTH x HEIGHT (8-bit RGB), with a correct CRC and a tiny IDAT.
png_declaring() {
  hex "$PNG_SIGNATURE$(png_chunk IHDR "$(be32 "$1")$(be32 "$2")0802000000")$(png_chunk IDAT $EMPTY_ZLIB)$(png_chunk IEND "")"
}
bmp_declaring() {  # 24-bit, uncompressed, 54-byte header, 16 bytes of pixels
  hex "424d$(le32 70)00000000$(le32 54)$(le32 40)$(le32 "$1")$(le32 "$2")01001800$(le32 0)$(le32 16)$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
  hex 00000000000000000000000000000000
}
tga_declaring() {  # uncompressed true-colour, 32 bits, 16 bytes of pixels
  hex "000002$(printf '0%.0s' {1..10})00000000$(le16 "$1")$(le16 "$2")2008"
  hex 00000000000000000000000000000000
}
dds_declaring() {  # DDS header with uncompressed 32-bit RGBA, no pixels at all
  hex "44445320$(le32 124)$(le32 0x100f)$(le32 "$2")$(le32 "$1")$(le32 $(("$1" * 4)))$(le32 0)$(le32 1)"
  head -c 44 /dev/zero
  hex "$(le32 32)$(le32 0x41)$(le32 0)$(le32 32)$(le32 0xff0000)$(le32 0xff00)$(le32 0xff)$(le32 0xff000000)$(le32 0x1000)"
  head -c 16 /dev/zero
}
# A real JPEG whose frame header (SOF0) is rewritten to declare WIDTH x HEIGHT.
jpeg_declaring() {
  local out=$3 at
  cp "$SMALL_JPEG" "$out"
  at=$(LC_ALL=C grep -obUaP '\xff\xc0' "$out" | head -n1 | cut -d: -f1)
  [ -n "$at" ] || { echo "no SOF0 in $SMALL_JPEG" >&2; exit 1; }
  hex "$(printf '%04x%04x' "$2" "$1")" | dd of="$out" bs=1 seek=$((at + 5)) conv=notrunc status=none
}

make_sources() {
  mkdir -p "$WORK/src"
  GOOD_PNG=$WORK/src/plain.png
  "$TOOL" picture "$GOOD_PNG"
  GOOD_JPEG=$WORK/src/plain.jpg
  convert "$GOOD_PNG" -quality 95 "$GOOD_JPEG"
  SMALL_JPEG=$WORK/src/small.jpg
  convert -size 16x16 xc:'#3366cc' "$SMALL_JPEG"
  TINY_PNG=$WORK/src/tiny.png
  convert -size 1x1 xc:'#3366cc' "$TINY_PNG"
}

# Every kind of broken picture file, named after what is wrong with it. $1 the folder, $2 a name
# prefix (it places the junk before or after a good picture in the list).
make_junk() {
  local d=$1 p=$2
  : >"$d/${p}empty.png"
  : >"$d/${p}empty.jpg"
  head -c 20000 "$ROOT/dat/img/clock.png" >"$d/${p}cut_in_data.png"
  head -c 20000 "$ROOT/dat/img/sunset.jpg" >"$d/${p}cut_in_data.jpg"
  head -c 8 "$GOOD_PNG" >"$d/${p}signature_only.png"
  head -c 22 "$GOOD_PNG" >"$d/${p}cut_in_ihdr.png"
  head -c 33 "$GOOD_PNG" >"$d/${p}cut_after_ihdr.png"
  at=$(LC_ALL=C grep -obUaP '\xff\xc0' "$GOOD_JPEG" | head -n1 | cut -d: -f1)
  head -c $((at + 6)) "$GOOD_JPEG" >"$d/${p}cut_in_sof.jpg"
  png_declaring 100000 100000 >"$d/${p}huge.png"
  png_declaring 2147483647 2147483647 >"$d/${p}huge_most.png"
  png_declaring 8192 8192 >"$d/${p}huge_empty_data.png"
  jpeg_declaring 65535 65535 "$d/${p}huge.jpg"
  jpeg_declaring 8192 8192 "$d/${p}huge_empty_data.jpg"
  bmp_declaring 1000000 1000000 >"$d/${p}huge.bmp"
  tga_declaring 65535 65535 >"$d/${p}huge.tga"
  dds_declaring 1000000 1000000 >"$d/${p}huge.dds"
  cp "$TINY_PNG" "$d/${p}one_pixel.png"
  printf 'not a picture\n' >"$d/${p}text.png"
  mkfifo "$d/${p}fifo.png"
  ln -s "${p}self_loop.png" "$d/${p}self_loop.png"
  ln -s "${p}loop_b.jpg" "$d/${p}loop_a.jpg"
  ln -s "${p}loop_a.jpg" "$d/${p}loop_b.jpg"
  ln -s /dev/zero "$d/${p}dev_zero.png"
  ln -s "${p}nowhere.png" "$d/${p}dangling.png"
  mkdir "$d/${p}folder.png"
  cp "$GOOD_PNG" "$d/${p}folder.png/inside.png"
  ln -s . "$d/${p}folder_loop"
}

# A game folder: dat/system copied unless told otherwise, dat/img made empty.
new_case_folder() {
  local d=$CASES/$1
  mkdir -p "$d/dat/img"
  [ "${2:-system}" = system ] && cp -r "$ROOT/dat/system" "$d/dat/system"
  echo "$d"
}

# ---- Watching the game ---------------------------------------------------------------------------

# Text pixels: the screens write in (5, 5, 5), anti-aliased, so over a picture they are dark and over
# a missing one (black) they are barely above black; black itself is no text.
ink() { "$TOOL" count "$1" 40,40,40 "$2" "$3" "$4" "$5" 39; }

alive() { kill -0 "$GAME_PID" 2>/dev/null; }

# The game's status once it has ended by itself.
ended() {
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
}

# Keys to the game; when its window is gone, the failure says how the game ended.
press() {
  key "$@" 2>/dev/null && return 0
  alive || { ended; fail "$CASE: the game ended with status $GAME_STATUS before the keys $*"; }
  fail "$CASE: could not send the keys $*"
}

# Screenshots until TEST passes on one (LAST is that shot), failing when the game ends first or
# LIMIT seconds pass.
await() {
  local what=$1 limit=$2 test=$3 end
  shift 3
  end=$((SECONDS + limit))
  while :; do
    if ! alive; then
      ended
      fail "$CASE: the game ended with status $GAME_STATUS while waiting for $what"
    fi
    LAST=$(shot "$CASE-$what") || fail "$CASE: no screenshot while waiting for $what"
    "$test" "$LAST" "$@" && return 0
    [ "$SECONDS" -lt "$end" ] || fail "$CASE: no $what within $limit s (last shot $(basename "$LAST"))"
    sleep 0.2
  done
}

# The title: its prompt, and the logo when the screen images are intact.
# The prompt's left part lies on the background, clear of the list panel that the selection screen
# draws further right.
prompt_ink() { ink "$1" 190 336 170 24; }
is_title() {
  [ "$(prompt_ink "$1")" -gt 100 ] || return 1
  [ "$LOGO" = 0 ] || { not_black "$1" && [ "$(count "$1" 0,0,0 220 100 200 220)" -lt 4400 ]; }
}
# Text pixels in each of the 18 list rows (x 435 to 574, or W pixels from X), in one pass over the
# shot: the pixels whose darkest channel is above 0 and whose brightest is below 80, as ink() counts.
row_inks() {
  local x=${2:-435} w=${3:-140}
  convert "$1" -crop "${w}x360+$x+60" +repage \
    \( -clone 0 -separate -evaluate-sequence max -threshold 31% -negate \) \
    \( -clone 0 -separate -evaluate-sequence min -threshold 0 \) \
    -delete 0 -compose multiply -composite -scale 1x18! -depth 16 txt:- |
    awk 'NR > 1 { sub(/^[^(]*\(/, ""); printf "%d\n", $0 * w * 20 / 65535 + 0.5 }' w="$w"
}
# Rows 3 to 20 of the list that show a name.
rows_shown() { row_inks "$1" | awk '$1 > 5 { n++ } END { print n + 0 }'; }
# The selection screen: the title's prompt gone and the expected number of named rows. With its
# screen images the screen is drawn over a background, so a black frame (a list with no names
# shows nothing else to tell it by) is refused; without them the list is black but for its names.
is_list() {
  [ "$(prompt_ink "$1")" -lt 30 ] && [ "$(rows_shown "$1")" = "$2" ] && { [ "$LOGO" = 0 ] || not_black "$1"; }
}
# Names are cut to 18 bytes so that they end before the next-page button (x 582 on).
names_fit() { row_inks "$1" 580 60 | awk '$1 > 0 { rows = rows (rows ? ", " : "row ") NR + 2 } END { printf "%s", rows; exit rows != "" }'; }

# Whether the pixels at the points x y ... show tiles 0, 1 ... of the picture, read in one pass.
shows_tiles() {
  local s=$1 format=""
  shift
  while [ $# -gt 0 ]; do
    format+="%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)] "
    shift 2
  done
  [ "$(convert "$s" -format "$format" info:)" = "${COLOURS[*]} " ]
}
preview_points() { for t in $(seq 0 15); do echo $((110 + 45 * (t % 4) + 22)) $((60 + 45 * (t / 4) + 22)); done; }
board_points() { for t in $(seq 0 15); do echo $((160 * (t % 4) + 80)) $((120 * (t / 4) + 60)); done; }
# shellcheck disable=SC2046  # the points are words by design
has_preview() { shows_tiles "$1" $(preview_points); }
dealt() { MOVES=$("$TOOL" solve "$1" 2>/dev/null) && [ -n "$MOVES" ]; }
# shellcheck disable=SC2046
solved() { shows_tiles "$1" $(board_points) && [ "$(count "$1" 0,0,0 0 0 640 480)" = 0 ]; }
congratulation() { [ "$(count "$1" 255,5,255 200 240 240 40 30)" -gt 50 ]; }
notice() { [ "$(ink "$1" 200 236 240 44)" -gt 50 ] && [ "$(count "$1" 255,5,255 200 240 240 40 30)" -lt 10 ]; }
back_on_list() { is_list "$1" "$2" && [ "$(pixel "$1" 132 82)" != "${COLOURS[0]}" ]; }
# A picture is chosen (the OK button's text is there) but none of its tiles shows.
# A chosen file that is no picture: the preview's square says it cannot be read, with no tiles and
# no OK button (its text would stand at x 160, y 340).
chosen_unreadable() { [ "$(ink "$1" 118 120 160 40)" -gt 10 ] && [ "$(ink "$1" 160 340 100 16)" -le 10 ] && ! has_preview "$1"; }
nothing_chosen() { is_list "$1" 18 && [ "$(ink "$1" 118 120 160 40)" -le 10 ]; }

# Slides the tiles home from the dealt board in MOVES. Two presses that fall into one pass of the
# game count once, and on a loaded machine a pass can outlast the gap between presses; so the board
# is read again after each round of moves and what is left is sent again.
settled_board() { if solved "$1"; then MOVES=""; else dealt "$1"; fi; }
bring_home() {
  local round
  for round in 1 2 3 4 5 6; do
    # shellcheck disable=SC2086  # one key name per word
    press --delay 50 $MOVES
    sleep 0.5
    await board "$STEP_LIMIT" settled_board
    if [ -z "$MOVES" ]; then
      [ "$round" = 1 ] || echo "note: $CASE: $round rounds of moves, presses were lost" >&2
      return 0
    fi
  done
  fail "$CASE: the board is not whole after 6 rounds of moves"
}

# ---- One case ------------------------------------------------------------------------------------

launch() {
  start_game "$1"
  await title "$WINDOW_LIMIT" is_title
}

# Escape, then the process must end by itself with status 0.
escape_ends() {
  local end=$((SECONDS + EXIT_LIMIT))
  press Escape
  while alive; do
    if [ "$SECONDS" -ge "$end" ]; then
      kill -KILL "$GAME_PID" 2>/dev/null || true
      wait "$GAME_PID" 2>/dev/null || true
      fail "$CASE: still running $EXIT_LIMIT s after Escape"
    fi
    sleep 0.1
  done
  ended
  [ "$GAME_STATUS" = 0 ] || fail "$CASE: Escape ended the game with status $GAME_STATUS"
}

# A fault that need not stop the case: the case goes on and fails at its end.
fault() {
  echo "$*" >>"$WORK/$CASE.faults"
  echo "FAULT: $CASE: $*" >&2
}

check_names_fit() {
  local where
  where=$(names_fit "$1") || fault "a name runs past the list into the next-page button ($where, $(basename "$1"))"
}

# Title, list with ROWS named rows on its first page, a look at the rest of the screen's keys, Escape.
browse() {
  local rows=$1
  press z
  await list "$STEP_LIMIT" is_list "$rows"
  [ "$rows" = 0 ] || check_names_fit "$LAST"
  # The list's keys on whatever it holds: they must neither stop nor freeze the game.
  press --delay 200 Down Down Up z x Right Left
  sleep 0.4
  await list_again "$STEP_LIMIT" is_list "$rows"
  escape_ends
}

# A whole game on the picture of row ROW, after TURNS presses of Right; ROWS named rows on page 1.
play() {
  local rows=$1 row=$2 turns=${3:-0} page_rows=${4:-$1}
  press z
  await list "$STEP_LIMIT" is_list "$rows"
  check_names_fit "$LAST"
  for _ in $(seq "$turns"); do
    press Right
    sleep 0.5
  done
  [ "$turns" = 0 ] || await page "$STEP_LIMIT" is_list "$page_rows"
  for _ in $(seq 3 $((row - 1))); do
    press Down
    sleep 0.15
  done
  sleep 0.3
  press z
  await preview "$STEP_LIMIT" has_preview
  press z
  await dealt "$STEP_LIMIT" dealt
  bring_home
  press z
  await congratulation "$STEP_LIMIT" congratulation
  press z
  await notice "$STEP_LIMIT" notice
  press z
  await back "$STEP_LIMIT" back_on_list "$page_rows"
  escape_ends
}

# Runs "$@" as case CASE in a subshell of its own, so a failure ends only that case.
FAILED=()
run_case() {
  CASE=$1
  shift
  local status=0 started=$SECONDS
  set +e
  (
    set -e
    trap 'kill -KILL "$GAME_PID" 2>/dev/null || true' EXIT
    GAME_PID=
    "$@"
  )
  status=$?
  set -e
  cp "$WORK/game.err" "$WORK/$CASE.err" 2>/dev/null || true
  [ -s "$WORK/$CASE.faults" ] && status=1
  if [ "$status" = 0 ]; then
    echo "ok   $CASE ($((SECONDS - started)) s)"
  else
    echo "FAIL $CASE ($((SECONDS - started)) s)" >&2
    FAILED+=("$CASE")
  fi
}

in_folder() { # folder logo-intact(1/0) then the steps
  local d=$1
  LOGO=$2
  shift 2
  launch "$d"
  "$@"
}

# ---- The corpus ----------------------------------------------------------------------------------

mapfile -t COLOURS < <(for t in $(seq 0 15); do "$TOOL" colour "$t"; done)
make_sources
start_xvfb
mkdir -p "$CASES"

# No data at all, and picture folders that cannot be listed.
mkdir -p "$CASES/no_dat"
run_case no_dat in_folder "$CASES/no_dat" 0 browse 0

d=$CASES/no_img
mkdir -p "$d/dat"
cp -r "$ROOT/dat/system" "$d/dat/system"
run_case no_img in_folder "$d" 1 browse 0

d=$(new_case_folder img_is_file)
rmdir "$d/dat/img" && printf 'a file where the folder should be\n' >"$d/dat/img"
run_case img_is_file in_folder "$d" 1 browse 0

d=$(new_case_folder img_is_fifo)
rmdir "$d/dat/img" && mkfifo "$d/dat/img"
run_case img_is_fifo in_folder "$d" 1 browse 0

d=$(new_case_folder img_is_loop)
rmdir "$d/dat/img" && ln -s img "$d/dat/img"
run_case img_is_loop in_folder "$d" 1 browse 0

d=$(new_case_folder dat_is_file)
rm -rf "$d/dat" && printf 'a file where the folder should be\n' >"$d/dat"
run_case dat_is_file in_folder "$d" 0 browse 0

d=$(new_case_folder empty_img)
run_case empty_img in_folder "$d" 1 browse 0

# Junk only: every broken kind, nothing that loads. The list shows them all; a game started on one
# has no tiles to draw, but must still run.
d=$(new_case_folder junk_only)
make_junk "$d/dat/img" ""
run_case junk_only in_folder "$d" 1 browse 18

# Z on a chosen file that is no picture starts no game: X after it still takes the choice back on
# the list, where a game would have left no list to go back to.
junk_chosen() {
  press z
  await list "$STEP_LIMIT" is_list 18
  press z
  await chosen "$STEP_LIMIT" chosen_unreadable
  press z
  press x
  await unchosen "$STEP_LIMIT" nothing_chosen
  escape_ends
}
run_case junk_chosen in_folder "$d" 1 junk_chosen

# One good picture among the junk, on row 3 + 12.
d=$(new_case_folder junk)
make_junk "$d/dat/img" "a_"
cp "$GOOD_PNG" "$d/dat/img/m_plain.png"
# 26 junk names sort before the picture; 14 of them move behind it, so 12 stay in front. Links
# stay, as the loops find their partners by name.
for f in $(cd "$d/dat/img" && find . -maxdepth 1 -name 'a_*' ! -type l -printf '%f\n' | LC_ALL=C sort | tail -n 14); do
  mv "$d/dat/img/$f" "$d/dat/img/z_${f#a_}"
done
run_case junk in_folder "$d" 1 play 18 15

# Names that are not UTF-8: stray bytes, a cut sequence, a surrogate, an overlong form; the good
# picture's own name is Latin-1. Letters in front fix the order: the picture is on row 5.
d=$(new_case_folder not_utf8)
i=$d/dat/img
printf 'junk\n' >"$i/a$(printf '\xff\xfe').png"
: >"$i/b$(printf '\xc3\x28').png"
cp "$GOOD_PNG" "$i/c$(printf 'af\xe9').png"
head -c 22 "$GOOD_PNG" >"$i/d$(printf '\xed\xa0\x80').png"
printf 'junk\n' >"$i/e$(printf '\xc0\xaf').jpg"
mkdir "$i/f$(printf '\xe3\x81')"
printf 'junk\n' >"$i/$(printf '\x80\x80\x80').png"
run_case not_utf8 in_folder "$d" 1 play 7 5

# Names that a careless program would take for something else: printf conversions, a line break,
# a tab and a terminal escape, spaces, a leading dash, glob characters. The picture is on row 8.
d=$(new_case_folder odd_names)
i=$d/dat/img
printf 'junk\n' >"$i/-rf.png"
printf 'junk\n' >"$i/a%s%n%x%p%%.png"
printf 'junk\n' >"$i/b$(printf 'line\nbreak').png"
: >"$i/c$(printf '\t\033[31m\033[2J').png"
printf 'junk\n' >"$i/d  two  spaces .png"
cp "$GOOD_PNG" "$i/e-plain.png"
: >"$i/f*?[].jpg"
run_case odd_names in_folder "$d" 1 play 7 8

# Names of 255 bytes (the most a Linux file name takes), and names too short for an extension.
d=$(new_case_folder long_names)
i=$d/dat/img
: >"$i/.png"
long() { printf "$1%.0s" $(seq "$2"); }
: >"$i/a$(long x 250).png"
cp "$GOOD_PNG" "$i/b$(long y 250).png"
head -c 300 "$GOOD_PNG" >"$i/c$(long い 84)xx"
: >"$i/x"
printf 'junk\n' >"$i/$(long あ 85)"
printf 'junk\n' >"$i/$(long '\xff' 255)"
# ".png" shows no name at all (nothing is left once its extension is cut); "x" is shown whole.
run_case long_names in_folder "$d" 1 play 6 5

# 300 entries, every one listed, 18 to a page. p1 to p48 are broken, p49 is the picture (row 15 of
# page 3) and p50 to p300 are good copies, listed too.
d=$(new_case_folder many)
i=$d/dat/img
for n in $(seq 1 48); do
  case $((n % 4)) in
    0) : >"$i/p$n.png" ;;
    1) head -c 500 "$GOOD_PNG" >"$i/p$n.png" ;;
    2) printf 'junk %d\n' "$n" >"$i/p$n.png" ;;
    3) mkdir "$i/p$n.png" ;;
  esac
done
cp "$GOOD_PNG" "$i/p49.png"
for n in $(seq 50 300); do ln "$i/p49.png" "$i/p$n.png"; done
run_case many in_folder "$d" 1 play 18 15 2 18

# Screen images and sounds: all missing.
d=$(new_case_folder no_system none)
cp "$GOOD_PNG" "$d/dat/img/plain.png"
run_case no_system in_folder "$d" 0 play 1 3

# Screen images and sounds: each broken in its own way.
d=$(new_case_folder broken_system none)
cp "$GOOD_PNG" "$d/dat/img/plain.png"
s=$d/dat/system
mkdir -p "$s/sound"
: >"$s/back.dat"
head -c 100 "$ROOT/dat/system/clover1.dat" >"$s/clover1.dat"
head -c 22 "$ROOT/dat/system/clover2.dat" >"$s/clover2.dat"
png_declaring 100000 100000 >"$s/clover3.dat"
mkfifo "$s/btm.dat"
ln -s clover2_2.dat "$s/clover2_2.dat"
mkdir "$s/bg.dat"
printf 'not an image\n' >"$s/logo.dat"
ln -s /dev/zero "$s/back_b.dat"
head -c 600 "$GOOD_JPEG" >"$s/next.dat"
mkfifo "$s/sound/kesiki.mp3"
printf 'ID3 but nothing after it\n' >"$s/sound/pi01.mp3"
run_case broken_system in_folder "$d" 0 play 1 3

# Sounds only, the screen images intact: the music cut short and the click a loop; the music a
# picture and the click a WAV that declares 4 GB; the music a device and the click a folder; no
# sound folder at all. The title plays the music, and every key on the list clicks.
d=$(new_case_folder broken_sounds)
cp "$GOOD_PNG" "$d/dat/img/plain.png"
head -c 5000 "$ROOT/dat/system/sound/kesiki.mp3" >"$d/dat/system/sound/kesiki.mp3"
rm "$d/dat/system/sound/pi01.mp3" && ln -s pi01.mp3 "$d/dat/system/sound/pi01.mp3"
run_case broken_sounds in_folder "$d" 1 play 1 3

d=$(new_case_folder sounds_lie)
cp "$GOOD_PNG" "$d/dat/img/plain.png"
cp "$GOOD_PNG" "$d/dat/system/sound/kesiki.mp3"
{
  hex "52494646$(le32 0xfffffff0)57415645666d7420$(le32 16)01000100$(le32 22050)$(le32 44100)02001000"
  hex "64617461$(le32 0xffffffc0)"
  head -c 64 /dev/zero
} >"$d/dat/system/sound/pi01.mp3"
run_case sounds_lie in_folder "$d" 1 browse 1

d=$(new_case_folder sounds_odd_files)
cp "$GOOD_PNG" "$d/dat/img/plain.png"
ln -sf /dev/zero "$d/dat/system/sound/kesiki.mp3"
rm "$d/dat/system/sound/pi01.mp3" && mkdir "$d/dat/system/sound/pi01.mp3"
run_case sounds_odd_files in_folder "$d" 1 browse 1

d=$(new_case_folder no_sound_folder)
rm -r "$d/dat/system/sound"
cp "$GOOD_PNG" "$d/dat/img/plain.png"
run_case no_sound_folder in_folder "$d" 1 browse 1

if [ ${#FAILED[@]} -gt 0 ]; then
  echo "FAIL: ${#FAILED[@]} case(s): ${FAILED[*]}" >&2
  exit 1
fi
echo "ok"
