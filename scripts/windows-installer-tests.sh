#!/usr/bin/env bash
# The Windows setup's tests under Wine (part of the "windows" stage:
# scripts/windows-tests.sh calls this after its own tests):
#   1. makes the setup with scripts/package-windows.sh;
#   2. in a Wine prefix made afresh for this run, installs it silently for
#      the current user and checks the installed files, the Start menu
#      shortcut, the "Open with" entries of .nes files (another program
#      stays the default one) and the entry of Apps & features;
#   3. starts the installed editor on the demo ROM (made by the installed
#      pitmaze-tool.exe): the File Offsets dialog accepted, the main window
#      shows the ROM and the offsets are remembered in %APPDATA%\pitmaze,
#      not beside the installed programs;
#   4. uninstalls silently and checks that nothing the setup made is left
#      (files and registry keys, compared with the prefix before the
#      install) while the user's settings are;
#   5. does the same for all users (/AllUsers: Program Files, the
#      machine's registry), uninstalling with /RemoveSettings, which removes
#      the settings too.
# Environment: JOBS (default: the number of processors).
set -euo pipefail
# Wine's services take the display they are started with.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cd "$(dirname "$0")/.."

dir=build-windows
JOBS=${JOBS:-$(nproc)} scripts/package-windows.sh >/dev/null
version=$(sed -n 's/^project(Pitmaze VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$PWD/$dir/pitmaze-$version-windows-x64
setup=$PWD/$dir/pitmaze-$version-windows-x64-setup.exe

work=$(mktemp -d)
# Without winemenubuilder, Wine makes no menu entries of the host's for the
# shortcuts that the setup makes.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEARCH=win64 \
       WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine() { /usr/lib/wine/wine64 "$@"; }
wineserver() { /usr/lib/wine/wineserver64 "$@"; }
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
echo "Making a fresh Wine prefix"
wine wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p
wine cmd /c exit >/dev/null 2>&1

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A folder named by a variable of Windows' environment, as a Unix path.
unix_folder() {
  local windows
  windows=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  wine winepath -u "$windows" 2>/dev/null | tr -d '\r' | sed 's:/$::'
}
# The data of one registry value ("" for the key's default), or status 1.
reg_value() {
  local out name=${2:-(Default)}
  if [ -n "${2:-}" ]; then
    out=$(wine reg query "$1" /v "$2" 2>/dev/null) || return 1
  else
    out=$(wine reg query "$1" /ve 2>/dev/null) || return 1
  fi
  printf '%s\n' "$out" | tr -d '\r' | awk -v name="$name" '
    { line = $0; sub(/^ +/, "", line) }
    index(line, name " ") == 1 { sub(/^[^ ]+( [^ ]+)* +REG_[A-Z_]+ */, "", line); print line; found = 1 }
    END { exit !found }'
}
expect_value() {  # KEY NAME EXPECTED
  local got
  got=$(reg_value "$1" "$2") || { fail "no value ${2:-(default)} in $1"; return 0; }
  [ "$got" = "$3" ] || fail "$1 ${2:-(default)} is '$got', not '$3'"
}
expect_no_key() {
  if wine reg query "$1" >/dev/null 2>&1; then fail "$1 is left"; fi
}
# Everything of the prefix that an install could touch: the files of its
# drive (temporary files left out: the uninstaller's copy of itself stays
# there until Windows starts again) and the software keys of the user's and
# the machine's registry, each line with its key and file, the times at
# which Wine wrote the keys left out.
snapshot() {
  wineserver -k 2>/dev/null || true
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | LC_ALL=C sort)
  (cd "$WINEPREFIX" && awk '
    /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print FILENAME ": " key; next }
    /^$/ || /^#/ { next }
    { print FILENAME ": " key " " $0 }' user.reg system.reg) |
    grep -F ".reg: [Software\\\\" | LC_ALL=C sort
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1
}

rom_folder=$work/roms
mkdir -p "$rom_folder"
appdata=$(unix_folder APPDATA)
windows_exe() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# Another program is the default one for .nes files; it stays so.
wine reg add 'HKCU\Software\Classes\.nes' /ve /d Other.Rom /f >/dev/null 2>&1

