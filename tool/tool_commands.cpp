/*
 * Carries out the commands that show, export, import, re-save and dump levels, and the one that
 * makes a demo ROM. Those that work on an existing ROM call LoadRom first and stop at a nonzero
 * status; the session then holds the levels that they read or change, and SaveRom writes them
 * back. Output files pass MayWriteOutput before they are written, while output to the session's
 * stream skips that check. Failures found here return through session.Fail, and 0 means success.
 */
#include "tool/tool_commands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <wx/string.h>

#include "level/level_codec.h"
#include "demogen/demo_levels.h"
#include "demogen/demo_rom.h"
#include "pack/level_text.h"
#include "rom/file_replace.h"
#include "rom/level_file.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/tool_files.h"

namespace {

// The order is that of the counters in LevelStreamStats::rowForms, which RunInfo pairs with these
// names by index.
const char* const kRowFormNames[kRowEncodingCount] = {"Runs", "TwoTile", "Sparse", "FourTile",
                                                      "Raw"};

}  // namespace

int RunInfo(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    // Counted on a copy: the number a save of these levels writes.
    LevelStreamStats stats;
    // This call fills the stats as well as returning the total, so it has to come before the loop
    // that prints them.
    const int32_t bits = CountStreamBits(session.Levels(), &stats);
    const int64_t maximum = LevelCapacityBits(session.Loaded().levelByteCount);
    // The 50 lines go into one buffer, printed in one piece.
    std::string text = std::string(BitCountText(bits, maximum).utf8_str()) + "\n";
    // Room for 50 lines of 96 characters, 4800 in all, avoids regrowing; longer lines still fit,
    // as the string grows on demand.
    text.reserve(text.size() + kLevelCount * 96);
    // snprintf cuts a line at 159 characters rather than run past this buffer.
    char line[160];
    for (int index = 0; index < kLevelCount; ++index) {
        const int(&forms)[kRowEncodingCount] = stats.rowForms[index];
        std::snprintf(line, sizeof line,
                      "Level %2d: bits %d, guards %d, rows: %s %d, %s %d, %s %d, %s %d, %s %d\n",
                      index + 1, static_cast<int>(stats.levelBits[index]),
                      static_cast<int>(session.Levels().levels[index].guardCount),
                      kRowFormNames[0], forms[0], kRowFormNames[1], forms[1], kRowFormNames[2],
                      forms[2], kRowFormNames[3], forms[3], kRowFormNames[4], forms[4]);
        text += line;
    }
    session.Out() << text;
    return 0;
}

int RunExport(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    // Standard output replaces no file, so the overwrite check is not needed.
    if (request.filePath == kStandardOutput) {
        uint8_t bytes[kLevelFileBytes];
        LevelToFileBytes(session.Levels().levels[request.level], bytes);
        session.Out().write(reinterpret_cast<const char*>(bytes), kLevelFileBytes);
        return 0;
    }
    std::string refusal;
    if (!MayWriteOutput(request.filePath, OutputKind::LevelFile, &session.Rom(), request.force,
                        refusal))
        return session.Fail(request.filePath, wxString::FromUTF8(refusal));
    const ReplaceResult written =
        WriteLevelFile(request.filePath, session.Levels().levels[request.level]);
    if (written.outcome != ReplaceOutcome::Written)
        return session.Fail(request.filePath, ExportFailureText(written));
    return 0;
}

int RunImport(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    // Read into a local record first: a failed read returns before the session's levels change or
    // a save begins.
    LevelRecord level;
    int error = 0;
    if (!ReadLevelFile(request.filePath, level, error))
        return session.Fail(request.filePath, wxString(kImportLevelFailedText) + "\n"
                                                  + wxString::FromUTF8(FileErrorText(error)));
    session.Levels().levels[request.level] = level;
    return session.SaveRom();
}

int RunResave(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    return session.SaveRom();
}

int RunDump(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    // Without a level the range is 0 to 49; with level 5 typed, index 4 is both first and last.
    const int first = request.level >= 0 ? request.level : 0;
    const int last = request.level >= 0 ? request.level : kLevelCount - 1;
    std::string text;
    for (int index = first; index <= last; ++index) {
        // The extra line break goes between levels, so a single level's text gets none.
        if (index > first)
            text += "\n";
        text += FormatLevelText(session.Levels(), index);
    }
    if (request.filePath == kStandardOutput) {
        session.Out() << text;
        return 0;
    }
    std::string refusal;
    if (!MayWriteOutput(request.filePath, OutputKind::LevelText, &session.Rom(), request.force,
                        refusal))
        return session.Fail(request.filePath, wxString::FromUTF8(refusal));
    const wxString failure =
        WriteWholeFile(request.filePath, std::vector<uint8_t>(text.begin(), text.end()),
                       "level text");
    return failure.empty() ? 0 : session.Fail(request.filePath, failure);
}

int RunMakeDemo(ToolSession& session)
{
    const ToolRequest& request = session.Request();
    const std::string& path = request.romPath;
    std::string refusal;
    // No ROM is loaded for this command: romPath names the file to create, so the check gets a
    // null ROM.
    if (!MayWriteOutput(path, OutputKind::NewRom, nullptr, request.force, refusal))
        return session.Fail(path, wxString::FromUTF8(refusal));

    // The demo's image with its levels in place, written whole.
    LevelSet levels;
    MakeDemoLevels(levels);
    const EncodedStream stream = EncodeStream(levels);
    // Starts as Saved and is corrected below if the levels need more bits than the range holds;
    // both numbers go to SaveFailureText.
    SaveResult result = {SaveStatus::Saved, stream.bits,
                         LevelCapacityBits(LevelRangeSize(kDemoRomOffsets)), 0};
    // This has to come before the copy below, which has no bounds check and writes every encoded
    // byte from levelStart on. A stream that fills the range exactly is accepted.
    if (result.bits > result.maximum) {
        result.status = SaveStatus::TooLarge;
        return session.Fail(path, SaveFailureText(result));
    }
    std::vector<uint8_t> image = DemoRomImage();
    std::copy(stream.bytes.begin(), stream.bytes.end(),
              image.begin() + kDemoRomOffsets.levelStart);
    // The contents only point into the image, which has to stay alive and keep its size until the
    // write returns.
    NewContents contents;
    contents.data = image.data();
    contents.size = image.size();
    const ReplaceResult written = ReplaceFileContents(path, contents, false);
    if (written.outcome != ReplaceOutcome::Written)
        return session.Fail(path, "Unable to write the demo ROM.\n"
                                      + wxString::FromUTF8(FileErrorText(written.error)));
    return 0;
}

int RunToolCommand(ToolSession& session)
{
    switch (session.Request().command) {
    case ToolCommand::Info:
        return RunInfo(session);
    case ToolCommand::Export:
        return RunExport(session);
    case ToolCommand::Import:
        return RunImport(session);
    case ToolCommand::Resave:
        return RunResave(session);
    case ToolCommand::Render:
        return RunRender(session);
    case ToolCommand::Dump:
        return RunDump(session);
    case ToolCommand::MakeDemo:
        return RunMakeDemo(session);
    default:  // the level-pack commands: RunCommand (tool/run_command.cpp)
        break;
    }
    // Nonzero, so a command without a case above ends as a failure, not as a silent success.
    return 1;
}
