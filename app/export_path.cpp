/*
 * Settles the path a level is exported to, without writing the file. The selector's answer passes
 * through the extension rule, and a path changed there is checked again for an existing file
 * before it is returned.
 */
#include "app/export_path.h"
#include "app/message_path.h"

#include <wx/intl.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

const char kLevelExtension[] = "pitmaze";

}  // namespace

wxString SuggestedExportName(int level)
{
    // Index 0 gives "level01.pitmaze", index 49 "level50.pitmaze".
    return wxString::Format("level%02d.%s", level + 1, kLevelExtension);
}

wxString WithLevelFileExtension(const wxString& path)
{
    // Any extension counts: "a.bak" stays as it is, "a" becomes "a.pitmaze".
    if (wxFileName(path).HasExt())
        return path;
    return path + "." + kLevelExtension;
}

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath();
}

wxString AskExportPath(wxWindow* parent, int level, const wxString& folder)
{
    const wxString chosen = wxFileSelector(_("Export Level"), folder, SuggestedExportName(level),
                                           wxEmptyString, wxGetTranslation(kLevelFileWildcard),
                                           wxFD_SAVE | wxFD_OVERWRITE_PROMPT, parent);
    if (chosen.empty())
        return wxEmptyString;
    const wxString path = WithLevelFileExtension(chosen);
    // An unchanged path was already confirmed through wxFD_OVERWRITE_PROMPT; without the first
    // test the user would be asked twice.
    if (path != chosen && wxFileExists(path)) {
        const wxString question = wxString::Format(
            _("A file named \"%s\" already exists.\nDo you want to replace it?"),
            PathInMessage(wxFileName(path).GetFullName(), parent));
        if (wxMessageBox(question, _("Export Level"), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return wxEmptyString;
    }
    return path;
}
