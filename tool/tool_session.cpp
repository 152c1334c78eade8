#include "tool/tool_session.h"

#include "level/level_codec.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "tool/exit_status.h"
#include "tool/remembered_offsets.h"
#include <wx/intl.h>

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

std::string OffsetsText(const RomOffsets& offsets)
{
    return FormatHexOffset(offsets.levelStart) + "," + FormatHexOffset(offsets.levelStop) + ","
        + FormatHexOffset(offsets.graphicsOffset) + "," + FormatHexOffset(offsets.paletteOffset);
}

}  // namespace

ToolSession::ToolSession(const ToolRequest& request, std::ostream& out, std::ostream& err,
                         ToolLog& log)
    : m_request(request),
      m_out(out),
      m_err(err),
      m_log(log),
      m_loaded()
{
}

int ToolSession::Fail(const std::string& file, const wxString& message)
{
    m_err << "pitmaze-tool: " << file << ": " << Printable(message) << "\n";
    PrintLog();
    return 1;
}

void ToolSession::Note(const std::string& file, const wxString& message)
{
    m_err << "pitmaze-tool: " << file << ": " << Printable(message) << "\n";
}

void ToolSession::PrintLog()
{
    for (const wxString& reason : m_log.TakeMessages())
        m_err << "pitmaze-tool: " << Printable(reason) << "\n";
}

RomOffsets ToolSession::Offsets(OffsetsSource& source) const
{
    source = m_request.offsetsSource;
    if (source == OffsetsSource::Given)
        return m_request.offsets;

    RomOffsets remembered = kOriginalOffsets;
    source = FindRememberedOffsets(m_request.romPath, remembered) ? OffsetsSource::Remembered
                                                                   : OffsetsSource::Default;
    RomOffsets accepted = {AsAccepted(remembered.levelStart), AsAccepted(remembered.levelStop),
                           AsAccepted(remembered.graphicsOffset),
                           AsAccepted(remembered.paletteOffset)};
    CorrectLevelStop(accepted);
    return accepted;
}

int ToolSession::LoadRom()
{
    const std::string& path = m_request.romPath;
    OffsetsSource source = OffsetsSource::Given;
    const RomOffsets offsets = Offsets(source);
    PrintLog();  // what reading the configuration file reported
    switch (source) {
    case OffsetsSource::Given:
        break;
    case OffsetsSource::Remembered:
        // TRANSLATORS: %s is the configuration file's name, then the offsets used.
        Note(path, wxString::Format(_("using the offsets remembered in %s: %s"), kOffsetsConfigName,
                                    OffsetsText(offsets)));
        break;
    case OffsetsSource::Default:
        if (WritesRom(m_request.command)) {
            m_err << "pitmaze-tool: " << path << ": "
                  << Printable(_("no offsets given and none remembered for this ROM; add --offsets "
                                 "START,STOP,GRAPHICS,PALETTE or --preset original|expanded"))
                  << "\n";
            return kExitUsage;
        }
        Note(path, wxString::Format(_("using the \"Original\" offsets (none given, none remembered): %s"),
                                    OffsetsText(offsets)));
        break;
    }

    // A command that writes the ROM holds the lock for a save from the
    // read to the end of the write, so that another Pitmaze program's save
    // never falls between the two.
    int error = 0;
    const bool writes = WritesRom(m_request.command);
    if (!m_document.OpenFile(path, writes, error)) {
        m_loaded = {LoadStatus::CannotOpen, RomOffsetField::LevelStart, offsets.levelStart,
                    LevelRangeSize(offsets), error};
        if (error == kFileBusy)
            return Fail(path, SaveFailureText({SaveStatus::CannotOpen, 0, 0, error}));
        return Fail(path, LoadFailureText(m_loaded, offsets));
    }
    const int64_t length = m_document.File().Length();
    if (!RomHoldsRegions(offsets, length)) {
        const wxString text = RegionsBeyondFileText(offsets, length);
        if (WritesRom(m_request.command) && !m_request.force)
            return Fail(path, text + "\n" + _("Nothing was written; use --force to write it all the same."));
        // TRANSLATORS: a note on standard error; %s says what is wrong.
        Note(path, wxString::Format(_("warning: %s"), text));
    }
    m_loaded = m_document.ReadOpenFile(PathText(path), offsets);
    if (m_loaded.status != LoadStatus::Loaded)
        return Fail(path, LoadFailureText(m_loaded, offsets));
    return 0;
}

int ToolSession::SaveRom()
{
    // The file has been locked since the load: it cannot have changed under
    // another Pitmaze program, and the load refused regions past its end
    // unless forced, so growth is not asked about here.
    const SavePlan plan = m_document.PlanSave(CountStreamBits(m_document.Levels()),
                                              SaveTarget::Rom, false);
    if (plan.Refused())
        return Fail(m_request.romPath, SaveFailureText(plan.result));
    const SaveResult result = m_document.Save();
    if (result.status != SaveStatus::Saved)
        return Fail(m_request.romPath, SaveFailureText(result));
    return 0;
}
