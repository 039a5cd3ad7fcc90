# debian-sources.bash — fetches Debian's own library sources and builds each once into a cache (sourced by the build scripts).
#
# The sourcing script sets these before calling anything here:
#   tool           its name, for messages
#   cache          one folder per source package and version: the source, the build, its log and stamp
#   prefix         where the libraries are installed
#   key_functions  the helper functions its recipes call: a change to them builds the libraries again
#   sources_from   (may be empty) other caches whose fetched sources are copied rather than fetched again
# and defines recipe_<package> (source folder, build folder) for each package it builds, and
# library_choices <package>, which prints whatever else decides how that package is built.

say() { echo "$tool: $*" >&2; }
quiet() { nice -n 19 "$@"; }
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# A deb-src entry for every deb entry the machine already has (same archives, suites and
# components), so that `apt-get source` fetches the very versions the machine runs.
# The Windows and browser builds may run side by side: one adds the entries while the other waits.
enable_sources() {
  local offered apt_lock
  exec {apt_lock}>"${TMPDIR:-/tmp}/tilora-deb-src.lock"
  flock "$apt_lock"
  offered=$(apt-cache showsrc --only-source zlib 2>/dev/null || true)
  if grep -q '^Version:' <<<"$offered"; then exec {apt_lock}>&-; return; fi
  say "adding deb-src entries beside the machine's deb entries"
  local list=/etc/apt/sources.list.d file
  for file in "$list"/*.sources; do
    [ -f "$file" ] && [ "$file" != "$list/tilora-deb-src.sources" ] || continue
    awk -v RS= -v ORS='\n\n' '/(^|\n)Types:([^\n]* )?deb( |\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
  done | "${sudo_cmd[@]}" tee "$list/tilora-deb-src.sources" >/dev/null
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee "$list/tilora-deb-src.list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  exec {apt_lock}>&-
}

# The versions of a source package the deb-src entries offer, newest first.
source_versions() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/{print $2}' | sort -u |
    while read -r v; do echo "$v"; done | sort -r -V
}

# Whether a version was found unfetchable (in this cache or another) since the machine's source
# indexes last changed: until apt-get update brings new ones, the archive will not serve it either.
known_unfetchable() {  # package version
  local other mark
  for other in "$cache" ${sources_from:-}; do
    mark=$other/unfetchable/$1-${2#*:}
    [ -f "$mark" ] || continue
    find /var/lib/apt/lists -maxdepth 1 -name '*Sources*' -newer "$mark" | grep -q . || return 0
  done
  return 1
}

# Fetches a source package into $dir/source: the newest version the archive really serves. An
# index may offer a version whose files are gone; the next older one is then taken, and the newer
# one is marked and asked for again only once the source indexes change, so that it is built as
# soon as the archive serves it without a failed fetch on every run.
# The same version already fetched into another cache is copied: the archive is not asked twice.
fetch() {
  local pkg=$1 v other
  for v in $(source_versions "$pkg"); do
    dir=$cache/$pkg-${v#*:}
    version=$v
    [ -f "$dir/source/.fetched" ] && return
    known_unfetchable "$pkg" "$v" && continue
    for other in ${sources_from:-}; do
      [ -f "$other/$pkg-${v#*:}/source/.fetched" ] || continue
      say "copying the fetched source of $pkg $v from $other"
      rm -rf "$dir" && mkdir -p "$dir"
      cp -a "$other/$pkg-${v#*:}/source" "$dir/source.part" && mv "$dir/source.part" "$dir/source" && return
    done
    say "fetching $pkg $v"
    rm -rf "$dir" && mkdir -p "$dir/fetch"
    if (cd "$dir/fetch" && apt-get source -qq --only-source "$pkg=$v" >/dev/null 2>"$dir/fetch.log"); then
      mv "$(find "$dir/fetch" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir/source"
      rm -rf "$dir/fetch"
      touch "$dir/source/.fetched"
      return
    fi
    say "$pkg $v cannot be fetched, and is not asked for again until the source indexes change: $(grep -m1 '^E:' "$dir/fetch.log" || true)"
    mkdir -p "$cache/unfetchable" && touch "$cache/unfetchable/$pkg-${v#*:}"
    rm -rf "$dir"
  done
  say "no version of the source package $pkg can be fetched"
  return 1
}

# Builds one source package into the prefix, once per version and recipe. Each library's key also
# holds those built before it, which it may have linked in (zlib is static): any change there
# builds it again.
built_before=""
declare -A built_version=() built_source=()  # by package, for the licences shipped (licences.bash)
library() {
  local pkg=$1 version dir key stamp started choices
  fetch "$pkg" || return 1
  built_version[$pkg]=$version built_source[$pkg]=$dir/source
  choices=$(library_choices "$pkg")
  # shellcheck disable=SC2086 # key_functions is a list of names
  key=$( (declare -f "recipe_$pkg" $key_functions; [ -z "$choices" ] || echo "$choices"; echo "$built_before") |
    sha1sum | cut -c1-10)
  built_before+=" $pkg=$version/$key"
  stamp=$dir/installed-$key
  [ -f "$stamp" ] && return
  started=$SECONDS
  say "building $pkg $version"
  rm -rf "$dir/build" && mkdir -p "$dir/build"
  if ! "recipe_$pkg" "$dir/source" "$dir/build"; then
    say "$pkg did not build; the end of $dir/build.log:"
    tail -30 "$dir/build.log" >&2
    exit 1
  fi
  rm -f "$dir"/installed-* && touch "$stamp"
  say "$pkg built in $((SECONDS - started)) s"
}

# A library whose build was asked for some of its targets only (its install rules want them all)
# installs what they made by hand: install_parts FOLDER FILE... [FOLDER FILE...], each FOLDER one of
# the prefix's (bin, lib, lib/pkgconfig, include, include/NAME), each FILE a path.
install_parts() {
  local item to=""
  for item in "$@"; do
    case $item in
      bin | lib | lib/pkgconfig | include | include/*) to=$prefix/$item && mkdir -p "$to" ;;
      *) cp -L "$item" "$to/" ;;
    esac
  done
}

# stb's resizer, xxHash and nlohmann-json are header-only: Debian's own headers (libstb-dev,
# libxxhash-dev, nlohmann-json3-dev), reached through links in the prefix so that nothing else of
# /usr/include comes along.
link_header_libraries() {
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  ln -sfn /usr/include/stb "$prefix/include/stb"
  ln -sfn /usr/include/xxhash.h "$prefix/include/xxhash.h"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  printf '%s\n' "prefix=$prefix" 'Name: stb' 'Description: stb headers' 'Version: 0.0' 'Cflags: -I${prefix}/include' \
    >"$prefix/lib/pkgconfig/stb.pc"
}

# The name the packages carry: the commit, and whether the tree had changes.
game_version() {
  git -C "$root" describe --tags --always --dirty 2>/dev/null || echo unknown
}
