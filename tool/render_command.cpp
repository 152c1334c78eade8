// render ROM PNG: one level, or all 50, drawn with the ROM's tile pictures.

#include "tool/level_picture.h"
#include "tool/output_target.h"
#include "tool/png_writer.h"
#include "tool/tool_commands.h"
#include "tool/tool_files.h"
#include <wx/intl.h>

int RunRender(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const ToolRequest& request = session.Request();
    const bool toOutput = request.filePath == kStandardOutput;
    std::string refusal;
    // Asked before drawing, so a refusal costs no work; the loaded ROM goes along for the check.
    // Standard output has no file to protect.
    if (!toOutput
        && !MayWriteOutput(request.filePath, OutputKind::Png, &session.Rom(), request.force,
                           refusal))
        return session.Fail(request.filePath, wxString::FromUTF8(refusal));
    const RomGraphics& graphics = session.Graphics();
    // Levels are indexes here: --level 1 arrives as 0 and must still select one level, so only a
    // negative value draws the overview.
    const RgbImage image = request.level >= 0
        ? DrawLevelPicture(session.Levels(), request.level, graphics.pattern, graphics.palette,
                           request.scale)
        : DrawOverviewPicture(session.Levels(), graphics.pattern, graphics.palette, request.scale);
    // The picture is compressed whole in memory first; when that fails, nothing has been written
    // to the output yet.
    const std::vector<uint8_t> png = EncodePng(image);
    if (png.empty())
        return session.Fail(request.filePath, _("Not enough memory to compress the picture."));

    if (toOutput) {
        // Written by length, since PNG data contains zero bytes.
        session.Out().write(reinterpret_cast<const char*>(png.data()),
                            static_cast<std::streamsize>(png.size()));
        return 0;
    }
    const wxString failure = WriteWholeFile(FileKind::Picture, request.filePath, png, wxTRANSLATE("picture"));
    return failure.empty() ? 0 : session.Fail(request.filePath, failure);
}
