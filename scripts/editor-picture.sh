#!/usr/bin/env bash
# Takes the README's pictures of the editor under Xvfb with a plain window
# manager (for the title bar): the demo ROM opened from the command line at
# ~/roms/pitmaze-demo.nes of a made-up user, level 7, a stroke painted, the
# pointer on the level and the Edit menu open (docs/editor-demo.png); then
# a selection copied from level 7 and pasted into level 8, its stamp
# following the pointer (docs/editor-tools.png); then level 7 again with
# the row costs and the overview shown (docs/editor-overview.png); last,
# those panels hidden and View > Budget shown, with the planner's
# suggestions (docs/editor-budget.png); last, the first picture again with
# the editor in German (docs/editor-de.png, from the build's German
# catalog).
# Usage: scripts/editor-picture.sh [BUILD_DIR]   (default: build)
# Needs xvfb, openbox, xdotool and imagemagick (scripts/deps.sh dev), and
# the right to create the made-up home folder (PICTURE_HOME, /home/pat).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath docs)/editor-demo.png
tools_out=$(realpath docs)/editor-tools.png
overview_out=$(realpath docs)/editor-overview.png
budget_out=$(realpath docs)/editor-budget.png
german_out=$(realpath docs)/editor-de.png
home=${PICTURE_HOME:-/home/pat}

if [ -z "${PICTURE_DISPLAY_READY:-}" ]; then
  PICTURE_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1024x700x24" "$0" "$@"
fi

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
# The program writes its offsets file beside itself: run a copy, with the
# build's catalogs where it looks for them.
cp "$build/pitmaze" "$work/pitmaze"
cp -r "$build/locale" "$work/locale"

HOME=$home openbox >/dev/null 2>&1 &
wm=$!
sleep 1

cd "$home"

wait_for() {
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$w" ]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

shoot() {
  import -window root "$work/screen.png"
  # The window with its frame: what is not the black root window.
  convert "$work/screen.png" -trim +repage "$1"
  echo "wrote $1"
}

# A text of the editor in `language` (empty: English), from the catalogs
# the editor's copy finds beside itself.
text_in() {
  if [ -z "$1" ]; then echo "$2"; return; fi
  TEXTDOMAINDIR="$work/locale" LANGUAGE=$1 LC_ALL=$(locale_of "$1") gettext -d pitmaze "$2"
}
locale_of() {
  case $1 in
    pt_BR) echo pt_BR.UTF-8 ;;
    *) echo "${1}_$(echo "$1" | tr '[:lower:]' '[:upper:]').UTF-8" ;;
  esac
}

# The editor in `language` (empty: the environment's, English here) on the
# demo ROM, its offsets accepted, level 7 shown, kind 3 painted in a short
# stroke along an empty corridor, the pointer on the level and the Edit
# menu open (from the keyboard, so that the pointer stays put).
paint_level_seven() {
  local language=$1 offsets edit_key
  local -a environment=(HOME="$home" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1)
  [ -n "$language" ] && environment+=(LANGUAGE="$language" LANG="$(locale_of "$language")"
                                      LC_ALL="$(locale_of "$language")")
  env "${environment[@]}" "$work/pitmaze" roms/pitmaze-demo.nes >/dev/null 2>&1 &
  editor=$!
  # The main window comes first (its title names no file yet), then the
  # offsets dialog of the load.
  main=$(wait_for '^Pitmaze$')
  offsets=$(wait_for "^$(text_in "$language" "File Offsets")\$")
  xdotool windowfocus --sync "$offsets" key Return
  sleep 1
  xdotool windowmove --sync "$main" 24 40
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool windowfocus --sync "$main"

  for _ in 1 2 3 4 5 6; do xdotool key --clearmodifiers Next; done
  xdotool key --clearmodifiers 3
  sleep 0.3
  # The level view is centred across the window: 10 pixels in from its
  # left edge in a window of 466, the narrowest that holds it at 16 pixels.
  canvas_x=$((X + 10 + (WIDTH - 466) / 2))
  canvas_y=$((Y + 160))
  xdotool mousemove $(cell 3 1) mousedown 1
  for col in 4 5 6 7 8; do xdotool mousemove $(cell $col 1); sleep 0.05; done
  xdotool mouseup 1
  xdotool mousemove $(cell 12 5)
  sleep 0.3
  # The Edit menu's mnemonic in that language.
  edit_key=$(text_in "$language" "&Edit" | sed 's/.*&\(.\).*/\1/' | tr '[:upper:]' '[:lower:]')
  xdotool key --clearmodifiers "alt+$edit_key"
  sleep 0.8
}
cell() { echo $((canvas_x + 16 * $1 + 8)) $((canvas_y + 16 * $2 + 8)); }

paint_level_seven ""
shoot "$out"

# The tools: Select (S) drags over a block of level 7, Ctrl+C copies it;
# on level 8 Ctrl+V shows it as a stamp under the pointer.
xdotool key --clearmodifiers Escape
sleep 0.3
xdotool key --clearmodifiers s
xdotool mousemove $(cell 9 4) mousedown 1
for col in 10 11 12 13 14; do xdotool mousemove $(cell $col 7); sleep 0.05; done
xdotool mouseup 1
xdotool key --clearmodifiers ctrl+c Next
sleep 0.3
xdotool mousemove $(cell 16 6)
xdotool key --clearmodifiers ctrl+v
sleep 0.2
xdotool mousemove $(cell 17 7)
sleep 0.2
xdotool mousemove $(cell 18 8)
sleep 0.5
shoot "$tools_out"

# The whole pack: the paste cancelled, back on level 7, the row costs and
# the overview shown, the keyboard back on the level view.
xdotool key --clearmodifiers Escape Prior
sleep 0.3
xdotool key --clearmodifiers ctrl+r
sleep 0.3
xdotool key --clearmodifiers F2
sleep 0.3
xdotool key --clearmodifiers Escape
xdotool mousemove $(cell 12 5)
sleep 0.5
shoot "$overview_out"

# The budget view: the other panels hidden, F3; the suggestions are planned
# a moment after the panel opens.
xdotool key --clearmodifiers ctrl+r
sleep 0.3
xdotool key --clearmodifiers F2
sleep 0.3
xdotool key --clearmodifiers F3
sleep 2
xdotool mousemove 1020 690
sleep 0.3
shoot "$budget_out"

# The first picture again in German, from a fresh start: the settings the
# session above chose (the tool, the panels) are forgotten first.
kill "$editor"
wait "$editor" 2>/dev/null || true
editor=
rm -f "$home/.config/pitmaze/settings.ini"
paint_level_seven de
shoot "$german_out"
