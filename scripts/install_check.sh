#!/usr/bin/env bash
# Installs a build into a staging prefix (cmake --install BUILD --prefix
# STAGE) and checks the installed tree: every file in place, the desktop
# entry and the AppStream metadata valid, the manual pages rendering without
# warnings, the PNG icons the SVG's rendering, both programs printing the
# project's version, the window's WM_CLASS the desktop entry's
# StartupWMClass, and an installed pitmaze-tool reading the user's
# configuration folder. Runs itself under Xvfb when there is no display.
# Usage: scripts/install_check.sh [BUILD_DIR]   (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

build=${1:-build}
id=org.pitmaze.Pitmaze
sizes=(16 32 48 64 128 256)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
if [ -z "$version" ]; then
  echo "install_check: no configured build in $build" >&2
  exit 1
fi

stage=$(mktemp -d)
editor_pid=
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
  chmod -R u+w "$stage" 2>/dev/null
  rm -rf "$stage"
}
trap cleanup EXIT
chmod 755 "$stage"
prefix=$stage/usr
if ! cmake --install "$build" --prefix "$prefix" >/dev/null; then
  echo "install_check: cmake --install failed" >&2
  exit 1
fi

failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok      $what"
  else
    echo "FAILED  $what"
    failed=$((failed + 1))
  fi
}

# --- the files
files=(bin/pitmaze bin/pitmaze-tool
       "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
       "share/icons/hicolor/scalable/apps/$id.svg"
       share/man/man1/pitmaze.1.gz share/man/man1/pitmaze-tool.1.gz
       share/doc/pitmaze/README.md share/doc/pitmaze/LICENSE
       share/doc/pitmaze/docs/editor.md share/doc/pitmaze/docs/files.md
       share/doc/pitmaze/docs/tool.md)
for size in "${sizes[@]}"; do
  files+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
# The translation catalogs.
mapfile -t languages < <(grep -v "^#" po/LINGUAS)
for language in "${languages[@]}"; do
  files+=("share/locale/$language/LC_MESSAGES/pitmaze.mo")
done
for file in "${files[@]}"; do
  check "$file" test -s "$prefix/$file"
done
check "programs are executable" test -x "$prefix/bin/pitmaze" -a -x "$prefix/bin/pitmaze-tool"

# --- desktop entry, metadata, manual pages
check "desktop entry validates" desktop-file-validate "$prefix/share/applications/$id.desktop"
check "metadata validates" appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml"
check "metadata lists release $version" \
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml"

renders() {
  local page=$1 warnings text
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  grep -q "EXIT STATUS" <<<"$text" && grep -q "Pitmaze $version" <<<"$text"
}
for page in pitmaze pitmaze-tool; do
  check "$page(1) renders" renders "$prefix/share/man/man1/$page.1.gz"
done

# --- icons: each PNG is the SVG rendered at its size
same_as_svg() {
  local size=$1 fresh="$stage/fresh-$1.png" differ
  rsvg-convert -w "$size" -h "$size" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" -o "$fresh" &&
  differ=$(compare -metric AE "$fresh" "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" null: 2>&1)
  [ "$differ" = 0 ] || { echo "$differ pixels differ"; return 1; }
}
for size in "${sizes[@]}"; do
  check "${size}x${size} icon is the SVG's rendering" same_as_svg "$size"
