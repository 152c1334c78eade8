#include "tool/output_target.h"

#include <cstdint>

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

// What an existing file must be for `kind` to replace it, for a message.
const char* OutputKindPhrase(OutputKind kind)
{
    switch (kind) {
    case OutputKind::LevelFile:
        return "a level file (408 bytes)";
    case OutputKind::Png:
        return "a PNG picture";
    case OutputKind::NewRom:
        return "to be replaced by a new ROM";
    case OutputKind::Patch:
        return "an IPS or BPS patch";
    case OutputKind::LevelText:
        return "a level text";
    }
    return "";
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
        message = "It is a folder, not a file; nothing was written.";
        return false;
    }
    if (input != nullptr && existing.SameFile(input->Identity())) {
        message = "It is the ROM " + input->Path() + " itself; nothing was written.";
        return false;
    }
    // A ROM swapped into the place of an output is no file to lose to a
    // picture or a text: only a command that writes a whole ROM replaces
    // one, and --force does not change that.
    if (kind != OutputKind::NewRom && BeginsWith(output, kInesSignature)) {
        message = "It is a ROM (it begins with \"NES\" and byte 1A), which only a ROM may "
                  "replace, even with --force; nothing was written.";
        return false;
    }
    if (force || IsOfKind(output, kind, existing.size))
        return true;
    if (kind == OutputKind::NewRom)
        message = "The file exists; use --force to replace it.";
    else
        message = std::string("The file exists and is not ") + OutputKindPhrase(kind)
            + "; use --force to replace it.";
    return false;
}
