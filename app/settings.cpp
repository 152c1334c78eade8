#include "app/settings.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "app/config_folder.h"
#include "app/recent_file_history.h"
#include "rom/config_file_write.h"

namespace {

constexpr char kSettingsName[] = "settings.ini";
// Far more than the entries take; a larger file is not ours to parse.
constexpr wxULongLong_t kMaxSettingsBytes = 1024 * 1024;

const char* const kFolderKeys[] = {"/Folders/Load", "/Folders/Import", "/Folders/Export",
                                   "/Folders/SaveAs"};

// The toolkit asserts on some lines of a file edited by hand ("=1", an
// empty key) and then carries on; and it logs what it cannot read or
// write. Neither may bring up a box because of this file: for the length
// of one reading or writing both are quiet.
class QuietFile
{
public:
    QuietFile() : m_previous(wxSetAssertHandler(nullptr)) {}
    ~QuietFile() { wxSetAssertHandler(m_previous); }
    QuietFile(const QuietFile&) = delete;
    QuietFile& operator=(const QuietFile&) = delete;

private:
    wxAssertHandler_t m_previous;
    wxLogNull m_noLog;
};

bool ReadBool(wxFileConfig& config, const wxString& key, bool fallback)
{
    long value = 0;
    if (!config.Read(key, &value) || (value != 0 && value != 1))
        return fallback;
    return value == 1;
}

bool ReadInt(wxFileConfig& config, const wxString& key, int low, int high, int& value)
{
    long read = 0;
    if (!config.Read(key, &read) || read < low || read > high)
        return false;
    value = static_cast<int>(read);
    return true;
}

wxString ReadText(wxFileConfig& config, const wxString& key)
{
    wxString value;
    if (!config.Read(key, &value))
        return wxString();
    return value;
}

size_t FolderIndex(Settings::FolderKind kind)
{
    return static_cast<size_t>(kind);
}

}  // namespace

wxString Settings::DefaultPath()
{
    wxFileName file = wxFileName::DirName(UserConfigFolder());
    file.SetFullName(kSettingsName);
    return file.GetFullPath();
}

Settings::Settings(const wxString& path)
    : m_path(path),
      m_recent(std::make_unique<RecentFileHistory>())
{
    static_assert(kMaxRecentFiles == RecentFileHistory::kMaxFiles, "one length of the list");
    Read();
}

Settings::~Settings() = default;

void Settings::Read()
{
    const QuietFile quiet;
    // A file too large, or not a file at all, is not read: an empty
    // configuration stands for it, and the defaults result.
    wxString local = m_path;
    if (wxFileName::DirExists(m_path))
        local.clear();
    if (wxFileExists(m_path)) {
        const wxULongLong size = wxFileName::GetSize(m_path);
        if (size == wxInvalidSize || size.GetValue() > kMaxSettingsBytes)
            local.clear();
    }
    if (local.empty()) {
        // Entries of a configuration that has no file of its own; the
        // writes go to m_path all the same (see Write).
        m_config = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxEmptyString,
                                                  wxEmptyString, 0);
    } else {
        m_config = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, m_path,
                                                  wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    }
    m_config->SetExpandEnvVars(false);  // paths and commands stay as typed
    m_config->DisableAutoSave();
    wxFileConfig& config = *m_config;

    WindowPlace window;
    const int kLimit = 1000000;
    window.known = ReadInt(config, "/Window/X", -kLimit, kLimit, window.x)
        && ReadInt(config, "/Window/Y", -kLimit, kLimit, window.y)
        && ReadInt(config, "/Window/Width", 1, kLimit, window.width)
        && ReadInt(config, "/Window/Height", 1, kLimit, window.height);
    window.maximised = ReadBool(config, "/Window/Maximised", false);
    if (window.known)
        m_window = window;

    for (size_t i = 0; i < 4; ++i)
        m_folders[i] = ReadText(config, kFolderKeys[i]);

    config.SetPath("/Recent");
    m_recent->Load(config);
    config.SetPath("/");

    m_emulatorCommand = ReadText(config, "/Emulator/Command");
    m_backup = ReadBool(config, "/Saving/Backup", true);
    (void)ReadInt(config, "/Editing/Kind", 0, 9, m_kind);  // else the default stays
    m_tool = ReadText(config, "/Editing/Tool");
    int zoom = kDefaultZoom;
    if (ReadInt(config, "/View/Zoom", 0, 1000, zoom) && IsZoom(zoom))
        m_zoom = zoom;
    m_overview = ReadBool(config, "/View/Overview", false);
    m_grid = ReadBool(config, "/View/Grid", false);
    m_rowCosts = ReadBool(config, "/View/RowCosts", false);
}

