#!/usr/bin/env bash
# Renders morvane.svg to the PNG sizes the package installs (hicolor/<N>x<N>/apps).
# The PNGs are committed, so that a build needs no SVG renderer; run this after a
# change to the SVG (needs rsvg-convert, Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" morvane.svg -o "${size}x${size}/morvane.png"
done
