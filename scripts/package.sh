#!/usr/bin/env bash
# Builds the Debian package of Pitmaze: a Release build of the editor and
# pitmaze-tool in build-package/, installed under /usr, with Debian's
# hardening flags (dpkg-buildflags), packed by CPack into
# build-package/pitmaze_VERSION_ARCH.deb with stripped programs and the
# dependencies that dpkg-shlibdeps finds for them. Installs the Debian
# packages it needs first. Install the result with
#   sudo apt-get install ./build-package/pitmaze_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh package

dir=build-package
# Debian's flags for packages, all hardening on: fortified functions, stack
# protector, read-only relocations and immediate binding. Given explicitly,
# since CMake reads CXXFLAGS and LDFLAGS only when a build folder is new.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DPITMAZE_TESTS=OFF -DPITMAZE_GUI=ON \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB)

deb=$(ls "$dir"/pitmaze_*.deb)
# The long description is one text: a list joined with ";" once showed
# through as a ";" at the start of every line.
if dpkg-deb -f "$deb" Description | grep -q '^ ;'; then
  echo "package.sh: the package description has list separators in it" >&2
  exit 1
fi
echo "Built $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
