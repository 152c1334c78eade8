// make-patch ORIGINAL MODIFIED PATCH: an IPS patch of the differences.

#include "pack/ips_patch.h"
#include "tool/pack_commands.h"
#include "tool/tool_files.h"

int RunMakePatch(ToolSession& session, const std::string& original, const std::string& modified,
                 const std::string& patch)
{
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
    std::string reason;
    if (!ReadWholeFile(original, before, reason))
        return session.Fail(original, "Unable to read the file.\n" + reason);
    if (!ReadWholeFile(modified, after, reason))
        return session.Fail(modified, "Unable to read the file.\n" + reason);
    std::vector<uint8_t> bytes;
    if (!MakeIpsPatch(before, after, bytes, reason))
        return session.Fail(modified, "Unable to make a patch: " + reason + ".");
    if (!WriteWholeFile(patch, bytes, reason))
        return session.Fail(patch, "Unable to write the patch.\n" + reason);
    return 0;
}
