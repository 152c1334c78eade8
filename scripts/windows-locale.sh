#!/usr/bin/env bash
# Puts the translation catalogs into the Windows programs' folder, in the
# toolkit's Windows layout (LANG\ beside the .exe, which wxTranslations
# searches by default): LANG/pitmaze.mo compiled from po/LANG.po, and
# LANG/wxstd-3.2.mo, the toolkit's own texts, compiled from the po files
# of the wxWidgets source package that scripts/windows-toolkit.sh builds
# the Windows toolkit from (the same version: the newest the archive
# lists). Those are kept in a small cache of their own beside the
# toolkit's (wx-locale-VERSION), so the source is fetched once; the
# toolkit's cache is neither read nor changed.
# Usage: scripts/windows-locale.sh STAGE_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."

stage=${1:?usage: $0 STAGE_FOLDER}
mapfile -t languages < <(grep -v "^#" po/LINGUAS)

cache=${PITMAZE_WINDOWS_CACHE:-/var/cache/pitmaze-windows}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/pitmaze-windows
  mkdir -p "$cache"
fi
wx_version=$(apt-cache showsrc wxwidgets3.2 | sed -n 's/^Version: //p' | sort -Vr | head -n 1)
if [ -z "$wx_version" ]; then
  echo "windows-locale.sh: no wxwidgets3.2 source package listed (scripts/windows-toolkit.sh adds the deb-src lines)" >&2
  exit 1
fi
toolkit=$cache/wx-locale-${wx_version//[:~+]/_}
if [ ! -f "$toolkit/.complete" ]; then
  echo "Compiling the toolkit's catalogs of wxWidgets $wx_version"
  work=$(mktemp -d "$cache/locale.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source -q --download-only "wxwidgets3.2=$wx_version" >fetch.log 2>&1) ||
    { tail -n 20 "$work/fetch.log"; exit 1; }
  rm -rf "$toolkit"
  for language in "${languages[@]}"; do
    tar -xf "$work"/wxwidgets3.2_*.orig.tar.* -C "$work" --wildcards "*/locale/$language.po"
    mkdir -p "$toolkit/$language"
    msgfmt -o "$toolkit/$language/wxstd-3.2.mo" "$work"/*/locale/"$language.po"
  done
  touch "$toolkit/.complete"
fi

for language in "${languages[@]}"; do
  mkdir -p "$stage/$language"
  msgfmt --check -o "$stage/$language/pitmaze.mo" "po/$language.po"
  cp "$toolkit/$language/wxstd-3.2.mo" "$stage/$language/wxstd-3.2.mo"
done
