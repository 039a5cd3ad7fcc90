# licences.bash — writes the licences/ folder a build ships: one text per library, font and body of data in it, with its version (sourced by the build scripts).
#
# Each text opens with three lines the build's own check reads (tests/licences/shipped.sh):
#   NAME VERSION
#   From: where it and its notice come from (a Debian package and its version)
#   In this build: the files of the build it accounts for (DLLs, static libraries, fonts, dat/)
# then Debian's copyright file for it, which holds the licence texts or names them in
# /usr/share/common-licenses: those named are copied into licences/common-licenses/.
# The sourcing script sets `root` and `say`, and has built its libraries with library().

# The upstream version inside a Debian one: no epoch, revision or repack mark.
upstream_version() {
  local v=${1#*:}
  v=${v%-*}
  v=${v%%[+~]dfsg*}
  echo "${v%.dfsg}"
}

# licence FOLDER NAME VERSION FROM COVERS COPYRIGHT [MORE TEXT FILES...]
licence() {
  local folder=$1 name=$2 version=$3 from=$4 covers=$5 copyright=$6 text named
  shift 6
  mkdir -p "$folder/common-licenses"
  for text in "$copyright" "$@"; do
    [ -r "$text" ] || { say "no notice $text for $name"; return 1; }
  done
  { printf '%s %s\nFrom: %s\nIn this build: %s\n\n' "$name" "$version" "$from" "$covers"
    cat "$copyright" "$@"; } >"$folder/$name.txt"
  for named in $(grep -oh '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$folder/$name.txt" | sort -u); do
    [ ! -f "$named" ] || cp -L "$named" "$folder/common-licenses/${named##*/}"
  done
}

# licence_of_library FOLDER PACKAGE NAME COVERS: a library built from its Debian source by library().
licence_of_library() {
  local folder=$1 pkg=$2 name=$3 covers=$4 version=${built_version[$2]:-}
  [ -n "$version" ] || { say "$pkg was not built, so there is no licence of it to ship"; return 1; }
  licence "$folder" "$name" "$(upstream_version "$version")" "Debian source package $pkg $version" "$covers" \
    "${built_source[$pkg]}/debian/copyright"
}

# licence_of_package FOLDER PACKAGE NAME COVERS [MORE TEXT FILES...]: a package installed on this machine.
licence_of_package() {
  local folder=$1 pkg=$2 name=$3 covers=$4 version source
  shift 4
  version=$(dpkg-query -W -f='${Version}' "$pkg")
  source=$(dpkg-query -W -f='${source:Package}' "$pkg")
  licence "$folder" "$name" "$(upstream_version "$version")" "Debian package $pkg $version (source package $source)" \
    "$covers" "/usr/share/doc/$pkg/copyright" "$@"
}

# The game's own pictures, screen images and sounds, and the font some of them show text in.
licence_of_game_data() {
  local folder=$1 version=$2 note
  note=$(mktemp)
  cat >"$note" <<'EOF'
The pictures (dat/img), the screen images (dat/system) and the sounds (dat/system/sound) are Tilora's
own work: its generators in tools/artwork draw and synthesise them from fixed seeds, and nothing in
them is downloaded or copied from elsewhere. The game's source states no licence of its own: ask its
authors before redistributing or changing them apart from the game.

Some of them show text drawn with the DejaVu Sans and DejaVu Serif fonts (no font file of DejaVu's is
part of them): the pictures numbers.png, clock.png, night_city.jpg and old_map.jpg and the title
logo (dat/system/logo.dat). DejaVu's notice, from Debian's fonts-dejavu-core:

EOF
  licence "$folder" tilora-data "$version" "the game's own source (dat/, made by tools/artwork)" "dat/" "$note" \
    /usr/share/doc/fonts-dejavu-core/copyright
  rm -f "$note"
}

# The folder's table of contents: README.txt, and with "html" also index.html, for a browser.
licence_index() {
  local folder=$1 title=$2 html=${3:-} file
  { echo "$title"
    echo "Each file names a part of this build, its version and where it comes from, then its licence."
    echo "Texts a notice names as /usr/share/common-licenses/NAME are in common-licenses/NAME."
    echo
    for file in "$folder"/*.txt; do
      [ "${file##*/}" = README.txt ] || sed -n '1s/^/  /p' "$file"
    done; } >"$folder/README.txt"
  [ "$html" = html ] || return 0
  { printf '<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><title>Licences</title></head><body>\n'
    printf '<h1>%s</h1>\n<ul>\n' "$title"
    for file in "$folder"/*.txt "$folder"/common-licenses/*; do
      case $file in
        */README.txt) ;;
        */common-licenses/*) printf '<li><a href="%s">%s</a></li>\n' "${file#"$folder"/}" "${file##*/}" ;;
        *) printf '<li><a href="%s">%s</a></li>\n' "${file#"$folder"/}" "$(sed -n '1{s/&/\&amp;/g;s/</\&lt;/g;p}' "$file")" ;;
      esac
    done
    printf '</ul>\n</body></html>\n'; } >"$folder/index.html"
}
