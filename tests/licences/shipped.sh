#!/usr/bin/env bash
# shipped.sh — every library, font and body of data in the Windows zip or the browser build has its licence in the build's licences/ folder.
#
#   tests/licences/shipped.sh windows ZIP BUILD_DIR     (scripts/build-windows: the zip, build-windows)
#   tests/licences/shipped.sh web WEB_DIR BUILD_DIR     (scripts/build-web: dist/web, build-web)
# Lists what the build holds: the DLLs and fonts in the zip, the files packed into tilora.data, the
# static libraries the game's link names from the libraries' prefix and the header-only libraries
# linked into that prefix. Each must be named on the "In this build:" line of a text in licences/,
# which also gives its version, so a library that comes into the build without its licence fails.
set -euo pipefail
kind=$1
artefact=$2
build=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $kind in
  windows)
    (cd "$work" && cmake -E tar xf "$artefact")
    top=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -f "$top/tilora.exe" ] || fail "no tilora.exe in $artefact"
    # The DLLs and fonts shipped; the game's data as a whole.
    find "$top" -maxdepth 1 -iname '*.dll' -printf '%f\n' >"$work/parts"
    find "$top/font" -type f -iname '*.ttf' -printf '%f\n' >>"$work/parts"
    [ ! -d "$top/dat" ] || echo dat/ >>"$work/parts"
    ;;
  web)
    top=$artefact
    [ -f "$top/tilora.js" ] || fail "no tilora.js in $top"
    # What tilora.data holds, from the list its loader carries; Emscripten's runtime is tilora.js.
    echo tilora.js >"$work/parts"
    grep -o '"filename": *"/game/[^"]*"' "$top/tilora.js" | sed 's/.*"\/game\///; s/"$//' |
      awk -F/ '$1 == "dat" {print "dat/"; next} $1 != "locale" {print $NF}' | sort -u >>"$work/parts"
    ;;
  *) fail "usage: shipped.sh windows|web ARTEFACT BUILD_DIR" ;;
esac

# The libraries of the game's link that come from the prefix: static ones are inside the game
# (a DLL's import library is not: its DLL is listed above); the prefix's header-only libraries.
ninja -C "$build" -t commands tilora | tail -n1 | tr ' ' '\n' | grep '^/.*\.a$' | grep -v '\.dll\.a$' | sort -u >"$work/archives"
[ -s "$work/archives" ] || [ "$kind" = windows ] || fail "the link of tilora in $build names no library"
sed 's|.*/||' "$work/archives" >>"$work/parts"
prefix=$(sed -n 's/^TILORA_WINDOWS_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$prefix" ] || prefix=$(dirname "$(dirname "$(head -n1 "$work/archives")")")
[ -d "$prefix/include" ] || fail "no libraries' prefix found for $build"
find "$prefix/include" -mindepth 1 -maxdepth 1 -type l -printf '%f\n' >>"$work/parts"

# The licences: each text opens with its name and version, its origin and what it covers.
licences=$top/licences
[ -f "$licences/README.txt" ] || fail "no licences/README.txt in the build"
: >"$work/covered"
for text in "$licences"/*.txt; do
  [ "${text##*/}" = README.txt ] && continue
  read -r name version rest < <(head -n1 "$text")
  [ -n "$version" ] && [ -z "$rest" ] || fail "${text##*/} does not open with its name and version: $(head -n1 "$text")"
  sed -n 2p "$text" | grep -q '^From: .' || fail "${text##*/} does not say where it comes from"
  sed -n 3p "$text" | grep -q '^In this build: .' || fail "${text##*/} does not say what it covers"
  [ "$(wc -l <"$text")" -gt 8 ] || fail "${text##*/} holds no licence text"
  grep -q "^  $name $version\$" "$licences/README.txt" || fail "README.txt does not list $name $version"
  sed -n '3s/^In this build: //p' "$text" | tr ' ' '\n' >>"$work/covered"
done
# A notice that names a common licence has its text beside it.
for named in $(grep -oh '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$licences"/*.txt | sort -u); do
  [ ! -e "$named" ] || [ -f "$licences/common-licenses/${named##*/}" ] || fail "no common-licenses/${named##*/}, which a notice names"
done

missing=$(sort -u "$work/parts" | grep -vxF -f "$work/covered" || true)
[ -z "$missing" ] || fail "in the $kind build without a licence in licences/: $(echo "$missing" | tr '\n' ' ')"
echo "ok: $(sort -u "$work/parts" | wc -l) parts of the $kind build, each with its licence"
