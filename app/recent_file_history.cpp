#include "app/recent_file_history.h"

#include <wx/confbase.h>

namespace {

wxString FileKey(size_t index)
{
    return wxString::Format("File%d", static_cast<int>(index + 1));
}

// `path` with each control character replaced by its picture (U+2400 and
// on, U+2421 for DEL), which a menu shows as it is.
wxString VisibleCharacters(const wxString& path)
{
    wxString shown;
    shown.reserve(path.length());
    for (const wxUniChar c : path) {
        const wxUniChar::value_type code = c.GetValue();
        if (code < 0x20)
            shown += wxUniChar(0x2400 + code);
        else if (code == 0x7F)
            shown += wxUniChar(0x2421);
        else
            shown += c;
    }
    return shown;
}

}  // namespace

void RecentFileHistory::Load(const wxConfigBase& config)
{
    // Filled directly: AddFileToHistory would also put every file on the
    // desktop's recent list again at each start.
    m_fileHistory.Clear();
    for (size_t i = 0; i < m_fileMaxFiles; ++i) {
        wxString path;
        if (config.Read(FileKey(i), &path) && !path.empty()
            && m_fileHistory.Index(path) == wxNOT_FOUND)
            m_fileHistory.Add(path);
    }
}

void RecentFileHistory::Save(wxConfigBase& config)
{
    // The entries go into the configuration in memory, which takes keys of
    // this form; whether the file is written is the caller's to check.
    for (size_t i = 0; i < m_fileHistory.GetCount(); ++i)
        (void)config.Write(FileKey(i), m_fileHistory[i]);
}

void RecentFileHistory::AddFilesToMenu(wxMenu* menu)
{
    // The toolkit makes the labels from the list: it is given the paths
    // as they are to be shown for that, and gets back the paths to open.
    const wxArrayString paths = m_fileHistory;
    for (wxString& path : m_fileHistory)
        path = VisibleCharacters(path);
    wxFileHistory::AddFilesToMenu(menu);
    m_fileHistory = paths;
}

std::vector<wxString> RecentFileHistory::Files() const
{
    return std::vector<wxString>(m_fileHistory.begin(), m_fileHistory.end());
}

bool RecentFileHistory::RemoveFile(const wxString& path)
{
    const int index = m_fileHistory.Index(path);
    if (index == wxNOT_FOUND)
        return false;
    RemoveFileFromHistory(static_cast<size_t>(index));
    return true;
}

void RecentFileHistory::PutFirst(const wxString& path)
{
    // The toolkit's own list keeping: the override of the class this one
    // derives from (on GTK) also tells the desktop, which is left out here.
    wxFileHistoryBase::AddFileToHistory(path);  // NOLINT(bugprone-parent-virtual-call)
}

void RecentFileHistory::SetFiles(const std::vector<wxString>& files)
{
    m_fileHistory.Clear();
    for (const wxString& path : files) {
        if (m_fileHistory.size() < m_fileMaxFiles)
            m_fileHistory.Add(path);
    }
}
