#include "tool/tool_session.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "rom/messages.h"
#include "rom/offsets_config.h"

namespace {

// The text as the tool prints it: UTF-8, the way the terminal expects.
std::string Printable(const wxString& text)
{
    return std::string(text.utf8_str());
}

// A value as the File Offsets dialog shows it and reads it back.
int32_t AsAccepted(int32_t value)
{
    return ParseHexOffset(FormatHexOffset(value));
}

}  // namespace

ToolSession::ToolSession(const ToolRequest& request, std::ostream& out, std::ostream& err,
                         ToolLog& log)
    : m_request(request),
      m_out(out),
      m_err(err),
      m_log(log),
      m_levels(),
      m_graphics(),
      m_loaded()
{
}

wxString ToolSession::ToolkitPath(const std::string& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

int ToolSession::Fail(const std::string& file, const wxString& message)
{
    m_err << "pitmaze-tool: " << file << ": " << Printable(message) << "\n";
    for (const wxString& reason : m_log.TakeMessages())
        m_err << "pitmaze-tool: " << Printable(reason) << "\n";
    return 1;
}

RomOffsets ToolSession::Offsets() const
{
    if (m_request.offsetsSource == OffsetsSource::Given)
        return m_request.offsets;

    // The editor remembers the full path that its file selector gave.
    wxFileName name(ToolkitPath(m_request.romPath));
    (void)name.MakeAbsolute();  // on failure the path stays as given
    RomOffsets remembered;
    ReadRomOffsets(name.GetFullPath(), remembered);

    RomOffsets accepted = {AsAccepted(remembered.levelStart), AsAccepted(remembered.levelStop),
                           AsAccepted(remembered.graphicsOffset),
                           AsAccepted(remembered.paletteOffset)};
    CorrectLevelStop(accepted);
    return accepted;
}

bool ToolSession::LoadRom()
{
    const wxString path = ToolkitPath(m_request.romPath);
    if (wxDirExists(path)) {
        Fail(m_request.romPath, "Unable to open ROM for reading.\nIt is a folder, not a file.");
        return false;
    }
    const RomOffsets offsets = Offsets();
    m_loaded = LoadRomImage(path, offsets, m_graphics, m_levels);
    if (m_loaded.status != LoadStatus::Loaded) {
        Fail(m_request.romPath, LoadFailureText(m_loaded, offsets));
        return false;
    }
    return true;
}

bool ToolSession::SaveRom()
{
    const SaveResult result = SaveRomLevels(ToolkitPath(m_request.romPath), m_loaded.levelStart,
                                            m_loaded.levelByteCount, m_levels);
    if (result.status != SaveStatus::Saved) {
        Fail(m_request.romPath, SaveFailureText(result));
        return false;
    }
    return true;
}
