#include "rom/offsets_config.h"

#include <cstdint>

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/debug.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "rom/config_file_write.h"
#include "rom/config_home.h"

namespace {

// The four number keys of an entry, in the order they are read and written.
struct NumberKey {
    const char* format;
    int32_t RomOffsets::*field;
};

constexpr NumberKey kNumberKeys[] = {
    {"%d_LevStrt", &RomOffsets::levelStart},
    {"%d_LevStop", &RomOffsets::levelStop},
    {"%d_Graphic", &RomOffsets::graphicsOffset},
    {"%d_Palette", &RomOffsets::paletteOffset},
};

wxString PathKey(int index)
{
    return wxString::Format("%d_Path", index);
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal integer with an optional sign, white space around it ignored,
// that fits in 32 signed bits. Anything else leaves `value` alone.
bool ParseStoredNumber(const wxString& text, int32_t& value)
{
    size_t begin = 0;
    size_t end = text.length();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;

    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end)
        return false;

    // The magnitude of INT32_MIN is the largest that can be accepted.
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (size_t i = begin; i < end; ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + static_cast<int64_t>(c.GetValue() - '0');
        if (magnitude > kLimit)
            return false;
    }
    if (!negative && magnitude == kLimit)
        return false;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// No file of 1000 entries comes near this size; a larger one is not the
// editor's and is neither parsed nor rewritten.
constexpr wxFileOffset kMaxConfigBytes = 4 * 1024 * 1024;

// True, with the reason logged, when the file at `path` is too large to be
// a configuration file of ours.
bool TooLargeToParse(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize || size.GetValue() <= static_cast<wxULongLong_t>(kMaxConfigBytes))
        return false;
    wxLogWarning(_("The offsets configuration file '%s' is larger than %d bytes and was not read; "
                   "the default offsets are used and the file is left as it is."),
                 path, static_cast<int>(kMaxConfigBytes));
    return true;
}

// wxFileConfig would put a relative name into the user's home folder;
// a relative name here means the current directory, as for any file.
wxString AbsolutePath(const wxString& path)
{
    wxFileName name(path);
    (void)name.MakeAbsolute();  // on failure the path stays as given
    return name.GetFullPath();
}

// The toolkit asserts on some contents of a file edited by hand and then
// carries on: its parser on a line with an empty key ("=1"), its writer on
// a stored text that holds a code point no UTF-8 can encode (the file's own
// bytes read back by the lenient decoder). Neither may bring up a debugging
// box, so assertions are off for the length of one such step.
class QuietAsserts
{
public:
    QuietAsserts() : m_previous(wxSetAssertHandler(nullptr)) {}
    ~QuietAsserts() { Restore(); }
    QuietAsserts(const QuietAsserts&) = delete;
    QuietAsserts& operator=(const QuietAsserts&) = delete;

    void Restore()
    {
        if (m_active) {
            wxSetAssertHandler(m_previous);
            m_active = false;
        }
    }

private:
    wxAssertHandler_t m_previous;
    bool m_active = true;
};

// One opening of the configuration file. Stored paths are compared as
// written: expanding environment variables in them would keep a path that
// holds "$HOME" from ever finding its own entry. Nothing is saved unless
// the caller flushes, so a read never rewrites the file.
class OffsetsConfig
{
public:
    explicit OffsetsConfig(const wxString& configPath)
        : m_quietParse(), m_path(AbsolutePath(configPath)),
          m_config(wxEmptyString, wxEmptyString, m_path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE)
    {
        m_quietParse.Restore();
        m_config.SetExpandEnvVars(false);
        m_config.DisableAutoSave();
    }

    wxFileConfig& Config() { return m_config; }

    // Writes the file through the writing layer. A text that cannot be
    // encoded fails the write (logged) and leaves the file as it was.
    bool Flush()
    {
        const QuietAsserts quiet;
        return WriteConfigFile(m_config, FileKind::OffsetsConfig, m_path);
    }

private:
    QuietAsserts m_quietParse;  // declared first: it must exist during parsing
    wxString m_path;
    wxFileConfig m_config;
};

}  // namespace

