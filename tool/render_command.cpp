// The render command, apart from the others: it alone draws pictures.

#include <wx/file.h>

#include "tool/level_picture.h"
#include "tool/png_writer.h"
#include "tool/tool_commands.h"

int RunRender(ToolSession& session)
{
    if (!session.LoadRom())
        return 1;
    const ToolRequest& request = session.Request();
    const RomGraphics& graphics = session.Graphics();
    const RgbImage image = request.level >= 0
        ? DrawLevelPicture(session.Levels(), request.level, graphics.pattern, graphics.palette,
                           request.scale)
        : DrawOverviewPicture(session.Levels(), graphics.pattern, graphics.palette, request.scale);
    const std::vector<uint8_t> png = EncodePng(image);
    if (png.empty())
        return session.Fail(request.filePath, "Not enough memory to compress the picture.");

    wxFile file;
    if (!file.Create(ToolSession::ToolkitPath(request.filePath), true))
        return session.Fail(request.filePath, "Unable to write the picture.");
    const bool complete = file.Write(png.data(), png.size()) == png.size();
    const bool closed = file.Close();
    if (!complete || !closed)
        return session.Fail(request.filePath, "Unable to write the picture.");
    return 0;
}
