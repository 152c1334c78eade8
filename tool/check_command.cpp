// check ROM: does the stored level stream re-encode identically?

#include <algorithm>

#include <wx/intl.h>

#include "level/level_codec.h"
#include "pack/stream_check.h"
#include "rom/messages.h"
#include "rom/rom_image.h"
#include "tool/pack_commands.h"

int RunCheck(ToolSession& session)
{
    if (session.LoadRom() != 0)
        return 2;

    // The stored stream, read again through the same open file, as far as
    // any re-encoding can reach and no further than the range and the file.
    const LoadResult& loaded = session.Loaded();
    const int64_t held = std::max<int64_t>(
        0, std::min<int64_t>(loaded.levelByteCount, session.Rom().Length() - loaded.levelStart));
    std::vector<uint8_t> stored(size_t(std::min<int64_t>(held, (kMaxStreamBits + 7) / 8)));
    size_t got = 0;
    int error = 0;
    if (!session.Rom().ReadAt(loaded.levelStart, stored.data(), stored.size(), got, error)) {
        session.Fail(session.Request().romPath,
                     FailureText(_("Unable to read the level range again."), error));
        return 2;
    }
    const StreamCheck check = CheckLevelStream(session.Levels(), stored.data(), int32_t(got),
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
