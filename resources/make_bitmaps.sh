#!/usr/bin/env bash
# Regenerates the bitmaps that are kept beside their SVG sources:
#   icons/kinecalc_32.png  (32 x 32, from icons/kinecalc.svg)
#   about/about.jpg        (300 x 225 baseline JPEG, from about/about.svg)
# Needs ImageMagick (convert) and librsvg (rsvg-convert) only here; the build
# uses the committed files and needs neither.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make_bitmaps.sh: '$tool' not found (install librsvg2-bin and imagemagick)" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rsvg-convert -w 32 -h 32 icons/kinecalc.svg -o "$tmp/icon.png"
convert "$tmp/icon.png" -strip -define png:color-type=6 icons/kinecalc_32.png

rsvg-convert -w 300 -h 225 about/about.svg -o "$tmp/about.png"
convert "$tmp/about.png" -background black -alpha remove -alpha off -strip \
  -colorspace sRGB -type TrueColor -sampling-factor 2x2 \
  -quality 90 -interlace none about/about.jpg

echo "make_bitmaps.sh: wrote icons/kinecalc_32.png and about/about.jpg"
