// Any text is either refused with a line inside the text and a reason, or
// read into valid levels in distinct slots; a level read is written back by
// the formatter as a text that reads to the same level.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/level_invariants.h"
#include "pack/level_text.h"

namespace {

int LineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<TextLevel> levels;
    LevelTextError error;
    if (!ParseLevelText(text, levels, error)) {
        FUZZ_CHECK(levels.empty());
        FUZZ_CHECK(!error.reason.empty());
        FUZZ_CHECK(error.line >= 1 && error.line <= std::max(LineCount(text), 1));
        return 0;
    }

    FUZZ_CHECK(!levels.empty() && levels.size() <= size_t(kLevelCount));
    bool seen[kLevelCount] = {};
    LevelSet set;
    set.Clear();
    for (const TextLevel& level : levels) {
        FUZZ_CHECK(level.index >= 0 && level.index < kLevelCount);
        FUZZ_CHECK(!seen[level.index]);
        seen[level.index] = true;
        CheckLevelInvariants(level.level);
        for (int g = level.level.guardCount; g < kMaxGuards; ++g)
            FUZZ_CHECK(level.level.guardX[g] == 0 && level.level.guardY[g] == 0);
        set.levels[level.index] = level.level;
    }

    // Written back and read again: the same levels, byte for byte.
    std::string again;
    for (const TextLevel& level : levels)
        again += FormatLevelText(set, level.index) + "\n";
    std::vector<TextLevel> reread;
    FUZZ_CHECK(ParseLevelText(again, reread, error));
    FUZZ_CHECK(reread.size() == levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        FUZZ_CHECK(reread[i].index == levels[i].index);
        FUZZ_CHECK(std::memcmp(&reread[i].level, &levels[i].level, sizeof(LevelRecord)) == 0);
    }
    return 0;
}
