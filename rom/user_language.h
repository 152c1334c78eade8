#ifndef PITMAZE_ROM_USER_LANGUAGE_H
#define PITMAZE_ROM_USER_LANGUAGE_H

#include <wx/string.h>

// The language of the texts a person reads: the editor's and the tool's
// catalog ("pitmaze") and the toolkit's own ("wxstd-3.2"), found as
// LANG/LC_MESSAGES/DOMAIN.mo or LANG/DOMAIN.mo under the system's folders,
// under PROGRAM_FOLDER/../share/locale (an installed tree), under
// PROGRAM_FOLDER/locale (the build tree) and under PROGRAM_FOLDER itself
// (the Windows layout).

// The catalogs' domain, and the name of their .mo files.
constexpr char kCatalogDomain[] = "pitmaze";

// Installs the translations for the rest of the run. `language` is a
// catalog's language ("de", "pt_BR"), "en" for the English of the
// sources, or empty for the environment's choice (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG; on Windows the user's interface language). A
// language without a catalog leaves every text in English.
void UseTranslations(const wxString& language, const wxString& programFolder);

// The language `UseTranslations` settled on for our catalog ("de"), or
// empty when the texts stay in English.
wxString TranslationLanguage();

#endif
