#!/usr/bin/env bash
# Builds Pitmaze and starts the editor. Stops at once when there is no
# display to show the window on. Installs missing Debian packages first,
# builds the editor and pitmaze-tool in one parallel build step, and makes
# the demo ROM (demo/pitmaze-demo.nes) when it is missing, then opens it: the
# first thing shown is the offsets dialog, proposing the demo's own offsets
# (OK), and then level 1.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
scripts/run.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is
set), so the editor's window cannot open. Run this from a desktop session,
or on a virtual display:
  xvfb-run -a scripts/run.sh
Nothing was built.
TEXT
  exit 1
fi

scripts/deps.sh run

# The tests need GoogleTest, which only scripts/deps.sh test installs.
tests=OFF
if dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q 'install ok installed'; then
  tests=ON
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITMAZE_TESTS="$tests"
cmake --build build -j"$(nproc)" --target pitmaze pitmaze-tool

demo=demo/pitmaze-demo.nes
if [ ! -e "$demo" ]; then
  mkdir -p demo
  build/pitmaze-tool make-demo "$demo"
  echo "Made the demo ROM $demo."
fi
echo "Opening $demo: accept the offsets with OK to see its levels."

exec build/pitmaze "$demo"
