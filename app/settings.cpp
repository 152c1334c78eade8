#include "app/settings.h"

#include <string>

#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "app/config_folder.h"
#include "app/recent_file_history.h"
#include "rom/config_file_write.h"
#include "rom/file_lock.h"
#include "rom/rom_file.h"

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

enum class FileState {
    Usable,     // read, or missing (no entries yet)
    TooLarge,   // larger than kMaxSettingsBytes: not ours to parse
    Unreadable  // a folder in its place, or a file this user may not read
};

// Entries of a configuration that has no file of its own.
std::unique_ptr<wxFileConfig> EmptyConfig()
{
    return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxEmptyString,
                                          wxEmptyString, 0);
}

// The entries of the file at `path` as it is now (none when it is
// missing); null, with `state` saying why, when it is not to be read.
// Nothing is written back by the toolkit: paths and commands stay as
// typed, and only WriteConfigFile writes.
std::unique_ptr<wxFileConfig> ReadConfig(const wxString& path, FileState& state)
{
    state = FileState::Usable;
    if (wxFileName::DirExists(path)) {
        state = FileState::Unreadable;
    } else if (wxFileExists(path)) {
        const wxULongLong size = wxFileName::GetSize(path);
        if (size == wxInvalidSize || !wxFile::Access(path, wxFile::read))
            state = FileState::Unreadable;
        else if (size.GetValue() > kMaxSettingsBytes)
            state = FileState::TooLarge;
    }
    if (state != FileState::Usable)
        return nullptr;
    auto config = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, path, wxEmptyString,
                                                 wxCONFIG_USE_LOCAL_FILE);
    config->SetExpandEnvVars(false);
    config->DisableAutoSave();
    return config;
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
    FileState state = FileState::Usable;
    const std::unique_ptr<wxFileConfig> read = ReadConfig(m_path, state);
    // A file too large, or not a file at all, is not read: the defaults
    // stand for it.
    m_tooLarge = state == FileState::TooLarge;
    const std::unique_ptr<wxFileConfig> none = read ? nullptr : EmptyConfig();
    wxFileConfig& config = read ? *read : *none;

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
    if (ReadInt(config, "/View/Zoom", 0, 1000, zoom) && IsZoom(zoom)) {
        m_zoom = zoom;
        m_zoomChosen = true;
    }
    m_overview = ReadBool(config, "/View/Overview", false);
    m_grid = ReadBool(config, "/View/Grid", false);
    m_rowCosts = ReadBool(config, "/View/RowCosts", false);
    (void)ReadInt(config, "/View/OverviewWidth", 0, kMaxOverviewWidth, m_overviewWidth);
    m_language = ReadText(config, "/Interface/Language");
}

bool Settings::Changed(unsigned change)
{
    m_changed |= change;
    return Write();
}

