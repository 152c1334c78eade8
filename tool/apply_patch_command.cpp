// apply-patch ORIGINAL PATCH OUTPUT: the patched ROM into a file of its own,
// the patch read as BPS or IPS by its first bytes.

#include <cerrno>

#include <wx/intl.h>

#include "pack/ips_patch.h"
#include "pack/patch_formats.h"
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
    // Neither is read whole when it is longer than a patch can need.
    int error = 0;
    if (!ReadWholeFile(romFile, rom, kIpsLargestInput, original, error))
        return session.Fail(rom, error == EFBIG
                                ? _("Unable to apply a patch to it: the file is longer "
                                             "than 16 MB and one record, more than a patch can "
                                             "reach; nothing was written.")
                                : FailureText(_("Unable to read the ROM."), error));
    if (!ReadWholeFile(patchFile, patch, kIpsLargestInput, changes, error))
        return session.Fail(patch, error == EFBIG
                                  ? _("The patch is refused, nothing was written: it is "
                                               "longer than 16 MB and one record, longer than any "
                                               "patch needs to be.")
                                  : FailureText(_("Unable to read the patch."), error));

    // OUT may name the ROM itself only with --force (it is then replaced
    // whole and safely); it never names the patch, and replaces no other
    // existing file without --force.
    const bool force = session.Request().force;
    if (IsSameFile(out, patchFile.Identity()))
        return session.Fail(out, _("It is the patch itself; nothing was written."));
    const bool isRom = IsSameFile(out, romFile.Identity());
    if (isRom && !force)
        return session.Fail(out, wxString::Format(_("It is the ROM %s itself; nothing was written. "
                                                    "Use --force to write the patched ROM over it."),
                                                  wxString::FromUTF8(rom)));
    std::string refusal;
    if (!isRom && !MayWriteOutput(out, OutputKind::NewRom, nullptr, force, refusal))
        return session.Fail(out, wxString::FromUTF8(refusal));

    std::vector<uint8_t> patched;
    BpsFailure rejection;
    if (!ApplyEitherPatch(original, changes, patched, rejection)) {
        if (rejection.kind == BpsRefusal::OtherOriginal)
            return session.Fail(patch, wxString::FromUTF8(OtherOriginalText(rejection, rom)));
        return session.Fail(patch,
                            wxString::Format(_("The patch is refused, nothing was written: %s."),
                                             wxString::FromUTF8(rejection.reason)));
    }
    // Over the ROM itself (--force) it is that ROM, saved whole and locked.
    const wxString failure = WriteWholeFile(isRom ? FileKind::SaveAsTarget : FileKind::NewRom,
                                            out, patched, wxTRANSLATE("patched ROM"));
    return failure.empty() ? 0 : session.Fail(out, failure);
}
