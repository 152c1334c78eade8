// apply-patch ROM PATCH OUT: the patched ROM into a file of its own.

#include "pack/ips_patch.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/pack_commands.h"
#include "tool/tool_files.h"

int RunApplyPatch(ToolSession& session, const std::string& rom, const std::string& patch,
                  const std::string& out)
{
    RomHandle romFile;
    RomHandle patchFile;
    std::vector<uint8_t> original;
    std::vector<uint8_t> changes;
    int error = 0;
    if (!ReadWholeFile(romFile, rom, original, error))
        return session.Fail(rom, FailureText("Unable to read the ROM.", error));
    if (!ReadWholeFile(patchFile, patch, changes, error))
        return session.Fail(patch, FailureText("Unable to read the patch.", error));

    // OUT may name the ROM itself only with --force (it is then replaced
    // whole and safely); it never names the patch, and replaces no other
    // existing file without --force.
    const bool force = session.Request().force;
    if (IsSameFile(out, patchFile))
        return session.Fail(out, "It is the patch itself; nothing was written.");
    const bool isRom = IsSameFile(out, romFile);
    if (isRom && !force)
        return session.Fail(out, "It is the ROM " + wxString::FromUTF8(rom)
                                     + " itself; nothing was written. Use --force to write the "
                                       "patched ROM over it.");
    std::string refusal;
    if (!isRom && !MayWriteOutput(out, OutputKind::NewRom, nullptr, force, refusal))
        return session.Fail(out, wxString::FromUTF8(refusal));

    std::vector<uint8_t> patched;
    std::string reason;
    if (!ApplyIpsPatch(original, changes, patched, reason))
        return session.Fail(patch, wxString::FromUTF8("The patch is refused, nothing was written: "
                                                      + reason + "."));
    const wxString failure = WriteWholeFile(out, patched, "patched ROM");
    return failure.empty() ? 0 : session.Fail(out, failure);
}
