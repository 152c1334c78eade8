#!/usr/bin/env bash
# Takes the README's picture of the budget view under Xvfb with a plain
# window manager: the demo ROM opened from the command line, level 7 shown,
# View > Budget (F3) open with the levels sorted by bits and the planner's
# suggestions (docs/editor-budget.png).
# Usage: scripts/budget-picture.sh [BUILD_DIR]   (default: build)
# Needs xvfb, openbox, xdotool and imagemagick (scripts/deps.sh dev), and
# the right to create the made-up home folder (PICTURE_HOME, /home/pat).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath docs)/editor-budget.png

if [ -z "${PICTURE_DISPLAY_READY:-}" ]; then
  PICTURE_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

# A made-up user's home, so that the picture shows a plain path.
home=${PICTURE_HOME:-/home/pat}
created=
if [ ! -d "$home" ]; then
  mkdir -p "$home"
  created=1
fi
work=$(mktemp -d)
cleanup() {
  [ -n "${editor:-}" ] && kill "$editor" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
  if [ -n "$created" ]; then rm -rf "$home"; else rm -rf "$home/roms"; fi
}
trap cleanup EXIT

mkdir -p "$home/roms"
"$build/pitmaze-tool" make-demo "$home/roms/pitmaze-demo.nes" >/dev/null
# The program writes its offsets file beside itself: run a copy.
cp "$build/pitmaze" "$work/pitmaze"

HOME=$home openbox >/dev/null 2>&1 &
wm=$!
sleep 1

cd "$home"
HOME=$home GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 "$work/pitmaze" roms/pitmaze-demo.nes \
  >/dev/null 2>&1 &
editor=$!

wait_for() {
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$w" ]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

main=$(wait_for '^Pitmaze$')
offsets=$(wait_for '^File Offsets$')
xdotool windowfocus --sync "$offsets" key Return
sleep 1
xdotool windowmove --sync "$main" 24 40
xdotool windowfocus --sync "$main"
for _ in 1 2 3 4 5 6; do xdotool key --clearmodifiers Next; done
xdotool key --clearmodifiers F3
# The suggestions are planned a moment after the panel opens.
sleep 2
xdotool mousemove 1270 890

import -window root "$work/screen.png"
# The window with its frame: what is not the black root window.
convert "$work/screen.png" -trim +repage "$out"
echo "wrote $out"
