/*
 * Looks up translations of UTF-8 texts and fits signed counts to an unsigned type.
 */
#include "rom/translated_text.h"

#include <climits>

#include <wx/translation.h>

wxString TranslatedUtf8(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

unsigned PluralCount(long long count)
{
    const unsigned long long size =
        count < 0 ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
    if (size <= UINT_MAX)
        return static_cast<unsigned>(size);
    // 5000000001 gives 1000001, not 1, which would select the singular.
    return static_cast<unsigned>(size % 1000000 + 1000000);
}
