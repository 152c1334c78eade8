#ifndef PITMAZE_ROM_TRANSLATED_TEXT_H
#define PITMAZE_ROM_TRANSLATED_TEXT_H

#include <wx/string.h>

// Helpers for the texts that go through the translation catalogs.

// The translation of a text written in UTF-8 in the source (an ellipsis,
// a dash, a multiplication sign): `_()` would read such a text in the C
// library's character set. The build's xgettext knows this keyword.
wxString TranslatedUtf8(const char* text);

// A count as the catalogs' plural rules take it (wxPLURAL): negative
// counts by their size, and counts beyond the unsigned range reduced so
// that their last six digits, which the rules look at, stay.
unsigned PluralCount(long long count);

#endif
