// make-patch ORIGINAL MODIFIED PATCH: a BPS or IPS patch of the differences.

#include <cerrno>

#include <wx/intl.h>

#include "pack/ips_patch.h"
#include "pack/patch_formats.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/pack_commands.h"
#include "tool/tool_files.h"

namespace {

// Reads ORIGINAL or MODIFIED whole: 0, or the exit status of a failure,
// its reason printed.
int ReadInput(ToolSession& session, const std::string& path, RomHandle& file,
              std::vector<uint8_t>& bytes)
{
    int error = 0;
    if (ReadWholeFile(file, path, kIpsLargestInput, bytes, error))
        return 0;
    if (error == EFBIG)
        return session.Fail(path, _("Unable to make a patch: the file is longer than 16 MB and one "
                                    "record, more than a patch can reach; nothing was written."));
    return session.Fail(path, FailureText(_("Unable to read the file."), error));
}

// Whether PATCH is written as BPS: --format when given, otherwise a name
// ending in ".bps" (in any case); every other name gives IPS.
bool WritesBps(const std::string& format, const std::string& patch)
{
    return format.empty() ? HasBpsSuffix(patch) : format == "bps";
}

}  // namespace

int RunMakePatch(ToolSession& session, const std::string& original, const std::string& modified,
                 const std::string& patch)
{
    RomHandle before;
    RomHandle after;
    std::vector<uint8_t> beforeBytes;
    std::vector<uint8_t> afterBytes;
    if (const int status = ReadInput(session, original, before, beforeBytes))
        return status;
    if (const int status = ReadInput(session, modified, after, afterBytes))
        return status;
    // The patch never replaces either input, even with --force.
    std::string refusal;
    const bool force = session.Request().force;
    if (!MayWriteOutput(patch, OutputKind::Patch, &before, force, refusal)
        || !MayWriteOutput(patch, OutputKind::Patch, &after, force, refusal))
        return session.Fail(patch, wxString::FromUTF8(refusal));

    std::vector<uint8_t> bytes;
    std::string reason;
    const PatchFormat format = WritesBps(session.Request().patchFormat, patch) ? PatchFormat::Bps
                                                                               : PatchFormat::Ips;
    if (!MakePatch(format, beforeBytes, afterBytes, bytes, reason))
        return session.Fail(modified, wxString::Format(_("Unable to make a patch: %s; nothing was written."),
                                                       wxString::FromUTF8(reason)));
    const wxString failure = WriteWholeFile(FileKind::Patch, patch, bytes, wxTRANSLATE("patch"));
    return failure.empty() ? 0 : session.Fail(patch, failure);
}
