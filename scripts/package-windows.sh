#!/usr/bin/env bash
# Builds Pitmaze for 64-bit Windows on Debian and packs
# build-windows/pitmaze-VERSION-windows-x64.zip: pitmaze.exe and
# pitmaze-tool.exe (statically linked: they need only the libraries every
# Windows has), the README and the documents of docs/ as text, the LICENSE,
# Windows.txt and the translation catalogs (scripts/windows-locale.sh); and
# build-windows/pitmaze-VERSION-windows-x64-setup.exe, the setup that
# installs the same files (scripts/windows-setup.sh, with NSIS).
#
# The Debian packages it needs, libpng and a static wxWidgets for Windows
# come from scripts/windows-toolkit.sh, which keeps the toolkit in a cache
# folder outside the clone (PITMAZE_WINDOWS_CACHE) for later runs. The
# programs are built by the project's own CMake files with the MinGW-w64
# toolchain file cmake/mingw-w64-x86_64.cmake, in build-windows/.
# Environment: JOBS (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
dir=build-windows
# Only the programs are built here.
JOBS=$jobs scripts/windows-build.sh pitmaze pitmaze-tool

version=$(sed -n 's/^project(Pitmaze VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pitmaze-$version-windows-x64
stage=$dir/$name
rm -rf "$stage" "$dir/$name.zip"
mkdir -p "$stage"
for program in pitmaze pitmaze-tool; do
  x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$dir/$program.exe"
done
# Texts with Windows line ends, so that Notepad of any age shows them.
sed 's/$/\r/' README.md >"$stage/README.txt"
mkdir -p "$stage/docs"
for doc in docs/*.md; do
  sed 's/$/\r/' "$doc" >"$stage/docs/$(basename "$doc" .md).txt"
done
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
sed 's/$/\r/' dist/windows/Windows.txt >"$stage/Windows.txt"
# The translation catalogs, ours and the toolkit's, beside the programs.
scripts/windows-locale.sh "$stage"

# Only the system's libraries may be needed: a DLL of MinGW, the C++
# library or the toolkit would be missing on the user's machine.
allowed='^(KERNEL32|USER32|GDI32|COMDLG32|COMCTL32|ADVAPI32|SHELL32|SHLWAPI|OLE32|OLEAUT32|UXTHEME|WINSPOOL|WINMM|VERSION|OLEACC|RPCRT4|WS2_32|MSVCRT|IMM32|DWMAPI|GDIPLUS|MSIMG32|CRYPT32|BCRYPT|WINHTTP|API-MS-WIN-[A-Z0-9-]*)\.(DLL|DRV)$'
for program in pitmaze pitmaze-tool; do
  while read -r dll; do
    if ! echo "$dll" | tr '[:lower:]' '[:upper:]' | grep -Eq "$allowed"; then
      echo "package-windows.sh: $program.exe needs $dll, which Windows does not have" >&2
      exit 1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$stage/$program.exe" | sed -n 's/^\s*DLL Name: //p')
done

(cd "$dir" && rm -f "$name.zip" && zip -q -X -r "$name.zip" "$name")
echo "Built $dir/$name.zip"
unzip -l "$dir/$name.zip"

# The setup installs whatever the zip holds.
scripts/windows-setup.sh "$stage" "$version"
