#!/usr/bin/env bash
# Renders the PNG icons from the SVGs (rsvg-convert, package librsvg2-bin):
# the application's icon, and the tool bar's icons (tools/) at 24 and 48
# pixels, which the program embeds.
# The PNGs are kept in the repository so that building needs no SVG
# renderer; run this after changing the SVG and commit the results. The
# install check (scripts/install_check.sh) compares them with a fresh
# rendering, and the GUI tests compare them with the window's icons.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.pitmaze.Pitmaze.svg -o "${size}x${size}/org.pitmaze.Pitmaze.png"
done
for svg in tools/*.svg; do
  name="$(basename "$svg" .svg)"
  for size in 24 48; do
    mkdir -p "tools/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "tools/${size}x${size}/$name.png"
  done
done

# The Windows icon (a resource of pitmaze.exe) holds the same PNGs, the
# largest kept compressed as PNG (icotool, package icoutils).
icotool -c -b 32 -o org.pitmaze.Pitmaze.ico 16x16/org.pitmaze.Pitmaze.png 32x32/org.pitmaze.Pitmaze.png \
  48x48/org.pitmaze.Pitmaze.png 64x64/org.pitmaze.Pitmaze.png 128x128/org.pitmaze.Pitmaze.png \
  --raw=256x256/org.pitmaze.Pitmaze.png
