#!/usr/bin/env bash
# The Windows build's windows at the display scales Windows users run
# (part of the "windows" stage of scripts/test.sh, called by
# scripts/windows-tests.sh; runs alone too):
#   for 96, 120, 144 and 192 DPI (100, 125, 150 and 200 %), set as Windows
#   keeps it (HKCU\Control Panel\Desktop, LogPixels), pitmaze_layout_check.exe
#   (tests/layout) opens the demo ROM in the editor's window and each of its
#   dialogs and checks that every control and text is whole, that each
#   status bar field is as wide as at 96 DPI in device-independent pixels,
#   and that the level view's cells are 16, 20, 24 and 32 pixels (16
#   device-independent pixels rounded to whole pixels; the picker's twice
#   that).
# Its measurements are kept in build-windows/dpi/check-DPI.txt.
# PICTURE=FILE.png also takes a picture of pitmaze.exe at 150 % with the
# demo ROM open (docs/editor-windows-150.png is taken so).
# Wine runs with a prefix of its own, build-windows/wine-dpi, so that the
# other tests' prefix keeps 96 DPI.
# Environment: JOBS (default: the number of processors).
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
dir=build-windows
JOBS=$jobs scripts/windows-build.sh pitmaze pitmaze-tool pitmaze_layout_check >/dev/null

export WINEPREFIX=$PWD/$dir/wine-dpi WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
wine64() { /usr/lib/wine/wine64 "$@"; }
wineserver() { /usr/lib/wine/wineserver64 "$@"; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  wine64 wineboot -i >/dev/null 2>&1
  wineserver -w
fi
trap 'wineserver -k 2>/dev/null || true' EXIT

work=$dir/dpi
rm -rf "$work"
mkdir -p "$work"
wine64 "$PWD/$dir/pitmaze-tool.exe" make-demo "$(wine64 winepath -w "$work/demo.nes" 2>/dev/null | tr -d '\r')" \
  >/dev/null 2>&1
rom=$(wine64 winepath -w "$work/demo.nes" 2>/dev/null | tr -d '\r')
checker=$(find "$dir/tests/layout" -name pitmaze_layout_check.exe | head -n 1)

# Sets the display's DPI and restarts Wine's server and services, so that
# the next program starts with it.
use_dpi() {
  wineserver -k 2>/dev/null || true
  wineserver -w
  wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
  wineserver -p
  wine64 cmd /c exit >/dev/null 2>&1
}

failures=0
widths=""  # the status bar fields' widths at 96 DPI, for the larger scales
for pair in 96:16 120:20 144:24 192:32; do
  dpi=${pair%%:*} cell=${pair##*:}
  echo "--- the windows at $dpi DPI (cells of $cell pixels)"
  use_dpi "$dpi"
  status=0
  # shellcheck disable=SC2086  # no widths at 96 DPI: no argument
  timeout 120 /usr/lib/wine/wine64 "$checker" "$rom" "$cell" $widths \
    >"$work/check-$dpi.txt" 2>"$work/check-$dpi.err" || status=$?
  if [ "$dpi" = 96 ]; then
    widths=$(sed -n 's/^note: status field [0-9]*: .* wide in \([0-9]*\)$/\1/p' "$work/check-$dpi.txt" |
             paste -sd, -)
  fi
  grep -v '^note: ' "$work/check-$dpi.txt" || true
  if [ "$status" -ne 0 ] || ! grep -q "^layout check at $cell pixels a cell: 0 failed" "$work/check-$dpi.txt"; then
    echo "FAILED: the windows at $dpi DPI (exit status $status; $work/check-$dpi.txt)" >&2
    failures=$((failures + 1))
  fi
done

if [ -n "${PICTURE:-}" ]; then
  echo "--- a picture of the editor at 150 %"
  use_dpi 144
  /usr/lib/wine/wine64 "$PWD/$dir/pitmaze.exe" "$rom" >/dev/null 2>&1 &
  editor=$!
  wait_for() {  # a window whose name matches $1, within 30 s
    local id="" i
    for i in $(seq 1 60); do
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.5
    done
    return 1
  }
  offsets=$(wait_for '^File Offsets$') || { echo "no offsets dialog" >&2; exit 1; }
  xdotool windowfocus "$offsets"
  sleep 0.5
  xdotool key Return
  window=$(wait_for 'demo\.nes') || { echo "no main window" >&2; exit 1; }
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$PICTURE"
  kill "$editor" 2>/dev/null || true
  wait "$editor" 2>/dev/null || true
  echo "Wrote $PICTURE"
fi
# The prefix is left at 96 DPI.
use_dpi 96

if [ "$failures" -ne 0 ]; then
  echo "windows-dpi-tests.sh: $failures failed" >&2
  exit 1
fi
echo "windows-dpi-tests.sh: all passed"