# Runs a command every half second until it succeeds, for $1 seconds at
# the most.
poll() {
  local tries=$(($1 * 2))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.5
  done
}
# The id of a visible window whose name matches $1; status 1 when none.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .; }
missing() { [ ! -e "$1" ]; }

# The installed editor on the demo ROM made by the installed tool: the
# offsets dialog is accepted with Enter, which remembers them. The editor
# is ended through Wine: ending its Unix process would leave the Windows
# one running, and its program could not be uninstalled.
editor_session() {
  local instdir=$1 rom=$rom_folder/demo.nes windows_rom editor offsets status=0
  rm -f "$rom" "$appdata/pitmaze/Pitmaze.cfg"
  wine "$instdir/pitmaze-tool.exe" make-demo "$(windows_exe "$rom")" >/dev/null 2>&1 ||
    { echo "the installed pitmaze-tool.exe made no demo ROM" >&2; return 1; }
  windows_rom=$(windows_exe "$rom")
  wine "$instdir/pitmaze.exe" "$windows_rom" >/dev/null 2>&1 &
  editor=$!
  if offsets=$(poll 30 window_named '^File Offsets$'); then
    xdotool windowfocus "$offsets"
    sleep 0.5
    xdotool key Return
    poll 30 window_named 'demo\.nes' >/dev/null || { echo "no main window" >&2; status=1; }
  else
    echo "no offsets dialog" >&2
    status=1
  fi
  wine taskkill /f /im pitmaze.exe >/dev/null 2>&1 || true
  wait "$editor" 2>/dev/null || true
  [ "$status" -eq 0 ] || return 1
  grep -qF "demo.nes" "$appdata/pitmaze/Pitmaze.cfg" 2>/dev/null ||
    { echo "the offsets are not remembered in %APPDATA%\\pitmaze" >&2; return 1; }
  if [ -e "$instdir/Pitmaze.cfg" ]; then
    echo "the installed editor wrote Pitmaze.cfg beside itself" >&2
    return 1
  fi
}

