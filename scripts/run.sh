#!/usr/bin/env bash
# Builds Pitmaze and starts the editor. Installs missing Debian packages
# first, and makes the demo ROM (demo/pitmaze-demo.nes) when it is missing,
# so that there is something to open with Ctrl+O.
set -euo pipefail
cd "$(dirname "$0")/.."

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
  echo "Made the demo ROM $demo: open it with File > Load File (Ctrl+O)."
fi

exec build/pitmaze
