#ifndef PITMAZE_APP_RECENT_FILE_HISTORY_H
#define PITMAZE_APP_RECENT_FILE_HISTORY_H

#include <vector>

#include <wx/filehistory.h>

// The ROMs of File > Open Recent: the toolkit's file history (newest first,
// at most nine, a file listed once however it was spelt, the menu entries
// "&1 PATH" with "&" kept as text), read from and written to the settings
// file under the names users know and may have edited by hand, File1 ..
// File9 in the group the caller has made current, where the toolkit would
// write file1 .. file9.
class RecentFileHistory : public wxFileHistory
{
public:
    static constexpr int kMaxFiles = 9;

    RecentFileHistory() : wxFileHistory(kMaxFiles) {}

    // Reads File1 .. File9; empty entries and repeats are skipped, the
    // others keep their order. The desktop's own recent list is not told
    // again of files it was told of when they were opened.
    void Load(const wxConfigBase& config) override;
    // Writes File1 .. FileN for the N files listed and nothing else.
    void Save(wxConfigBase& config) override;

    // The entries of `menu`, as the toolkit makes them, with each path's
    // characters shown as they are: a tab or another control character
    // is shown by its picture (U+2409 for a tab) rather than taken as the
    // start of a shortcut or a line break of the label.
    void AddFilesToMenu(wxMenu* menu) override;
    using wxFileHistory::AddFilesToMenu;

    std::vector<wxString> Files() const;
    // Takes `path` off the list, spelt exactly so; false when not listed.
    bool RemoveFile(const wxString& path);
    // Puts `path` first as AddFileToHistory does (the same file by
    // another spelling goes, the oldest goes when the list is full),
    // without telling the desktop's recent list again.
    void PutFirst(const wxString& path);
    // Makes `files` (newest first, as Files() gives them) the list.
    void SetFiles(const std::vector<wxString>& files);
};

#endif
