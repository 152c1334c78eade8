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
// change quietly (the editor carries on with the value in memory).
//
// Groups and entries:
//   [Window]   X, Y, Width, Height, Maximised
//   [Folders]  Load, Import, Export, SaveAs     (the last folder of each selector)
//   [Recent]   File1 .. File9                   (newest first)
//   [Emulator] Command                          (program and arguments, %f the ROM)
//   [Saving]   Backup                           (1: keep NAME.bak before the first save)
//   [Editing]  Kind, Tool
//   [View]     Zoom, Overview, Grid, RowCosts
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

    // The settings file of this user: UserConfigFolder()/settings.ini.
    static wxString DefaultPath();

    // Reads the file at `path` (absolute); nothing is written until a value
    // changes.
    explicit Settings(const wxString& path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const wxString& Path() const { return m_path; }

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

    // The kind selected for painting (CellCode 0..9), 0 by default.
    int LastKind() const { return m_kind; }
    void SetLastKind(int kind);
    // The editing tool last chosen, by its short name; "" for the default.
    const wxString& LastTool() const { return m_tool; }
    void SetLastTool(const wxString& tool);

    // Pixels of a cell in the level view: 16, 32, 48 or 64.
    int Zoom() const { return m_zoom; }
    void SetZoom(int pixels);
    static bool IsZoom(int pixels);

    // Panels and drawings of the view, all off by default.
    bool OverviewShown() const { return m_overview; }
    void SetOverviewShown(bool shown);
    bool GridShown() const { return m_grid; }
    void SetGridShown(bool shown);
    bool RowCostsShown() const { return m_rowCosts; }
    void SetRowCostsShown(bool shown);

private:
    void Read();
    // Writes the values to the file; false (quietly) when it cannot.
    bool Write();

    wxString m_path;
    std::unique_ptr<wxFileConfig> m_config;  // the file's entries, ours and others'

    WindowPlace m_window;
    wxString m_folders[4];
    std::unique_ptr<RecentFileHistory> m_recent;
    wxString m_emulatorCommand;
    bool m_backup = true;
    int m_kind = 0;
    wxString m_tool;
    int m_zoom = kDefaultZoom;
    bool m_overview = false;
    bool m_grid = false;
    bool m_rowCosts = false;
};

#endif
