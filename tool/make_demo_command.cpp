// make-demo ROM: the demo ROM, of our own tiles and levels.

#include <algorithm>
#include <vector>

#include <wx/translation.h>

#include "demogen/demo_levels.h"
#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/tool_commands.h"
#include "tool/tool_files.h"

// Checks the target first, then builds the levels, encodes them and lays the stream into a fresh
// ROM image; the file is written last, so a refusal before that leaves the path untouched.
int RunMakeDemo(ToolSession& session)
{
    const ToolRequest& request = session.Request();
    const std::string& path = request.romPath;
    std::string refusal;
    if (!MayWriteOutput(path, OutputKind::NewRom, nullptr, request.force, refusal))
        return session.Fail(path, wxString::FromUTF8(refusal));

    // The demo's image with its levels in place, written whole.
    LevelSet levels;
    MakeDemoLevels(levels);
    const EncodedStream stream = EncodeStream(levels);
    SaveResult result = {SaveStatus::Saved, stream.bits,
                         LevelCapacityBits(LevelRangeSize(kDemoRomOffsets)), 0};
    // This has to come before the copy below, which checks no bounds itself; a stream of exactly
    // the maximum still passes.
    if (result.bits > result.maximum) {
        result.status = SaveStatus::TooLarge;
        return session.Fail(path, SaveFailureText(result));
    }
    std::vector<uint8_t> image = DemoRomImage();
    std::copy(stream.bytes.begin(), stream.bytes.end(),
              image.begin() + kDemoRomOffsets.levelStart);
    // wxTRANSLATE only marks the name for the message catalogue; the string passed on is still the
    // English one.
    const wxString failure = WriteWholeFile(FileKind::NewRom, path, image, wxTRANSLATE("demo ROM"));
    return failure.empty() ? 0 : session.Fail(path, failure);
}
