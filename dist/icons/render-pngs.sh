#!/usr/bin/env bash
# Renders the PNG icons from the SVG (rsvg-convert, package librsvg2-bin).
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
