#include "tool/remembered_offsets.h"

#include <wx/filename.h>

#include "rom/file_names.h"
#include "rom/offsets_config.h"
#include "rom/rom_file.h"
#include "tool/tool_files.h"

namespace {

// The editor's toolkit turns file names into text as UTF-8 (on POSIX
// systems, bytes that are not UTF-8 written as octal escapes); the same
// conversion here finds the entry it stored, and its inverse gives back
// the bytes to look at.
wxString AsToolkitText(const std::string& bytes)
{
    return StoredPathText(bytes);
}

std::string AsBytes(const wxString& text)
{
    return StoredPathBytes(text);
}


}  // namespace

bool FindRememberedOffsets(const std::string& romPath, RomOffsets& offsets)
{
    FileIdentity rom;
    int error = 0;
    if (!IdentifyFile(romPath, rom, error))
        return false;  // nothing to open, so nothing of its own remembered

    wxFileName spelt(AsToolkitText(romPath));
    (void)spelt.MakeAbsolute();  // on failure the path stays as given
    const wxString names[] = {spelt.GetFullPath(), AsToolkitText(ResolvedPath(romPath))};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if ((i > 0 && names[i] == names[0]) || !IsSameFile(AsBytes(names[i]), rom))
            continue;
        RomOffsets remembered;
        if (ReadRomOffsets(names[i], remembered)) {
            offsets = remembered;
            return true;
        }
    }
    return false;
}
