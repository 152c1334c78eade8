// check ROM: does the stored level stream re-encode identically?

#include "pack/stream_check.h"
#include "rom/messages.h"
#include "tool/pack_commands.h"

int RunCheck(ToolSession& session)
{
    std::vector<uint8_t> stored;
    const std::string& path = session.Request().romPath;
    const RomOffsets offsets = session.Offsets();
    RomGraphics graphics;
    LevelSet levels;
    const LoadResult loaded = LoadRomImage(ToolSession::ToolkitPath(path), offsets, graphics,
                                           levels, &stored);
    if (loaded.status != LoadStatus::Loaded) {
        session.Fail(path, LoadFailureText(loaded, offsets));
        return 2;
    }
    const StreamCheck check = CheckLevelStream(stored.data(), int32_t(stored.size()),
                                               loaded.levelByteCount);
    std::ostream& out = session.Out();
    if (check.identical) {
        out << "The stored stream re-encodes identically (" << check.bits << " bits).\n";
        return 0;
    }
    out << "The stored stream differs from its re-encoding at bit " << check.firstDifference
        << ": level " << check.level + 1 << ", ";
    if (check.row >= 0)
        out << "row " << check.row << ".\n";
    else
        out << "guards and player.\n";
    return 1;
}