wxString ChooseOffsetsConfigPath(const OffsetsConfigPlace& place)
{
    wxFileName beside(place.executablePath);
    beside.SetFullName(kOffsetsConfigName);
    wxFileName marker(beside);
    marker.SetFullName(kInstalledMarkerName);
    const bool installed = marker.FileExists()
        || (!place.installedBinDir.empty()
            && wxFileName::DirName(beside.GetPath())
                   .SameAs(wxFileName::DirName(place.installedBinDir)));
    if (beside.FileExists() || (!installed && wxFileName::IsDirWritable(beside.GetPath())))
        return beside.GetFullPath();

    wxFileName user = wxFileName::DirName(place.xdgConfigHome);
    if (place.xdgConfigHome.empty() || !user.IsAbsolute()) {
        user = wxFileName::DirName(place.homeDir);
        user.AppendDir(".config");
    }
    user.AppendDir("pitmaze");
    user.SetFullName(kOffsetsConfigName);
    return user.GetFullPath();
}

wxString OffsetsConfigPath()
{
    OffsetsConfigPlace place;
    place.executablePath = wxStandardPaths::Get().GetExecutablePath();
    place.installedBinDir = wxString::FromUTF8(PITMAZE_INSTALL_BINDIR);
    place.xdgConfigHome = UserConfigHome();
    place.homeDir = wxGetHomeDir();
    return ChooseOffsetsConfigPath(place);
}

int FindOffsetsEntry(wxFileConfig& config, const wxString& romPath)
{
    for (int index = 0; index < MAX_OFFSETS_ENTRIES; ++index) {
        wxString stored;
        if (!config.Read(PathKey(index), &stored) || stored == romPath)
            return index;
    }
    return MAX_OFFSETS_ENTRIES;
}

bool ReadRomOffsets(const wxString& romPath, RomOffsets& offsets)
{
    return ReadRomOffsetsFrom(OffsetsConfigPath(), romPath, offsets);
}

bool WriteRomOffsets(const wxString& romPath, const RomOffsets& offsets)
{
    const wxString configPath = OffsetsConfigPath();
    // The first write into the user's configuration folder makes it; when
    // that fails the toolkit logs why, and so does the write below.
    const wxFileName name(configPath);
    if (!name.DirExists())
        (void)wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL);
    return WriteRomOffsetsTo(configPath, romPath, offsets);
}

bool ReadRomOffsetsFrom(const wxString& configPath, const wxString& romPath,
                        RomOffsets& offsets)
{
    offsets = kOriginalOffsets;
    const wxString absolute = AbsolutePath(configPath);
    if (!wxFileExists(absolute) || TooLargeToParse(absolute))
        return false;

    OffsetsConfig file(configPath);
    const int index = FindOffsetsEntry(file.Config(), romPath);
    for (const NumberKey& key : kNumberKeys) {
        wxString text;
        if (file.Config().Read(wxString::Format(key.format, index), &text))
            ParseStoredNumber(text, offsets.*key.field);
    }
    wxString stored;
    return file.Config().Read(PathKey(index), &stored) && stored == romPath;
}

bool WriteRomOffsetsTo(const wxString& configPath, const wxString& romPath,
                       const RomOffsets& offsets)
{
    if (TooLargeToParse(AbsolutePath(configPath)))
        return false;
    OffsetsConfig file(configPath);
    wxFileConfig& config = file.Config();
    const int index = FindOffsetsEntry(config, romPath);
    bool stored = config.Write(PathKey(index), romPath);
    for (const NumberKey& key : kNumberKeys) {
        const long value = offsets.*key.field;
        stored = config.Write(wxString::Format(key.format, index), value) && stored;
    }
    return file.Flush() && stored;
}
