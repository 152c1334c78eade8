#include "tool/output_target.h"

#include <cstdint>

#include <wx/intl.h>

#include "rom/file_names.h"
#include "rom/level_file.h"
#include "tool/png_writer.h"

namespace {

// The four bytes an iNES ROM image begins with: "NES" and byte 1A.
constexpr char kInesSignature[] = "NES\x1A";

// Whether the file at `path` begins with `start`.
bool BeginsWith(const std::string& path, const std::string& start)
{
    RomHandle file;
    int error = 0;
    std::string read(start.size(), '\0');
    size_t got = 0;
    return file.Open(path, error)
        && file.ReadAt(0, reinterpret_cast<uint8_t*>(&read[0]), read.size(), got, error)
        && got == read.size() && read == start;
}

// Whether the existing file at `path` is already what `kind` writes.
bool IsOfKind(const std::string& path, OutputKind kind, int64_t size)
{
    switch (kind) {
    case OutputKind::LevelFile:
        return size == kLevelFileBytes;
    case OutputKind::Png:
        return BeginsWith(path, std::string(reinterpret_cast<const char*>(kPngSignature),
                                            sizeof kPngSignature));
    case OutputKind::NewRom:
        return false;
    case OutputKind::Patch:
        return BeginsWith(path, "PATCH") || BeginsWith(path, "BPS1");
    case OutputKind::LevelText:
        return BeginsWith(path, "Level ");
    }
    return false;
}

// Why an existing file of another kind is not replaced by `kind`.
wxString OtherKindText(OutputKind kind)
{
    switch (kind) {
    case OutputKind::LevelFile:
        return _("The file exists and is not a level file (408 bytes); use --force to replace it.");
    case OutputKind::Png:
        return _("The file exists and is not a PNG picture; use --force to replace it.");
    case OutputKind::NewRom:
        return _("The file exists; use --force to replace it.");
    case OutputKind::Patch:
        return _("The file exists and is not an IPS or BPS patch; use --force to replace it.");
    case OutputKind::LevelText:
        return _("The file exists and is not a level text; use --force to replace it.");
    }
    return wxString();
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

}  // namespace

bool MayWriteOutput(const std::string& output, OutputKind kind, const RomHandle* input,
                    bool force, std::string& message)
{
    FileIdentity existing;
    int error = 0;
    if (!IdentifyFile(output, existing, error))
        return true;  // nothing there (or nothing reachable): the writer will say
    if (IsFolder(output)) {
        message = Utf8(_("It is a folder, not a file; nothing was written."));
        return false;
    }
    if (input != nullptr && existing.SameFile(input->Identity())) {
        message = Utf8(wxString::Format(_("It is the ROM %s itself; nothing was written."),
                                        wxString::FromUTF8(input->Path())));
        return false;
    }
    // A ROM swapped into the place of an output is no file to lose to a
    // picture or a text: only a command that writes a whole ROM replaces
    // one, and --force does not change that.
    if (kind != OutputKind::NewRom && BeginsWith(output, kInesSignature)) {
        message = Utf8(_("It is a ROM (it begins with \"NES\" and byte 1A), which only a ROM may "
                         "replace, even with --force; nothing was written."));
        return false;
    }
    if (force || IsOfKind(output, kind, existing.size))
        return true;
    message = Utf8(OtherKindText(kind));
    return false;
}
