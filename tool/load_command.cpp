// load ROM TEXT: levels in dump's text form into their slots, then a save.

#include "pack/level_text.h"
#include "tool/pack_commands.h"
#include "tool/tool_files.h"

int RunLoad(ToolSession& session, const std::string& textPath)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(textPath, bytes, reason))
        return session.Fail(textPath, "Unable to read the level text.\n" + reason);
    std::vector<TextLevel> parsed;
    LevelTextError error;
    if (!ParseLevelText(std::string(bytes.begin(), bytes.end()), parsed, error))
        return session.Fail(textPath + ":" + std::to_string(error.line), error.reason);

    if (!session.LoadRom())
        return 1;
    const LevelSet before = session.Levels();
    for (const TextLevel& level : parsed)
        session.Levels().levels[level.index] = level.level;
    const LevelSet after = session.Levels();
    if (!session.SaveRom())
        return 1;
    session.Out() << ChangedLevelsText(before, after);
    return 0;
}
