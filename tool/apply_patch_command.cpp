// apply-patch ROM PATCH OUT: the patched ROM into a new file.

#include "pack/ips_patch.h"
#include "tool/pack_commands.h"
#include "tool/tool_files.h"

int RunApplyPatch(ToolSession& session, const std::string& rom, const std::string& patch,
                  const std::string& out)
{
    std::vector<uint8_t> original;
    std::vector<uint8_t> changes;
    std::string reason;
    if (!ReadWholeFile(rom, original, reason))
        return session.Fail(rom, "Unable to read the ROM.\n" + reason);
    if (!ReadWholeFile(patch, changes, reason))
        return session.Fail(patch, "Unable to read the patch.\n" + reason);
    std::vector<uint8_t> patched;
    if (!ApplyIpsPatch(original, changes, patched, reason))
        return session.Fail(patch, "The patch is refused, nothing was written: " + reason + ".");
    if (!WriteWholeFile(out, patched, reason))
        return session.Fail(out, "Unable to write the patched ROM.\n" + reason);
    return 0;
}
