// import-all ROM DIR: level01.pitmaze ... level50.pitmaze into their slots,
// missing files leaving theirs alone, then one save.

#include "rom/file_names.h"
#include "rom/translated_text.h"
#include "tool/level_import.h"
#include "tool/pack_commands.h"
#include <wx/intl.h>

int RunImportAll(ToolSession& session, const std::string& folder)
{
    if (!IsFolder(folder))
        return session.Fail(folder, _("Unable to read level files from it: it is not a folder."));
    if (const int loaded = session.LoadRom())
        return loaded;
    const LevelSet before = session.Levels();
    const bool force = session.Request().force;

    // Every file is read and checked before any slot changes, and each one
    // that cannot be imported is named.
    int found = 0;
    int refused = 0;
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        LevelRecord level;
        int64_t size = 0;
        int error = 0;
        const LevelImport read = ReadLevelToImport(path, force, level, size, error);
        if (read == LevelImport::Missing)
            continue;  // a missing file leaves its slot alone
        if (read != LevelImport::Read) {
            session.Note(path, LevelImportFailureText(read, size, error));
            ++refused;
            continue;
        }
        session.Levels().levels[index] = level;
        ++found;
    }
    if (refused > 0)
        return session.Fail(folder, wxString::Format(wxPLURAL("%d level file cannot be imported; nothing "
                                                              "was imported and the ROM is left as it was.",
                                                              "%d level files cannot be imported; nothing "
                                                              "was imported and the ROM is left as it was.",
                                                              PluralCount(refused)),
                                                     refused));
    if (found == 0)
        return session.Fail(folder, _("No level file (level01.pitmaze ... level50.pitmaze) in "
                                      "the folder; the ROM is left as it was."));
    if (const int saved = session.SaveRom())
        return saved;
    session.Out() << ChangedLevelsText(before, session.Levels());
    return 0;
}