done
# The tool bar's icons are built into the program, not installed: the
# embedded PNGs must be their SVGs' renderings too.
tool_same_as_svg() {
  local svg=$1 size=$2 fresh="$stage/fresh-tool.png" differ
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$fresh" &&
  differ=$(compare -metric AE "$fresh" "$(dirname "$svg")/${size}x${size}/$(basename "$svg" .svg).png" null: 2>&1)
  [ "$differ" = 0 ] || { echo "$differ pixels differ"; return 1; }
}
for svg in dist/icons/tools/*.svg; do
  for size in 24 48; do
    check "tool icon $(basename "$svg" .svg) at $size is the SVG's rendering" \
      tool_same_as_svg "$svg" "$size"
  done
done

# --- versions
# (bounded in time: a program that does not know the option would open its
# window and wait)
check "pitmaze-tool --version" \
  test "$(timeout 20 "$prefix/bin/pitmaze-tool" --version)" = "pitmaze-tool $version"
check "pitmaze --version" \
  test "$(timeout 20 "$prefix/bin/pitmaze" --version 2>/dev/null)" = "pitmaze $version"

# --- the window's class is the desktop entry's StartupWMClass
window_class() {
  local window
  "$prefix/bin/pitmaze" >/dev/null 2>&1 &
  editor_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$editor_pid" 2>/dev/null | head -1)
  [ -n "$window" ] && xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p'
  kill "$editor_pid" 2>/dev/null
  wait "$editor_pid" 2>/dev/null
  editor_pid=
}
wm_class_matches() {
  local expected actual
  expected=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
  actual=$(window_class)
  [ -n "$expected" ] && [ "$actual" = "$expected" ] || { echo "WM_CLASS '$actual', desktop entry '$expected'"; return 1; }
}
check "WM_CLASS is StartupWMClass" wm_class_matches

# --- an installed program reads the offsets from the user's configuration
# folder: the programs' folder is not writable (and the tool runs as nobody
# when this script runs as root, who could write it anyway).
reads_user_config() {
  local home="$stage/home" rom output
  mkdir -p "$home/xdg/pitmaze"
  rom="$home/demo.nes"
  "$prefix/bin/pitmaze-tool" make-demo "$rom" >/dev/null || return 1
  # Level range 10888 + 6000 bytes: "Maximum is 48000 bits."
  printf '0_Path=%s\n0_LevStrt=10888\n0_LevStop=16888\n0_Graphic=22032\n0_Palette=910\n' "$rom" \
    >"$home/xdg/pitmaze/Pitmaze.cfg"
  chmod -R a+rX "$home"
  chmod a-w "$prefix/bin"
  local as=()
  [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  output=$(cd / && env HOME="$home" XDG_CONFIG_HOME="$home/xdg" "${as[@]}" \
           "$prefix/bin/pitmaze-tool" info "$rom")
  chmod u+w "$prefix/bin"
  grep -qx "Maximum is 48000 bits." <<<"$output" || { echo "$output" | head -3; return 1; }
  [ ! -e "$prefix/bin/Pitmaze.cfg" ]
}
check "installed pitmaze-tool reads \$XDG_CONFIG_HOME/pitmaze/Pitmaze.cfg" reads_user_config

# --- the installed editor speaks German under LANGUAGE=de: opened on a
# ROM, it shows the File Offsets dialog under its German title (taken
# from the installed catalog, and not the English one).
speaks_german() {
  local home="$stage/home-de" rom title window
  mkdir -p "$home"
  rom="$home/demo.nes"
  "$prefix/bin/pitmaze-tool" make-demo "$rom" >/dev/null || return 1
  title=$(LANGUAGE=de LC_ALL=de_DE.UTF-8 TEXTDOMAINDIR="$prefix/share/locale" \
          gettext -d pitmaze "File Offsets")
  [ -n "$title" ] && [ "$title" != "File Offsets" ] || { echo "no German title in the catalog"; return 1; }
  env HOME="$home" XDG_CONFIG_HOME="$home/xdg" LANGUAGE=de LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
    "$prefix/bin/pitmaze" "$rom" >/dev/null 2>&1 &
  editor_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$editor_pid" --name "^$title\$" \
           2>/dev/null | head -1)
  kill "$editor_pid" 2>/dev/null
  wait "$editor_pid" 2>/dev/null
  editor_pid=
  [ -n "$window" ] || { echo "no window titled \"$title\""; return 1; }
}
check "installed pitmaze speaks German under LANGUAGE=de" speaks_german

echo "install_check: $failed failed"
[ "$failed" -eq 0 ]
