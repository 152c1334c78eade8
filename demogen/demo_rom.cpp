/*
 * Builds a demo ROM in two stages: an image in memory with header, note, tile patterns and
 * palette, then the levels saved into the file written from that image. The image itself carries
 * no levels, so the file is complete only after the second stage.
 */
#include "demogen/demo_rom.h"

#include <cstring>

#include "demogen/demo_levels.h"
#include "demogen/demo_tiles.h"
#include "level/level_codec.h"
#include "rom/file_replace.h"
#include "rom/rom_file.h"

namespace {

constexpr char kDemoNote[] = "Pitmaze demo ROM: tile pictures, palette and 50 maze levels made by "
                             "pitmaze-tool make-demo. It holds no program. Open it in the Pitmaze "
                             "editor with the \"Original\" offsets.\n";

// The note lies between the header and the first region.
constexpr size_t kDemoNoteAt = kInesHeaderBytes;
// The size counts the string's terminating zero, one byte more than is copied, so the check is
// strict by one byte. The other two conditions establish that the palette comes first, which makes
// clearing it enough.
static_assert(kDemoNoteAt + sizeof(kDemoNote) <= static_cast<size_t>(kDemoRomOffsets.paletteOffset)
                  && kDemoRomOffsets.paletteOffset < kDemoRomOffsets.levelStart
                  && kDemoRomOffsets.paletteOffset < kDemoRomOffsets.graphicsOffset,
              "the note must end before the palette, the first region");

}  // namespace

std::vector<uint8_t> DemoRomImage()
{
    std::vector<uint8_t> image(static_cast<size_t>(kDemoRomBytes), 0);
    const uint8_t header[kInesHeaderBytes] = {
        'N', 'E', 'S', 0x1A, kDemoProgramBanks, kDemoCharacterBanks};
    std::memcpy(image.data(), header, sizeof header);
    // The terminating zero is not copied; the image already holds zero there.
    std::memcpy(image.data() + kDemoNoteAt, kDemoNote, sizeof(kDemoNote) - 1);
    MakeDemoGraphics(image.data() + kDemoRomOffsets.graphicsOffset,
                     image.data() + kDemoRomOffsets.paletteOffset);
    return image;
}

SaveResult WriteDemoRom(const wxString& path)
{
    const int32_t rangeBytes = LevelRangeSize(kDemoRomOffsets);
    LevelSet levels;
    MakeDemoLevels(levels);
    // Filled in before any check, so that each early return below already carries the bit count
    // and the limit.
    SaveResult result = {SaveStatus::Saved, CountStreamBits(levels), LevelCapacityBits(rangeBytes)};
    if (result.bits > result.maximum) {
        result.status = SaveStatus::TooLarge;
        return result;
    }

    // The image replaces the file safely, as every other writer does, so
    // that a failure leaves an existing file as it was.
    const std::vector<uint8_t> image = DemoRomImage();
    NewContents contents;
    contents.data = image.data();
    contents.size = image.size();
    const ReplaceResult written = WriteFileOfKind(FileKind::NewRom, PathBytes(path), contents);
    result.status = SaveStatusOf(written);
    if (result.status != SaveStatus::Saved) {
        result.error = written.error;
        return result;
    }
    // Must come last, since the levels go into the file just written.
    return SaveRomLevels(path, kDemoRomOffsets.levelStart, rangeBytes, levels);
}
