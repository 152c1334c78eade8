#!/usr/bin/env bash
# Installs the Debian packages that building and testing Pitmaze need,
# only those that are missing. Usage: scripts/deps.sh [run|test|dev|package|windows]
set -euo pipefail

packages=(g++ cmake make libwxgtk3.2-dev zlib1g-dev libpng-dev libcli11-dev)
case "${1:-run}" in
  run)  packages+=(xvfb xauth) ;;
  # The last line: the lint stage (scripts/lint.sh), whose configure
  # includes the benchmarks.
  test) packages+=(libgtest-dev xvfb xauth clang libclang-rt-14-dev xdotool xclip openbox
                   desktop-file-utils appstream man-db librsvg2-bin imagemagick x11-utils
                   clang-tidy cppcheck python3 libbenchmark-dev git) ;;
  dev)  packages+=(libgtest-dev xvfb xauth clang libclang-rt-14-dev libbenchmark-dev
                   clang-tidy cppcheck python3 clang-format valgrind xdotool xclip openbox imagemagick
                   hyperfine) ;;
  package) packages+=(dpkg-dev file lintian) ;;
  # The Windows build and its tests under Wine (scripts/windows-toolkit.sh,
  # which also adds the deb-src lines that its source packages need).
  windows) packages+=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev dpkg-dev zip nsis
                      libgtest-dev xvfb xauth xdotool python3) ;;
  *) echo "usage: $0 [run|test|dev|package|windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages (${missing[*]}) and neither root nor sudo available." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# A caller that has just updated the lists says so.
[ -n "${PITMAZE_APT_UPDATED:-}" ] || "${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}" </dev/null
