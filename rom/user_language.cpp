#include "rom/user_language.h"

#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

void UseTranslations(const wxString& language, const wxString& programFolder)
{
    const wxString prefixes[] = {
        wxFileName(programFolder + "/../share/locale").GetAbsolutePath(),
        programFolder + "/locale",
        programFolder,
    };
    for (const wxString& prefix : prefixes)
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(prefix);

    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);  // owned by the toolkit from here
    if (!language.empty())
        translations->SetLanguage(language);
    // Both fail quietly when there is no catalog for the language: the
    // texts then stay as the sources write them.
    (void)translations->AddStdCatalog();
    (void)translations->AddCatalog(kCatalogDomain, wxLANGUAGE_ENGLISH_US);
}

wxString TranslationLanguage()
{
    wxTranslations* translations = wxTranslations::Get();
    if (translations == nullptr || !translations->IsLoaded(kCatalogDomain))
        return wxString();
    return translations->GetBestTranslation(kCatalogDomain, wxLANGUAGE_ENGLISH_US);
}
