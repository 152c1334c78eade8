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
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return session.Fail(folder, "Unable to read the level files: not a folder.");
    if (!session.LoadRom())
        return 1;
    const LevelSet before = session.Levels();
    int found = 0;
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        if (stat(path.c_str(), &status) != 0 && errno == ENOENT)
            continue;  // a missing file leaves its slot alone
        LevelRecord level;
        if (!S_ISREG(status.st_mode) || !ReadLevelFile(ToolSession::ToolkitPath(path), level))
            return session.Fail(path, kImportLevelFailedText);
        session.Levels().levels[index] = level;
        ++found;
    }
    if (found == 0)
        return session.Fail(folder, "No level file (level01.pitmaze ... level50.pitmaze) in "
                                    "the folder; the ROM is left as it was.");
    const LevelSet after = session.Levels();
    if (!session.SaveRom())
        return 1;
    session.Out() << ChangedLevelsText(before, after);
    return 0;
}
