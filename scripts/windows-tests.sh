#!/usr/bin/env bash
# The Windows build's tests, under Wine (the "windows" stage of
# scripts/test.sh):
#   1. cross-builds pitmaze.exe, pitmaze-tool.exe and the core tests in
#      build-windows/ (the toolkit from scripts/windows-toolkit.sh, cached);
#   2. runs the core tests under Wine;
#   3. runs pitmaze-tool.exe and the Linux build's pitmaze-tool (build/,
#      built when missing) on the demo ROM and on ROMs with random level
#      streams, and compares their output, exit status and every file they
#      write, byte for byte;
#   4. drives pitmaze.exe on an X display (Xvfb when none is given): opens
#      the demo ROM, paints a stroke, saves, and checks the saved bytes
#      against the Linux build (SCREENSHOT=FILE.png keeps a picture);
#   5. tests the setup (scripts/windows-installer-tests.sh).
#   6. checks the windows at 100 to 200 % display scaling
#      (scripts/windows-dpi-tests.sh).
# Wine runs with a prefix of its own in build-windows/wine, its server and
# services started before the tests (they would otherwise keep the
# runner's pipes open) and stopped at the end.
# Environment: JOBS (default: the number of processors).
set -euo pipefail
# Wine's services take the display they are started with: without one, no
# window of the editor can be made later. The whole run gets one.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
dir=build-windows
JOBS=$jobs scripts/windows-build.sh pitmaze pitmaze-tool pitmaze_core_tests
if [ ! -x build/pitmaze-tool ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITMAZE_TESTS=ON -DPITMAZE_GUI=ON >/dev/null
  cmake --build build -j"$jobs" --target pitmaze-tool
fi

export WINEPREFIX=$PWD/$dir/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Debian's wine64 package keeps its programs here (the wine package adds
# wrappers in /usr/bin, not needed).
wine64() { /usr/lib/wine/wine64 "$@"; }
wineserver() { /usr/lib/wine/wineserver64 "$@"; }
export -f wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  wine64 wineboot -i >/dev/null 2>&1
  # The server that made the prefix saves it when it ends; a second one
  # cannot start while it runs.
  wineserver -w
fi
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine64 cmd /c exit >/dev/null 2>&1

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

echo "--- core tests under Wine"
core=$(find "$dir/tests" -name pitmaze_core_tests.exe | head -n 1)
wine64 "$core" --gtest_brief=1 || fail "core tests"

echo "--- pitmaze-tool.exe against the Linux build"
work=$dir/tool-compare
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
linux_tool=$PWD/build/pitmaze-tool
windows_tool=$PWD/$dir/pitmaze-tool.exe
build/pitmaze-tool make-demo "$work/demo.nes" >/dev/null
# ROMs whose level range (0x2A88 to 0x400A) holds random bytes: streams
# that decode to whatever they decode to, the same on every system.
python3 - "$work" <<'EOF'
import random, sys
work = sys.argv[1]
demo = open(f"{work}/demo.nes", "rb").read()
for seed in range(3):
    rng = random.Random(seed)
    rom = bytearray(demo)
    for i in range(0x2A88, 0x400A):
        rom[i] = rng.randrange(256)
    open(f"{work}/random{seed}.nes", "wb").write(rom)
EOF

# Runs one command line in both folders, each with its own copy of the
# ROMs, and compares everything.
compare() {
  local name=$1
  shift
  local side program status
  for side in linux windows; do
    rm -rf "${work:?}/$side"
    mkdir -p "$work/$side"
    cp "$work"/*.nes "$work/$side/"
    program=$linux_tool
    [ "$side" = windows ] && program="/usr/lib/wine/wine64 $windows_tool"
    status=0
    (cd "$work/$side" && $program "$@" >stdout.out 2>stderr.out) || status=$?
    echo "$status" >"$work/$side/status.out"
  done
  if ! diff -r "$work/linux" "$work/windows" >"$work/$name.diff"; then
    fail "pitmaze-tool $* (differences in $work/$name.diff)"
  fi
}

# The offsets are given: commands that write the ROM refuse to guess them.
for rom in demo random0 random1 random2; do
  compare "$rom-info" info "$rom.nes" --preset original
  compare "$rom-dump" dump "$rom.nes" --preset original
  compare "$rom-dump7" dump "$rom.nes" 7 --preset original
  compare "$rom-export" export "$rom.nes" 3 level.pitmaze --preset original
  compare "$rom-resave" resave "$rom.nes" --preset original
  compare "$rom-render" render "$rom.nes" all.png --preset original
  compare "$rom-render1" render "$rom.nes" one.png --level 12 --preset original
  compare "$rom-patch" make-patch demo.nes "$rom.nes" changes.ips
done
compare missing info missing.nes
compare no-offsets resave demo.nes
# A name outside the ANSI code page.
cp "$work/demo.nes" "$work/λαβ-ж-迷宮.nes"
compare foreign-name resave "λαβ-ж-迷宮.nes" --preset original

echo "--- pitmaze.exe: open the demo ROM, paint a stroke, save"
# The editor under Wine on the X display: it opens the ROM named on its
# command line (the offsets dialog answered with Enter), a drag of the
# left button over the level view paints, Ctrl+S saves. The saved ROM must
# differ from the demo in its levels, and be exactly what the Linux build
# writes for those levels: a Linux resave of it changes no byte.
editor_session() {
  local rom=$work/editor/demo.nes shot=${SCREENSHOT:-}
  rm -rf "$work/editor"
  mkdir -p "$work/editor"
  cp "$work/demo.nes" "$rom"
  # The ROM by its Windows name (Z: is the root of the Unix tree).
  local windows_rom
  windows_rom=$(/usr/lib/wine/wine64 winepath -w "$rom" 2>/dev/null | tr -d '\r')
  /usr/lib/wine/wine64 "$PWD/$dir/pitmaze.exe" "$windows_rom" >/dev/null 2>&1 &
  local editor=$! window="" offsets="" i
  wait_for() {  # a window whose name matches $1, within 30 s
    local id=""
    for i in $(seq 1 60); do
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.5
    done
    return 1
  }
  offsets=$(wait_for '^File Offsets$') || { echo "no offsets dialog" >&2; kill "$editor"; return 1; }
  # No window manager runs on Xvfb: focus is given, not waited for.
  xdotool windowfocus "$offsets"
  sleep 0.5
  xdotool key Return
  window=$(wait_for 'demo\.nes') || { echo "no main window" >&2; kill "$editor"; return 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # A stroke across the middle of the level view (below the menus, the tool
  # bar, the file's name and the level's slider).
  xdotool mousemove $((X + 120)) $((Y + 220)) mousedown 1 \
    mousemove $((X + 160)) $((Y + 224)) mousemove $((X + 200)) $((Y + 228)) mouseup 1
  sleep 1
  [ -n "$shot" ] && import -window root "$shot"
  local before
  before=$(stat -c %Y.%s "$rom")
  xdotool windowfocus "$window"
  sleep 0.5
  xdotool key ctrl+s
  for i in $(seq 1 40); do
    [ "$(stat -c %Y.%s "$rom")" != "$before" ] && break
    sleep 0.5
  done
  sleep 1
  kill "$editor" 2>/dev/null || true
  wait "$editor" 2>/dev/null || true
  if cmp -s "$rom" "$work/demo.nes"; then
    echo "the editor did not save a change" >&2
    return 1
  fi
  cp "$rom" "$work/editor/resaved.nes"
  build/pitmaze-tool resave "$work/editor/resaved.nes" --preset original >/dev/null &&
    cmp "$rom" "$work/editor/resaved.nes" || return 1
  # What the stroke changed, for the log (diff's status says "they differ").
  build/pitmaze-tool diff "$work/demo.nes" "$rom" --preset original | head -n 5 || true
}
editor_session || fail "the editor's session under Wine"

echo "--- the setup: install, start the editor, uninstall (in a prefix of its own)"
JOBS="$jobs" scripts/windows-installer-tests.sh || fail "the setup under Wine"
echo "--- the windows at 100, 125, 150 and 200 % display scaling"
JOBS=$jobs scripts/windows-dpi-tests.sh || fail "the windows at each display scale"

if [ "$failures" -ne 0 ]; then
  echo "windows-tests.sh: $failures failed" >&2
  exit 1
fi
echo "windows-tests.sh: all passed"
