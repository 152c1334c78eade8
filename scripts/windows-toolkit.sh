#!/usr/bin/env bash
# Prepares what the Windows build of Pitmaze needs, on Debian:
#   - the Debian packages: the MinGW-w64 cross compiler (POSIX threads),
#     Wine, a static zlib for MinGW, and the tools for source packages;
#   - libpng and a static wxWidgets 3.2 for x86_64 Windows (the core and
#     base libraries only), built from Debian's source packages into a cache
#     folder outside the clone, keyed by their versions and options, so that
#     later runs reuse them.
# Prints the prefix of the toolkit (its bin/ holds wx-config) on its last
# line. Environment: PITMAZE_WINDOWS_CACHE (default
# /var/cache/pitmaze-windows, else ~/.cache/pitmaze-windows when that is not
# writable), JOBS (default: the number of processors).
# Used by scripts/package-windows.sh and the Windows stage of scripts/test.sh.
set -euo pipefail

host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc)}

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  sudo=(false)
fi
export DEBIAN_FRONTEND=noninteractive

# Source packages need a deb-src line for the archive the binaries come
# from; one is added beside the existing sources when none is there.
have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_deb_src; then
  echo "Adding deb-src lines for the Debian archive"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo[@]}" tee /etc/apt/sources.list.d/pitmaze-deb-src.sources >/dev/null
  else
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list |
      "${sudo[@]}" tee /etc/apt/sources.list.d/pitmaze-deb-src.list >/dev/null
  fi
  "${sudo[@]}" apt-get update -q
  export PITMAZE_APT_UPDATED=1
fi
"$(dirname "$0")/deps.sh" windows

# The cache folder and the key of this toolkit: the versions of the source
# packages and of the compiler, and the options below.
cache=${PITMAZE_WINDOWS_CACHE:-/var/cache/pitmaze-windows}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/pitmaze-windows
  mkdir -p "$cache"
fi

# The versions of a source package that the archive lists, newest first.
source_versions() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -Vr
}
# Downloads the newest version of a source package that the archive still
# holds (a security update may be listed before its files are), unpacks it
# into folder $2 and prints its version.
fetch_source() {
  local version
  for version in $(source_versions "$1"); do
    if apt-get source -q --download-only "$1=$version" >"$work/fetch-$1.log" 2>&1; then
      dpkg-source -x "$1_${version#*:}.dsc" "$2" >/dev/null
      echo "$version"
      return 0
    fi
  done
  cat "$work/fetch-$1.log" >&2
  return 1
}
source_version() {
  source_versions "$1" | head -n 1
}
wx_version=$(source_version wxwidgets3.2)
png_version=$(source_version libpng1.6)
gcc_version=$("$host-g++-posix" -dumpversion)

# Only the parts Pitmaze uses: the core and base libraries, PNG images
# (libpng on the MinGW zlib), no XML, HTML, XRC, AUI, STC, web view, media,
# OpenGL, JPEG or TIFF, and nothing of the network library (sockets,
# protocols, IPC) or the debug report.
wx_options=(--host="$host" --with-msw --disable-shared --enable-unicode
            --disable-debug_info --with-libpng=sys --with-zlib=sys --without-libjpeg
            --without-libtiff --without-expat --without-opengl --without-liblzma
            --disable-xrc --disable-html --disable-htmlhelp --disable-aui --disable-stc
            --disable-webview --disable-mediactrl --disable-richtext --disable-propgrid
            --disable-ribbon --disable-sound --disable-webrequest
            --disable-compat30 --without-regex
            --disable-sockets --disable-ipc --disable-protocols --disable-url
            --disable-fs_inet --disable-debugreport --disable-dialupman)
key=$(printf '%s\n' "$wx_version" "$png_version" "$gcc_version" "${wx_options[@]}" |
      sha256sum | cut -c1-12)
prefix=$cache/wx-$wx_version-$key
prefix=${prefix//[:~+]/_}

if [ -x "$prefix/bin/wx-config" ] && [ -f "$prefix/.complete" ]; then
  echo "Reusing the Windows toolkit in $prefix"
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
rm -rf "$prefix"
mkdir -p "$prefix"

echo "Fetching the source packages of libpng and wxWidgets"
fetch_source libpng1.6 png >/dev/null
fetch_source wxwidgets3.2 wx >/dev/null

export CC=$host-gcc-posix CXX=$host-g++-posix
# libpng goes into the toolkit's prefix, where wx-config finds it again and
# so does the project's build for pitmaze-tool's pictures (cmake/wx.cmake).
echo "Building libpng for $host"
(cd png && ./configure -q --host="$host" --prefix="$prefix" --disable-shared \
   CPPFLAGS="-I/usr/$host/include" LDFLAGS="-L/usr/$host/lib" &&
 make -s -j"$jobs" && make -s install) >"$work/png.log" 2>&1 || { tail -n 40 "$work/png.log"; exit 1; }

echo "Building wxWidgets for $host (several minutes)"
mkdir wx/build-msw
(cd wx/build-msw &&
 ../configure -q --prefix="$prefix" "${wx_options[@]}" \
   CPPFLAGS="-I$prefix/include -I/usr/$host/include" LDFLAGS="-L$prefix/lib -L/usr/$host/lib" &&
 make -s -j"$jobs" && make -s install) >"$work/wx.log" 2>&1 || { tail -n 60 "$work/wx.log"; exit 1; }
touch "$prefix/.complete"
echo "$prefix"
