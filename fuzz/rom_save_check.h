#ifndef PITMAZE_FUZZ_ROM_SAVE_CHECK_H
#define PITMAZE_FUZZ_ROM_SAVE_CHECK_H

// One round of the whole load-edit-save path on a ROM file, shared by the
// fuzz target fuzz_rom_save and the byte-safety property of the core
// tests: a ROM of the given bytes is written to a file, loaded at the given
// offsets, edited, counted and saved twice. It returns an empty text when
// everything held, or what went wrong:
//  - the count is the number of bits the save wrote, and neither counting
//    nor saving changes the levels;
//  - no byte of the file outside the written stream changes (a range past
//    the end of the file makes it longer, with zeros before the stream);
//  - the saved stream decodes to the edited levels;
//  - a second save gives identical bytes, and so does a save of the levels
//    loaded from the saved file.

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "level/level_codec.h"
#include "rom/rom_image.h"

struct RomEdit {
    int level, x, y, kind;
};

inline std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t chunk[4096];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(file);
    }
    return bytes;
}

inline bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

inline std::string CheckRomSave(const std::string& path, const std::vector<uint8_t>& rom,
                                const RomOffsets& offsets, const std::vector<RomEdit>& edits)
{
    if (!WriteWholeFile(path, rom))
        return "cannot write the ROM file";
    RomGraphics graphics;
    LevelSet levels = LevelSet();
    const LoadResult load = LoadRomImage(path, offsets, graphics, levels);
    if (load.status != LoadStatus::Loaded)
        return load.status == LoadStatus::NegativeOffset || load.status == LoadStatus::EmptyRange
            ? std::string()
            : "the load failed";
    for (const RomEdit& edit : edits) {
        int otherX = -1;
        int otherY = -1;
        levels.PlaceKind(edit.level, edit.x, edit.y, edit.kind, otherX, otherY);
    }
    const LevelSet edited = levels;

    const int32_t counted = CountStreamBits(levels);
    if (CountStreamBits(levels) != counted)
        return "two counts differ";
    const SaveResult save = SaveRomLevels(path, load.levelStart, load.levelByteCount, levels);
    if (std::memcmp(&levels, &edited, sizeof edited) != 0)
        return "counting or saving changed the levels";
    if (save.bits != counted)
        return "the save's bits are not the count";
    const std::vector<uint8_t> after = ReadWholeFile(path);
    if (save.status == SaveStatus::TooLarge) {
        if (counted <= LevelCapacityBits(load.levelByteCount))
            return "a stream that fits was refused";
        return after == rom ? std::string() : "a refused save changed the file";
    }
    if (save.status != SaveStatus::Saved)
        return "the save failed";

    const size_t start = static_cast<size_t>(load.levelStart);
    const size_t end = start + (static_cast<size_t>(counted) + 7) / 8;
    if (after.size() != std::max(rom.size(), end))
        return "the file has the wrong size";
    for (size_t i = 0; i < after.size(); ++i) {
        const bool inStream = i >= start && i < end;
        const uint8_t old = i < rom.size() ? rom[i] : 0;
        if (!inStream && after[i] != old)
            return "byte " + std::to_string(i) + " outside the stream changed";
    }
    LevelSet decoded = LevelSet();
    DecodeLevels(decoded, after.data() + start, static_cast<int32_t>(end - start));
    const LevelSet& expected = edited;
    for (int l = 0; l < kLevelCount; ++l) {
        for (int y = 0; y < kMapRows; ++y)
            for (int x = 0; x < kMapColumns; ++x)
                if (decoded.CellCodeAt(l, x, y) != expected.CellCodeAt(l, x, y))
                    return "the saved stream decodes to other levels";
    }

    if (SaveRomLevels(path, load.levelStart, load.levelByteCount, levels).status
            != SaveStatus::Saved
        || ReadWholeFile(path) != after)
        return "a second save gave other bytes";

    // What the save wrote is a fixed point: loaded and saved again, the
    // ROM keeps its bytes.
    LevelSet reloaded = LevelSet();
    if (LoadRomImage(path, offsets, graphics, reloaded).status != LoadStatus::Loaded)
        return "the saved ROM does not load";
    if (SaveRomLevels(path, load.levelStart, load.levelByteCount, reloaded).status
            != SaveStatus::Saved
        || ReadWholeFile(path) != after)
        return "a save of the loaded save gave other bytes";
    return std::string();
}

#endif
