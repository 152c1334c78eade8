// What the level-pack commands share: the names of an exported set's files
// and the summary of the slots a command changed.

#include "pack/level_diff.h"
#include "tool/pack_commands.h"

std::string LevelSetFileName(int index)
{
    const int number = index + 1;
    return std::string("level") + char('0' + number / 10) + char('0' + number % 10) + ".pitmaze";
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string ChangedLevelsText(const LevelSet& before, const LevelSet& after)
{
    // The ROM holds what the levels show: the encoder writes the kinds
    // under the sprites its own way, whatever a text or a level file gave
    // there, so a change of those kinds alone is no change of the ROM.
    std::string list;
    for (int index = 0; index < kLevelCount; ++index) {
        if (!SameShownLevel(before, after, index))
            list += (list.empty() ? "" : ", ") + std::to_string(index + 1);
    }
    return list.empty() ? "No level changed.\n" : "Changed levels: " + list + "\n";
}