# One installation and its removal. Arguments: the name of the run, the
# registry root of its entries, the installed folder and the Start menu's
# programs folder (Unix paths), the setup's and the uninstaller's options.
install_and_remove() {
  local name=$1 root=$2 instdir=$3 programs=$4 options=$5 uninstall_options=$6
  local classes="$root\\Software\\Classes"
  local entry="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pitmaze"
  local windows_instdir file size
  echo "--- the setup $name (at ${SECONDS} s)"
  snapshot >"$work/before.txt"

  # shellcheck disable=SC2086  # the options are words
  wine "$setup" /S $options || { fail "$name: the setup failed"; return 0; }
  windows_instdir=$(windows_exe "$instdir")

  # Every staged file, the uninstaller and the mark of an installed copy.
  while IFS= read -r -d '' file; do
    cmp -s "$stage/$file" "$instdir/$file" || fail "$name: $file not installed as staged"
  done < <(cd "$stage" && find . -type f -print0)
  for file in uninstall.exe pitmaze-installed.txt; do
    [ -f "$instdir/$file" ] || fail "$name: no $file installed"
  done
  # The shortcut leads to the installed editor (a .lnk keeps the path in
  # UTF-16).
  if [ -f "$programs/Pitmaze.lnk" ]; then
    strings -e l "$programs/Pitmaze.lnk" | grep -qiF "$windows_instdir\\pitmaze.exe" ||
      fail "$name: the shortcut does not start $windows_instdir\\pitmaze.exe"
  else
    fail "$name: no shortcut $programs/Pitmaze.lnk"
  fi

  local command="\"$windows_instdir\\pitmaze.exe\" \"%1\""
  expect_value "$classes\\Applications\\pitmaze.exe\\shell\\open\\command" "" "$command"
  expect_value "$classes\\Applications\\pitmaze.exe" FriendlyAppName Pitmaze
  expect_value "$classes\\Applications\\pitmaze.exe\\SupportedTypes" .nes ""
  expect_value "$classes\\Pitmaze.Rom\\shell\\open\\command" "" "$command"
  expect_value "$classes\\.nes\\OpenWithProgids" Pitmaze.Rom ""
  wine reg query "$classes\\.nes\\OpenWithList\\pitmaze.exe" >/dev/null 2>&1 ||
    fail "$name: no $classes\\.nes\\OpenWithList\\pitmaze.exe"
  expect_value 'HKCU\Software\Classes\.nes' "" Other.Rom

  expect_value "$entry" DisplayName Pitmaze
  expect_value "$entry" DisplayVersion "$version"
  expect_value "$entry" Publisher "The Pitmaze authors"
  expect_value "$entry" DisplayIcon "$windows_instdir\\pitmaze.exe,0"
  expect_value "$entry" UninstallString "\"$windows_instdir\\uninstall.exe\""
  expect_value "$entry" QuietUninstallString "\"$windows_instdir\\uninstall.exe\" /S"
  expect_value "$entry" NoModify 0x1
  expect_value "$entry" NoRepair 0x1
  size=$(reg_value "$entry" EstimatedSize || echo 0)
  # In KiB: at least the size of the programs.
  [ $((size)) -ge $(($(du -sk "$stage" | cut -f1) / 2)) ] ||
    fail "$name: EstimatedSize $size is less than the programs take"

  editor_session "$instdir" || fail "$name: the installed editor's session"
  # A setting of the user's own, which only /RemoveSettings removes.
  mkdir -p "$appdata/pitmaze"
  printf '[View]\nZoom=2\n' >"$appdata/pitmaze/settings.ini"

  # shellcheck disable=SC2086
  wine "$instdir/uninstall.exe" /S $uninstall_options ||
    fail "$name: the uninstaller failed"
  # The uninstaller runs from a copy of itself (so that it can remove
  # itself) and returns at once: the folder goes a moment later.
  poll 60 missing "$instdir" || fail "$name: the installed folder is left"
  for key in "$classes\\Applications\\pitmaze.exe" "$classes\\Pitmaze.Rom" \
             "$classes\\.nes\\OpenWithList" "$classes\\.nes\\OpenWithProgids" "$entry"; do
    expect_no_key "$key"
  done
  expect_value 'HKCU\Software\Classes\.nes' "" Other.Rom

  snapshot >"$work/after.txt"
  # What differs from before the install: only the user's settings folder
  # when it stays, nothing when /RemoveSettings removed it.
  if [ -n "$uninstall_options" ]; then
    [ ! -e "$appdata/pitmaze" ] || fail "$name: /RemoveSettings left $appdata/pitmaze"
  else
    for file in settings.ini Pitmaze.cfg; do
      [ -f "$appdata/pitmaze/$file" ] || fail "$name: the uninstaller removed the user's $file"
    done
  fi
  if ! diff <(grep -v -i '/AppData/Roaming/pitmaze' "$work/before.txt") \
            <(grep -v -i '/AppData/Roaming/pitmaze' "$work/after.txt") >"$work/left.diff"; then
    fail "$name: the uninstaller left these behind:"
    cat "$work/left.diff" >&2
  fi
}

# The setup's version resource names the version, as the programs' do.
strings -e l "$setup" | grep -A 1 -x ProductVersion | grep -qx "$version" ||
  fail "the setup's version resource does not give the version $version"

localappdata=$(unix_folder LOCALAPPDATA)
programdata=$(unix_folder ProgramData)
programfiles=$(unix_folder ProgramFiles)
install_and_remove "for the current user" HKCU "$localappdata/Programs/Pitmaze" \
  "$appdata/Microsoft/Windows/Start Menu/Programs" "" ""
install_and_remove "for all users" HKLM "$programfiles/Pitmaze" \
  "$programdata/Microsoft/Windows/Start Menu/Programs" /AllUsers /RemoveSettings

echo "--- done in ${SECONDS} s"
if [ "$failures" -ne 0 ]; then
  echo "windows-installer-tests.sh: $failures failed" >&2
  exit 1
fi
echo "windows-installer-tests.sh: all passed"
