// The whole load-edit-save path on a ROM file: whatever the ROM holds,
// wherever its level range lies (also past the end of the file) and
// whatever is painted, the save writes exactly the counted stream, no byte
// outside it changes, and a second save is identical (fuzz/rom_save_check.h).
//
// Input: two bytes of level start, two of range size, one edit count, four
// bytes per edit (level, column, row, kind), then the ROM's bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/rom_save_check.h"

namespace {

// A file of this process's own, in memory where the system has such a
// folder (each save flushes the file to disk, which on a disk would make
// every run wait), else in the temporary folder that fuzz.sh gives each
// target.
const std::string& RomPath()
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string base = folder != nullptr && *folder != '\0' ? folder : "/tmp";
        if (access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        return base + "/fuzz_rom_save." + std::to_string(getpid()) + ".nes";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    size_t at = 0;
    const auto take = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    const int start = take() | take() << 8;
    const int range = 1 + ((take() | take() << 8) % 12000);
    const int editCount = take() % 16;
    std::vector<RomEdit> edits;
    for (int i = 0; i < editCount; ++i) {
        RomEdit edit;
        edit.level = take() % kLevelCount;
        edit.x = take() % kMapColumns;
        edit.y = take() % kMapRows;
        edit.kind = take() % kCellCodes;
        edits.push_back(edit);
    }
    const std::vector<uint8_t> rom(data + at, data + size);
    // The range starts inside the file or a little past its end.
    const int32_t levelStart = static_cast<int32_t>(start % (rom.size() + 64));
    const RomOffsets offsets = {levelStart, levelStart + range, 0, 0};

    const std::string problem = CheckRomSave(RomPath(), rom, offsets, edits);
    if (!problem.empty())
        FuzzFail(__FILE__, __LINE__, problem.c_str());
    unlink(RomPath().c_str());
    return 0;
}