bool Settings::Write()
{
    if (m_tooLarge)
        return false;  // not ours: left as it is
    const QuietFile quiet;
    // The folder is made for the first write.
    const wxFileName file(m_path);
    if (!wxFileName::DirExists(file.GetPath())
        && !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;

    // Another editor's write of the file is waited for, and what it wrote
    // is read back; the file is then replaced whole through the writing
    // layer while the lock is held.
    const std::string path = PathBytes(m_path);
    LockBeside lock;
    int error = 0;
    if (!lock.Take(path, error))
        return false;
    FileState state = FileState::Usable;
    const std::unique_ptr<wxFileConfig> config = ReadConfig(m_path, state);
    if (!config || !StoreChanges(*config) || !WriteConfigFile(*config, FileKind::Settings, m_path))
        return false;
    m_changed = 0;
    m_recentChanges.clear();
    return true;
}

bool Settings::StoreChanges(wxFileConfig& config)
{
    // Entries go into memory first; only a key the toolkit refuses fails
    // there, and then the file is not written with a value missing.
    bool stored = true;
    if ((m_changed & kWindowChanged) != 0 && m_window.known) {
        stored = config.Write("/Window/X", static_cast<long>(m_window.x)) && stored;
        stored = config.Write("/Window/Y", static_cast<long>(m_window.y)) && stored;
        stored = config.Write("/Window/Width", static_cast<long>(m_window.width)) && stored;
        stored = config.Write("/Window/Height", static_cast<long>(m_window.height)) && stored;
        stored = config.Write("/Window/Maximised", m_window.maximised ? 1L : 0L) && stored;
    }
    for (size_t i = 0; i < 4; ++i) {
        if ((m_changed & (kFolderChanged << i)) == 0)
            continue;
        if (!m_folders[i].empty())
            stored = config.Write(kFolderKeys[i], m_folders[i]) && stored;
        else if (config.HasEntry(kFolderKeys[i]))
            stored = config.DeleteEntry(kFolderKeys[i], false) && stored;
    }
    if ((m_changed & kRecentChanged) != 0) {
        // The list as the file has it now, with this object's additions
        // and removals made again in their order.
        RecentFileHistory merged;
        config.SetPath("/Recent");
        merged.Load(config);
        config.SetPath("/");
        for (const RecentChange& change : m_recentChanges) {
            if (change.added)
                merged.PutFirst(change.path);
            else
                (void)merged.RemoveFile(change.path);
        }
        (void)config.DeleteGroup("/Recent");  // false when there was none
        if (merged.GetCount() > 0) {
            config.SetPath("/Recent");
            merged.Save(config);
            config.SetPath("/");
        }
        m_recent->SetFiles(merged.Files());
    }
    if ((m_changed & kEmulatorChanged) != 0)
        stored = config.Write("/Emulator/Command", m_emulatorCommand) && stored;
    if ((m_changed & kBackupChanged) != 0)
        stored = config.Write("/Saving/Backup", m_backup ? 1L : 0L) && stored;
    if ((m_changed & kKindChanged) != 0)
        stored = config.Write("/Editing/Kind", static_cast<long>(m_kind)) && stored;
    if ((m_changed & kToolChanged) != 0)
        stored = config.Write("/Editing/Tool", m_tool) && stored;
    if ((m_changed & kZoomChanged) != 0)
        stored = config.Write("/View/Zoom", static_cast<long>(m_zoom)) && stored;
    if ((m_changed & kOverviewChanged) != 0)
        stored = config.Write("/View/Overview", m_overview ? 1L : 0L) && stored;
    if ((m_changed & kGridChanged) != 0)
        stored = config.Write("/View/Grid", m_grid ? 1L : 0L) && stored;
    if ((m_changed & kRowCostsChanged) != 0)
        stored = config.Write("/View/RowCosts", m_rowCosts ? 1L : 0L) && stored;
    if ((m_changed & kOverviewWidthChanged) != 0)
        stored = config.Write("/View/OverviewWidth", static_cast<long>(m_overviewWidth)) && stored;
    if ((m_changed & kLanguageChanged) != 0)
        stored = config.Write("/Interface/Language", m_language) && stored;
    return stored;
}

void Settings::SetWindow(const WindowPlace& place)
{
    m_window = place;
    m_window.known = true;
    (void)Changed(kWindowChanged);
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
    (void)Changed(kFolderChanged << FolderIndex(kind));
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
    m_recentChanges.push_back(RecentChange{true, path});
    (void)Changed(kRecentChanged);
}

void Settings::RemoveRecentFile(const wxString& path)
{
    if (!m_recent->RemoveFile(path))
        return;
    m_recentChanges.push_back(RecentChange{false, path});
    (void)Changed(kRecentChanged);
}

void Settings::SetEmulatorCommand(const wxString& command)
{
    if (command == m_emulatorCommand)
        return;
    m_emulatorCommand = command;
    (void)Changed(kEmulatorChanged);
}

void Settings::SetBackupEnabled(bool enabled)
{
    if (enabled == m_backup)
        return;
    m_backup = enabled;
    (void)Changed(kBackupChanged);
}

void Settings::SetLanguage(const wxString& language)
{
    if (language == m_language)
        return;
    m_language = language;
    (void)Changed(kLanguageChanged);
}

void Settings::SetLastKind(int kind)
{
    if (kind < 0 || kind > 9 || kind == m_kind)
        return;
    m_kind = kind;
    (void)Changed(kKindChanged);
}

void Settings::SetLastTool(const wxString& tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    (void)Changed(kToolChanged);
}

bool Settings::IsZoom(int pixels)
{
    return pixels == 16 || pixels == 32 || pixels == 48 || pixels == 64;
}

void Settings::SetZoom(int pixels)
{
    if (!IsZoom(pixels) || (pixels == m_zoom && m_zoomChosen))
        return;
    m_zoom = pixels;
    m_zoomChosen = true;
    (void)Changed(kZoomChanged);
}

void Settings::SetOverviewShown(bool shown)
{
    if (shown == m_overview)
        return;
    m_overview = shown;
    (void)Changed(kOverviewChanged);
}

void Settings::SetGridShown(bool shown)
{
    if (shown == m_grid)
        return;
    m_grid = shown;
    (void)Changed(kGridChanged);
}

void Settings::SetRowCostsShown(bool shown)
{
    if (shown == m_rowCosts)
        return;
    m_rowCosts = shown;
    (void)Changed(kRowCostsChanged);
}

void Settings::SetOverviewWidth(int pixels)
{
    if (pixels < 0 || pixels > kMaxOverviewWidth || pixels == m_overviewWidth)
        return;
    m_overviewWidth = pixels;
    (void)Changed(kOverviewWidthChanged);
}
