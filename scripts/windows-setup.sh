#!/usr/bin/env bash
# Makes the Windows setup from the folder that scripts/package-windows.sh
# stages for the zip: everything in that folder is installed, and the
# uninstaller removes exactly those files (dist/windows/pitmaze.nsi).
# Usage: scripts/windows-setup.sh STAGE VERSION
# Writes, in STAGE's parent folder, the folder "setup" (what the NSIS
# script includes) and pitmaze-VERSION-windows-x64-setup.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

stage=$(realpath "$1")
version=$2
dir=$(dirname "$stage")
setup=$dir/setup
out=$dir/pitmaze-$version-windows-x64-setup.exe
rm -rf "$setup" "$out"
mkdir -p "$setup"

# Names as NSIS strings hold them: the files to take as they are, paths on
# the Windows side with "$" doubled and "\" between folders. A name with a
# quote or a line end cannot be written so and is refused.
windows_path() {
  local path=${1//\$/\$\$}
  printf '%s' "${path//\//\\}"
}
folders=()
files=()
while IFS= read -r -d '' entry; do
  entry=${entry#./}
  case $entry in
    *'"'* | *$'\n'*) echo "windows-setup.sh: cannot install a file named $entry" >&2; exit 1 ;;
  esac
  if [ -d "$stage/$entry" ]; then
    folders+=("$entry")
  else
    files+=("$entry")
  fi
done < <(cd "$stage" && find . -mindepth 1 -print0 | LC_ALL=C sort -z)

# Installing: each folder in turn (parents first), with its own files.
{
  for folder in "" "${folders[@]}"; do
    echo "SetOutPath \"\$INSTDIR${folder:+\\$(windows_path "$folder")}\""
    for file in "${files[@]}"; do
      if [ "$(dirname "$file")" = "${folder:-.}" ]; then
        echo "File \"$stage/$file\""
      fi
    done
  done
} >"$setup/files.nsh"

# Uninstalling: the files, then the folders that are left empty (children
# first); a folder that holds a file of the user's stays.
{
  for file in "${files[@]}"; do
    echo "Delete \"\$INSTDIR\\$(windows_path "$file")\""
  done
  for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
    echo "RMDir \"\$INSTDIR\\$(windows_path "${folders[i]}")\""
  done
} >"$setup/unfiles.nsh"

# With Windows line ends, as the other texts.
sed 's/$/\r/' dist/windows/pitmaze-installed.txt >"$setup/pitmaze-installed.txt"

makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DSETUP="$setup" \
         -DICON="$PWD/dist/icons/org.pitmaze.Pitmaze.ico" -DOUTFILE="$out" \
         dist/windows/pitmaze.nsi
echo "Built $out"
