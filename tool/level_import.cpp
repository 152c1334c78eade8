/*
 * Turns a level file into a LevelRecord and words the reason when that fails. ReadLevelToImport
 * sorts each failure into a LevelImport outcome, and its size and error results feed
 * LevelImportFailureText. The record is assigned only on the way to Read, so a failed import
 * leaves the caller's level as it was.
 */
#include "tool/level_import.h"

#include <cerrno>

#include <wx/intl.h>

#include "rom/file_names.h"
#include "rom/level_file.h"
#include "rom/messages.h"
#include "rom/rom_file.h"

LevelImport ReadLevelToImport(const std::string& path, bool force, LevelRecord& level,
                              int64_t& size, int& error)
{
    if (LookUpName(path) == ENOENT) {
        error = ENOENT;
        return LevelImport::Missing;
    }
    RomHandle file;
    // The name was found above, so ENOENT for a link here means that its target is gone.
    if (!file.Open(path, error))
        return IsLink(path) && error == ENOENT ? LevelImport::BrokenLink : LevelImport::Failed;
    size = file.Length();
    if (size != kLevelFileBytes && !force)
        return LevelImport::WrongSize;
    // At most 408 bytes; a shorter file reads as if padded with 0 bytes.
    uint8_t bytes[kLevelFileBytes];
    size_t filled = 0;
    // With force, a 500-byte file gives only its first 408 bytes, and a 100-byte file leaves
    // filled at 100.
    if (!file.ReadAt(0, bytes, kLevelFileBytes, filled, error))
        return LevelImport::Failed;
    level = LevelFromFileBytes(bytes, filled);
    return LevelImport::Read;
}

wxString LevelImportFailureText(LevelImport outcome, int64_t size, int error)
{
    switch (outcome) {
    case LevelImport::Read:
        return wxString();
    case LevelImport::Missing:
    case LevelImport::Failed:
        return ImportFailureText(error);
    case LevelImport::BrokenLink:
        return wxGetTranslation(kImportLevelFailedText) + "\n"
            + _("It is a symbolic link to a file that does not exist.");
    case LevelImport::WrongSize:
        // TRANSLATORS: "It" is the level file, at the start of "It is 12 bytes, not a...".
        return WrongLevelSizeText(_("It"), size) + "\n" + _("Use --force to import it all the same.");
    }
    return wxString();
}
