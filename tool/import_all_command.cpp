// import-all ROM DIR: level01.pitmaze ... level50.pitmaze into their slots,
// missing files leaving theirs alone, then one save.

#include <sys/stat.h>

#include <cerrno>

#include "rom/level_file.h"
#include "rom/messages.h"
#include "tool/pack_commands.h"

int RunImportAll(ToolSession& session, const std::string& folder)
{
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return session.Fail(folder, "Unable to read level files from it: it is not a folder.");
    if (const int loaded = session.LoadRom())
        return loaded;
    const LevelSet before = session.Levels();
    int found = 0;
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        LevelRecord level;
        int error = 0;
        if (!ReadLevelFile(path, level, error)) {
            if (error == ENOENT)
                continue;  // a missing file leaves its slot alone
            return session.Fail(path, wxString(kImportLevelFailedText) + "\n"
                                          + wxString::FromUTF8(FileErrorText(error))
                                          + "\nThe ROM is left as it was.");
        }
        session.Levels().levels[index] = level;
        ++found;
    }
    if (found == 0)
        return session.Fail(folder, "No level file (level01.pitmaze ... level50.pitmaze) in "
                                    "the folder; the ROM is left as it was.");
    if (const int saved = session.SaveRom())
        return saved;
    session.Out() << ChangedLevelsText(before, session.Levels());
    return 0;
}
