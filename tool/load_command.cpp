// load ROM TEXT: levels in dump's text form into their slots, then a save.

#include <cerrno>

#include <wx/intl.h>

#include "pack/level_text.h"
#include "rom/messages.h"
#include "tool/pack_commands.h"
#include "tool/tool_files.h"

int RunLoad(ToolSession& session, const std::string& textPath)
{
    // The text is read and checked before the ROM is even opened, and read
    // no further than any text of 50 levels can reach.
    std::vector<uint8_t> bytes;
    RomHandle file;
    int error = 0;
    if (textPath == "-" ? !ReadStandardInput(kLevelTextMostBytes, bytes, error)
                        : !ReadWholeFile(file, textPath, kLevelTextMostBytes, bytes, error)) {
        if (error == EFBIG)
            return session.Fail(textPath, _("The level text is longer than 1 MB, far more than 50 "
                                            "levels take; the ROM is left as it was."));
        return session.Fail(textPath, FailureText(_("Unable to read the level text."), error));
    }
    std::vector<TextLevel> parsed;
    LevelTextError refusal;
    if (!ParseLevelText(std::string(bytes.begin(), bytes.end()), parsed, refusal))
        return session.Fail(textPath + ":" + std::to_string(refusal.line),
                            // TRANSLATORS: %s is why the level text was refused.
                            wxString::Format(_("%s; the ROM is left as it was."),
                                             wxString::FromUTF8(refusal.reason)));

    if (const int status = session.LoadRom())
        return status;
    const LevelSet before = session.Levels();
    for (const TextLevel& level : parsed)
        session.Levels().levels[level.index] = level.level;
    if (const int status = session.SaveRom())
        return status;
    session.Out() << ChangedLevelsText(before, session.Levels());
    return 0;
}
