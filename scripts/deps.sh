#!/usr/bin/env bash
# Installs the Debian packages that building and testing Pitmaze need,
# only those that are missing. Usage: scripts/deps.sh [run|test|dev|package|windows]
set -euo pipefail

# gettext: msgfmt compiles the translation catalogs at build time.
packages=(g++ cmake make libwxgtk3.2-dev zlib1g-dev libpng-dev libcli11-dev gettext)
# The locales that the tests start the programs in (the C library's
# translations and character sets need them generated).
test_locales=()
case "${1:-run}" in
  # wx3.2-i18n: the toolkit's own translations (its buttons and dialogs).
  run)  packages+=(xvfb xauth) ;;
  # The last line: the lint stage (scripts/lint.sh), whose configure
  # includes the benchmarks.
  test) packages+=(libgtest-dev xvfb xauth clang libclang-rt-14-dev xdotool xclip openbox
                   desktop-file-utils appstream man-db librsvg2-bin imagemagick x11-utils
                   clang-tidy cppcheck python3 libbenchmark-dev git wx3.2-i18n locales)
        test_locales=(de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8 pt_BR.UTF-8) ;;
  dev)  packages+=(libgtest-dev xvfb xauth clang libclang-rt-14-dev libbenchmark-dev
                   clang-tidy cppcheck python3 clang-format valgrind xdotool xclip openbox imagemagick
                   hyperfine wx3.2-i18n locales)
        test_locales=(de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8 pt_BR.UTF-8) ;;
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
# A locale counts as there when `locale -a` lists it ("de_DE.utf8").
missing_locales=()
for l in "${test_locales[@]}"; do
  if ! locale -a 2>/dev/null | grep -qix "${l%%.*}.utf8"; then
    missing_locales+=("$l")
  fi
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages or locales (${missing[*]} ${missing_locales[*]}) and neither root nor sudo available." >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # A caller that has just updated the lists says so.
  [ -n "${PITMAZE_APT_UPDATED:-}" ] || "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q "${missing[@]}" </dev/null
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating missing locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    # Uncomments the line of locales' list, or adds it.
    if grep -q "^# *$l UTF-8" /etc/locale.gen; then
      "${sudo[@]}" sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  done
  "${sudo[@]}" locale-gen </dev/null
fi
