#!/usr/bin/env bash
# package.sh — the Debian package made by `cpack -G DEB`: its fields, its files, lintian's verdict, and installing and removing it in a scratch root.
# Usage: package.sh BUILD_DIR SOURCE_DIR. Nothing is installed into the machine's own folders:
# apt only simulates the install, and the real install and removal go into a scratch root.
BUILD=$1
ROOT=$2
# For the scratch folder, its removal and fail(); no Xvfb is started.
source "$ROOT/tests/x11/lib.bash"

version=$(sed -n '1s/^tilora (\([^)]*\)).*/\1/p' "$ROOT/packaging/changelog")
arch=$(dpkg --print-architecture)
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail "$WORK/cpack.log")"
DEB="$WORK/out/tilora_${version}_$arch.deb"
[ -f "$DEB" ] || fail "no $(basename "$DEB"); made: $(ls "$WORK/out")"

# Control fields; Depends comes from the linked libraries (dpkg-shlibdeps) plus the game's font.
field() { dpkg-deb -f "$DEB" "$1"; }
for expected in Package=tilora "Version=$version" "Architecture=$arch" Section=games Priority=optional; do
  [ "$(field "${expected%%=*}")" = "${expected#*=}" ] || fail "${expected%%=*} is '$(field "${expected%%=*}")'"
done
depends=$(field Depends)
for dependency in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 \
  libsquish0 fonts-ipafont-gothic; do
  [[ ", $depends," == *", $dependency "* || ", $depends," == *", $dependency,"* ]] || fail "Depends lacks $dependency: $depends"
done
[[ "$(field Maintainer)" == *" <"*@*">" ]] || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Description | wc -l)" -gt 3 ] || fail "no extended description"

# No maintainer scripts and no configuration files: removing the package removes all it brought.
dpkg-deb -e "$DEB" "$WORK/control"
[ "$(ls "$WORK/control" | tr '\n' ' ')" = "control md5sums " ] || fail "control archive holds: $(ls "$WORK/control")"

# The files, exactly; all owned by root, none writable but by root.
dpkg-deb -c "$DEB" >"$WORK/listing"
awk '$2 != "root/root" || $1 ~ /^.....w|^........w/' "$WORK/listing" >"$WORK/odd"
[ ! -s "$WORK/odd" ] || fail "files with other owners or writable by others: $(head -3 "$WORK/odd")"
dpkg-deb -x "$DEB" "$WORK/x"
id=$(sed -n 's/^ *TILORA_APP_ID:STRING=//p' "$BUILD/CMakeCache.txt")
{
  echo usr/games/tilora
  echo usr/libexec/tilora/tilora
  echo usr/share/applications/tilora.desktop
  echo usr/share/doc/tilora/changelog.gz
  echo usr/share/doc/tilora/copyright
  echo usr/share/man/man6/tilora.6.gz
  echo "usr/share/metainfo/$id.metainfo.xml"
  for size in 16 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/tilora.png"; done
  (cd "$ROOT" && find dat -type f | sed 's|^|usr/share/tilora/|')
  (cd "$BUILD" && find locale -type f | sed 's|^|usr/share/|')
} | LC_ALL=C sort >"$WORK/expected"
(cd "$WORK/x" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$WORK/files"
diff "$WORK/expected" "$WORK/files" >"$WORK/files.diff" || fail "the package's files differ from the expected (< expected, > packaged): $(cat "$WORK/files.diff")"
diff -r "$ROOT/dat" "$WORK/x/usr/share/tilora/dat" >/dev/null || fail "packaged data differs from dat/"

X="$WORK/x/usr"
[ -x "$X/games/tilora" ] && [ -x "$X/libexec/tilora/tilora" ] || fail "launcher or game not executable"
file "$X/libexec/tilora/tilora" | grep -q ', stripped' || fail "the game binary is not stripped: $(file "$X/libexec/tilora/tilora")"
grep -qx 'Exec=/usr/games/tilora' "$X/share/applications/tilora.desktop" || fail "the entry does not start /usr/games/tilora"
grep -qx 'Categories=Game;.*' "$X/share/applications/tilora.desktop" || fail "the entry is not under Game"
desktop-file-validate "$X/share/applications/tilora.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$X/share/metainfo/$id.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
[ "$(zcat "$X/share/doc/tilora/changelog.gz" | head -n1)" = "$(head -n1 "$ROOT/packaging/changelog")" ] ||
  fail "changelog.gz is not packaging/changelog"
head -n1 "$X/share/doc/tilora/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not machine-readable"
zcat "$X/share/man/man6/tilora.6.gz" | grep -q "^\.TH TILORA 6 .*Tilora $version" || fail "man page header"

# Lintian, once: errors fail; everything it says is shown.
lintian --display-info "$DEB" >"$WORK/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$WORK/lintian.log" || true
! grep -q '^E: ' "$WORK/lintian.log" || fail "lintian reports errors"

# apt would install it: every dependency can be met (a simulation; nothing is written).
apt-get -s -o Debug::NoLocking=1 install "$DEB" >"$WORK/apt.log" 2>&1 || fail "apt-get -s install: $(tail "$WORK/apt.log")"
grep -q '^Inst tilora ' "$WORK/apt.log" || fail "apt would not install tilora: $(tail "$WORK/apt.log")"

# Installed into a scratch root and removed again, it leaves nothing but dpkg's own records.
if [ "$(id -u)" = 0 ]; then
  R="$WORK/root"
  mkdir -p "$R/var/lib/dpkg/info" "$R/var/lib/dpkg/updates"
  touch "$R/var/lib/dpkg/status"
  dpkg --root="$R" --force-depends -i "$DEB" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(tail "$WORK/dpkg.log")"
  [ -x "$R/usr/games/tilora" ] || fail "dpkg -i did not install the launcher"
  dpkg --root="$R" -r tilora >>"$WORK/dpkg.log" 2>&1 || fail "dpkg -r: $(tail "$WORK/dpkg.log")"
  left=$(cd "$R" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
  [ -z "$left" ] || fail "removing left: $left"
  [ "$(dpkg-query --admindir="$R/var/lib/dpkg" -W -f='${db:Status-Status}' tilora 2>/dev/null || echo not-installed)" = not-installed ] ||
    fail "after removal dpkg still keeps tilora: $(dpkg-query --admindir="$R/var/lib/dpkg" -s tilora)"
else
  echo "not root: the install into a scratch root is left out"
fi
echo "ok"
