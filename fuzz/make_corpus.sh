#!/usr/bin/env bash
# make_corpus.sh — writes the fuzz targets' seed corpus (fuzz/corpus/) with ImageMagick: tiny pictures of every format, and broken ones.
# The corpus is committed; run this only to remake it. Files are stripped of metadata to stay small.
set -euo pipefail
cd "$(dirname "$0")"
export LC_ALL=C
image=corpus/image
catalogue=corpus/catalogue
rm -rf "$image" "$catalogue"
mkdir -p "$image" "$catalogue"

small() { convert -size 8x8 gradient:red-blue -strip "$@"; }
# 640 x 480: the one size here the game's split into 160 x 120 tiles takes whole.
small png24:"$image/rgb.png"
small -type palette -transparent red png8:"$image/palette_transparent.png"
convert -size 640x480 xc:'#3060a0' -strip -type palette png8:"$image/640x480.png"
small -quality 50 "$image/baseline.jpg"
small -quality 50 -interlace Plane "$image/progressive.jpg"
convert -size 640x480 xc:gray50 -strip -quality 1 -colorspace gray "$image/640x480_gray.jpg"
small bmp3:"$image/bgr24.bmp"
small -alpha set bmp:"$image/bgra32_v5.bmp"
small -colors 4 -type palette -compress RLE bmp3:"$image/palette_rle8.bmp"
small "$image/bgr.tga"
small -compress RLE "$image/rle.tga"
small -type palette "$image/palette.tga"
# Without alpha ImageMagick writes DXT1 whatever it is told, so the others get some.
small -define dds:compression=dxt1 -define dds:mipmaps=0 "$image/dxt1.dds"
small -alpha set -channel A -fx 'i/8' -define dds:compression=dxt5 -define dds:mipmaps=0 "$image/dxt5.dds"
small -alpha set -channel A -fx 'j/8' -define dds:compression=none -define dds:mipmaps=0 "$image/bgra.dds"
# Photos: WebP, HEIC and AVIF (Debian's webp and libheif-examples), a JPEG turned by its EXIF tag (exiftool).
small "$image/small.png.tmp.png"
cwebp -quiet "$image/small.png.tmp.png" -o "$image/lossy.webp"
heif-enc -q 50 "$image/small.png.tmp.png" -o "$image/small.heic" >/dev/null
rm "$image/small.png.tmp.png"
# libaom's encoder stops on this grey-and-palette PNG: the AVIF is made from 24-bit pixels, 64 x 64.
convert -size 64x64 gradient:red-blue -strip png24:"$image/avif.tmp.png"
heif-enc -A -q 30 "$image/avif.tmp.png" -o "$image/small.avif" >/dev/null
rm "$image/avif.tmp.png"
small -quality 50 "$image/exif_turned.jpg"
exiftool -q -overwrite_original -n -Orientation=6 "$image/exif_turned.jpg"

# Broken: empty, cut inside a header, cut inside the data, a huge declared size, no format at all.
: >"$image/empty"
head -c 20 "$image/rgb.png" >"$image/png_cut_in_ihdr.png"
head -c -40 "$image/baseline.jpg" >"$image/jpeg_cut_in_scan.jpg"
cp "$image/bgr24.bmp" "$image/bmp_huge_width.bmp"
printf '\xff\xff\xff\x7f' | dd of="$image/bmp_huge_width.bmp" bs=1 seek=18 conv=notrunc status=none
head -c 150 "$image/dxt1.dds" >"$image/dds_short_data.dds"
head -c 100 "$image/bgr.tga" >"$image/tga_short_data.tga"
printf 'not a picture at all\n' >"$image/text"

# Catalogue inputs: entries of kind, name, content (see catalogue_fuzz.cpp).
byte() { printf "\\x$(printf %02x "$1")"; }
entry() {  # kind name [content-file]
  local size=0
  [ -n "${3:-}" ] && size=$(stat -c %s "$3")
  byte "$1"
  byte "${#2}"
  printf %s "$2"
  byte $((size & 255))
  byte $((size >> 8))
  [ -n "${3:-}" ] && cat "$3"
  return 0
}
symlink() { byte 2; byte "${#1}"; printf %s "$1"; byte "${#2}"; byte 0; printf %s "$2"; }
{
  entry 0 picture.png "$image/640x480.png"
  entry 0 picture2.jpg "$image/640x480_gray.jpg"
  entry 0 small.bmp "$image/bgr24.bmp"
} >"$catalogue/pictures"
{
  entry 0 cut.png "$image/png_cut_in_ihdr.png"
  entry 1 folder
  symlink loop loop
  symlink link picture.png
  entry 3 fifo
  entry 0 picture.png "$image/640x480.png"
  entry 0 empty
} >"$catalogue/odd_entries"
{
  entry 0 $'\xff\xfe not utf-8' "$image/rle.tga"
  entry 0 "$(printf 'n%.0s' $(seq 255))" "$image/dxt1.dds"
  entry 0 pic10.png "$image/rgb.png"
  entry 0 pic2.png "$image/rgb.png"
  entry 0 PIC02.png "$image/rgb.png"
} >"$catalogue/names"
for i in $(seq 60); do entry 0 "p$i"; done >"$catalogue/more_than_the_list_holds"
du -cb "$image" "$catalogue" | tail -1