bool Settings::Write()
{
    const QuietFile quiet;
    wxFileConfig& config = *m_config;
    // Entries go into memory first; only a key the toolkit refuses fails
    // there, and then the file is not written with a value missing.
    bool stored = true;
    if (m_window.known) {
        stored = config.Write("/Window/X", static_cast<long>(m_window.x)) && stored;
        stored = config.Write("/Window/Y", static_cast<long>(m_window.y)) && stored;
        stored = config.Write("/Window/Width", static_cast<long>(m_window.width)) && stored;
        stored = config.Write("/Window/Height", static_cast<long>(m_window.height)) && stored;
        stored = config.Write("/Window/Maximised", m_window.maximised ? 1L : 0L) && stored;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (!m_folders[i].empty())
            stored = config.Write(kFolderKeys[i], m_folders[i]) && stored;
        else if (config.HasEntry(kFolderKeys[i]))
            stored = config.DeleteEntry(kFolderKeys[i], false) && stored;
    }
    (void)config.DeleteGroup("/Recent");  // false when there was none
    if (m_recent->GetCount() > 0) {
        config.SetPath("/Recent");
        m_recent->Save(config);
        config.SetPath("/");
    }
    stored = config.Write("/Emulator/Command", m_emulatorCommand) && stored;
    stored = config.Write("/Saving/Backup", m_backup ? 1L : 0L) && stored;
    stored = config.Write("/Editing/Kind", static_cast<long>(m_kind)) && stored;
    stored = config.Write("/Editing/Tool", m_tool) && stored;
    stored = config.Write("/View/Zoom", static_cast<long>(m_zoom)) && stored;
    stored = config.Write("/View/Overview", m_overview ? 1L : 0L) && stored;
    stored = config.Write("/View/Grid", m_grid ? 1L : 0L) && stored;
    stored = config.Write("/View/RowCosts", m_rowCosts ? 1L : 0L) && stored;

    // The folder is made for the first write; the file is replaced whole
    // through the writing layer.
    const wxFileName file(m_path);
    if (!wxFileName::DirExists(file.GetPath())
        && !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    if (!stored || wxFileName::DirExists(m_path))
        return false;
    return WriteConfigFile(config, FileKind::Settings, m_path);
}

void Settings::SetWindow(const WindowPlace& place)
{
    m_window = place;
    m_window.known = true;
    Write();
}

wxString Settings::LastFolder(FolderKind kind) const
{
    return m_folders[FolderIndex(kind)];
}

void Settings::SetLastFolder(FolderKind kind, const wxString& folder)
{
    if (m_folders[FolderIndex(kind)] == folder)
        return;
    m_folders[FolderIndex(kind)] = folder;
    Write();
}

std::vector<wxString> Settings::RecentFiles() const
{
    return m_recent->Files();
}

wxFileHistory& Settings::RecentHistory()
{
    return *m_recent;
}

void Settings::AddRecentFile(const wxString& path)
{
    if (m_recent->GetCount() > 0 && m_recent->GetHistoryFile(0) == path)
        return;
    m_recent->AddFileToHistory(path);
    Write();
}

void Settings::RemoveRecentFile(const wxString& path)
{
    if (m_recent->RemoveFile(path))
        Write();
}

void Settings::SetEmulatorCommand(const wxString& command)
{
    m_emulatorCommand = command;
    Write();
}

void Settings::SetBackupEnabled(bool enabled)
{
    m_backup = enabled;
    Write();
}

void Settings::SetLastKind(int kind)
{
    if (kind < 0 || kind > 9 || kind == m_kind)
        return;
    m_kind = kind;
    Write();
}

void Settings::SetLastTool(const wxString& tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    Write();
}

bool Settings::IsZoom(int pixels)
{
    return pixels == 16 || pixels == 32 || pixels == 48 || pixels == 64;
}

void Settings::SetZoom(int pixels)
{
    if (!IsZoom(pixels) || pixels == m_zoom)
        return;
    m_zoom = pixels;
    Write();
}

void Settings::SetOverviewShown(bool shown)
{
    if (shown == m_overview)
        return;
    m_overview = shown;
    Write();
}

void Settings::SetGridShown(bool shown)
{
    if (shown == m_grid)
        return;
    m_grid = shown;
    Write();
}

void Settings::SetRowCostsShown(bool shown)
{
    if (shown == m_rowCosts)
        return;
    m_rowCosts = shown;
    Write();
}
