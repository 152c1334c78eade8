#!/usr/bin/env bash
# Puts the translation catalogs into the Windows programs' folder, in the
# toolkit's Windows layout (the folder of the .exe, then LANG\, which
# wxTranslations searches by default): LANG/pitmaze.mo compiled from
# po/LANG.po, and LANG/wxstd-3.2.mo, the toolkit's own texts, from Debian's
# wx3.2-i18n (compiled from the po files of the same wxWidgets source
# package that scripts/windows-toolkit.sh builds the Windows toolkit from).
# Usage: scripts/windows-locale.sh STAGE_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."

stage=${1:?usage: $0 STAGE_FOLDER}
mapfile -t languages < <(grep -v "^#" po/LINGUAS)
for language in "${languages[@]}"; do
  mkdir -p "$stage/$language"
  msgfmt --check -o "$stage/$language/pitmaze.mo" "po/$language.po"
  toolkit=/usr/share/locale/$language/LC_MESSAGES/wxstd-3.2.mo
  if [ ! -f "$toolkit" ]; then
    echo "windows-locale.sh: $toolkit is missing (Debian package wx3.2-i18n)" >&2
    exit 1
  fi
  cp "$toolkit" "$stage/$language/wxstd-3.2.mo"
done
