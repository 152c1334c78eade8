#ifndef PITMAZE_APP_SETTINGS_H
#define PITMAZE_APP_SETTINGS_H

#include <memory>
#include <vector>

#include <wx/string.h>

class RecentFileHistory;
class wxFileConfig;
class wxFileHistory;

// What the editor remembers between runs, in one INI file of the toolkit's
// format (settings.ini in UserConfigFolder(); the offsets of each ROM stay
// in their own file, rom/offsets_config.h). The file is read once,
// when the object is made, and written whenever a value changes; nothing
// else reads or writes it. A missing, unreadable or malformed file gives
// the defaults, value by value: a wrong entry falls back alone, and the
// editor starts all the same. A file that cannot be written loses the
// change quietly (the editor carries on with the value in memory, and
// writes it with the next change).
//
// Several editors may run at once over the same file. A write therefore
// takes the lock beside the file (LockBeside, rom/file_lock.h), reads the
// file again and replaces only the entries that this object changed since
// they were last written: what another editor wrote meanwhile stays, and
// an entry is never written with a value nobody chose. The recent files
// are one list: the files this object added or removed are added to or
// removed from the list read, which becomes the list of this object too.
//
// A file larger than any the editor writes is not read and never
// written: the defaults stand for it, FileTooLarge() says so, and the
// changes are kept in memory only.
//
// Groups and entries:
//   [Window]   X, Y, Width, Height, Maximised
//   [Folders]  Load, Import, Export, SaveAs     (the last folder of each selector)
//   [Recent]   File1 .. File9                   (newest first)
//   [Emulator] Command                          (program and arguments, %f the ROM)
//   [Saving]   Backup                           (1: keep NAME.bak before the first save)
//   [Editing]  Kind, Tool
//   [View]     Zoom, Overview, OverviewWidth, Grid, RowCosts
//   [Interface] Language                       ("" the system's, "en", "de", ...)
class Settings
{
public:
    // The selectors whose folder is remembered.
    enum class FolderKind { Load, Import, Export, SaveAs };

    // The window's place on the screen; `known` is false until one was stored.
    struct WindowPlace {
        bool known = false;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool maximised = false;
    };

    static constexpr int kMaxRecentFiles = 9;
    static constexpr int kDefaultZoom = 16;
    static constexpr int kMaxOverviewWidth = 10000;

    // The settings file of this user: UserConfigFolder()/settings.ini.
    static wxString DefaultPath();

    // Reads the file at `path` (absolute); nothing is written until a value
    // changes.
    explicit Settings(const wxString& path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const wxString& Path() const { return m_path; }
    // The file was too large to be read when the object was made: it is
    // left as it is, and no change is kept past this run.
    bool FileTooLarge() const { return m_tooLarge; }

    const WindowPlace& Window() const { return m_window; }
    void SetWindow(const WindowPlace& place);

    // "" when the selector has not been used yet.
    wxString LastFolder(FolderKind kind) const;
    void SetLastFolder(FolderKind kind, const wxString& folder);

    // Newest first, at most kMaxRecentFiles, no path twice.
    std::vector<wxString> RecentFiles() const;
    // Puts `path` first (moving it there if it was listed).
    void AddRecentFile(const wxString& path);
    void RemoveRecentFile(const wxString& path);
    // The toolkit's history behind RecentFiles(), which fills menus; it is
    // changed through the two calls above only.
    wxFileHistory& RecentHistory();

    const wxString& EmulatorCommand() const { return m_emulatorCommand; }
    void SetEmulatorCommand(const wxString& command);

    // Whether the first save after a load keeps the ROM's old bytes as a
    // backup. On by default.
    bool BackupEnabled() const { return m_backup; }
    void SetBackupEnabled(bool enabled);

    // The language of the editor's texts, applied at the next start: empty
    // for the system's, "en" for English, or a catalog's language ("de",
    // "fr", "es", "pt_BR").
    const wxString& Language() const { return m_language; }
    void SetLanguage(const wxString& language);

    // The kind selected for painting (CellCode 0..9), 0 by default.
    int LastKind() const { return m_kind; }
    void SetLastKind(int kind);
    // The editing tool last chosen, by its short name; "" for the default.
    const wxString& LastTool() const { return m_tool; }
    void SetLastTool(const wxString& tool);

    // Pixels of a cell in the level view: 16, 32, 48 or 64. Until the file
    // names one or SetZoom sets one (ZoomChosen() false), the window picks
    // its own from the screen and Zoom() is only the default.
    int Zoom() const { return m_zoom; }
    bool ZoomChosen() const { return m_zoomChosen; }
    void SetZoom(int pixels);
    static bool IsZoom(int pixels);

    // Panels and drawings of the view, all off by default.
    bool OverviewShown() const { return m_overview; }
    void SetOverviewShown(bool shown);
    bool GridShown() const { return m_grid; }
    void SetGridShown(bool shown);
    bool RowCostsShown() const { return m_rowCosts; }
    void SetRowCostsShown(bool shown);
    // The overview's width in pixels as the user left it with its sash; 0
    // (the default) for the width of its first columns.
    int OverviewWidth() const { return m_overviewWidth; }
    void SetOverviewWidth(int pixels);

private:
    // The entries that a setter changes, written together.
    enum Change : unsigned {
        kWindowChanged = 1U << 0,
        kFolderChanged = 1U << 1,  // shifted by the FolderKind (four of them)
        kRecentChanged = 1U << 5,
        kEmulatorChanged = 1U << 6,
        kBackupChanged = 1U << 7,
        kKindChanged = 1U << 8,
        kToolChanged = 1U << 9,
        kZoomChanged = 1U << 10,
        kOverviewChanged = 1U << 11,
        kGridChanged = 1U << 12,
        kRowCostsChanged = 1U << 13,
        kOverviewWidthChanged = 1U << 14,
        kLanguageChanged = 1U << 15
    };
    // A file added to (`added`) or taken off the recent files.
    struct RecentChange {
        bool added;
        wxString path;
    };

    void Read();
    // Marks `change` and writes; false (quietly) when the file was not
    // written, the change then staying marked for the next write.
    bool Changed(unsigned change);
    // Writes the changed entries into the file as it is now; false
    // (quietly) when it cannot.
    bool Write();
    // The changed entries over those of `config`; false when the toolkit
    // refused one.
    bool StoreChanges(wxFileConfig& config);

    wxString m_path;
    bool m_tooLarge = false;
    unsigned m_changed = 0;                     // Change bits not yet written
    std::vector<RecentChange> m_recentChanges;  // in their order, not yet written

    WindowPlace m_window;
    wxString m_folders[4];
    std::unique_ptr<RecentFileHistory> m_recent;
    wxString m_emulatorCommand;
    bool m_backup = true;
    int m_kind = 0;
    wxString m_tool;
    int m_zoom = kDefaultZoom;
    bool m_zoomChosen = false;
    bool m_overview = false;
    bool m_grid = false;
    bool m_rowCosts = false;
    int m_overviewWidth = 0;
    wxString m_language;
};

#endif
