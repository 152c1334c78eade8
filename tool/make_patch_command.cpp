// make-patch ORIGINAL MODIFIED PATCH: an IPS patch of the differences.

#include "pack/ips_patch.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/pack_commands.h"
#include "tool/tool_files.h"

int RunMakePatch(ToolSession& session, const std::string& original, const std::string& modified,
                 const std::string& patch)
{
    RomHandle before;
    RomHandle after;
    std::vector<uint8_t> beforeBytes;
    std::vector<uint8_t> afterBytes;
    int error = 0;
    if (!ReadWholeFile(before, original, beforeBytes, error))
        return session.Fail(original, FailureText("Unable to read the file.", error));
    if (!ReadWholeFile(after, modified, afterBytes, error))
        return session.Fail(modified, FailureText("Unable to read the file.", error));
    // The patch never replaces either input, even with --force.
    std::string refusal;
    const bool force = session.Request().force;
    if (!MayWriteOutput(patch, OutputKind::IpsPatch, &before, force, refusal)
        || !MayWriteOutput(patch, OutputKind::IpsPatch, &after, force, refusal))
        return session.Fail(patch, wxString::FromUTF8(refusal));

    std::vector<uint8_t> bytes;
    std::string reason;
    if (!MakeIpsPatch(beforeBytes, afterBytes, bytes, reason))
        return session.Fail(modified, wxString::FromUTF8("Unable to make a patch: " + reason
                                                         + "; nothing was written."));
    const wxString failure = WriteWholeFile(patch, bytes, "patch");
    return failure.empty() ? 0 : session.Fail(patch, failure);
}
