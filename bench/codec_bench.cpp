// The level stream codec: a whole load's decode, a whole save's encode, and
// the count that a save and the bit-count command make before encoding.
// Each runs on two level sets, and with both codecs: the one the program
// runs ("Fast") and the plain bit-at-a-time one kept as its oracle
// ("Reference"), so that one run shows both side by side.
// - Demo: the demo ROM's 50 levels, realistic mazes (28,293 bits).
// - Dense: random rows of every form with guards and players on them,
//   trimmed to fill at least 99 % of the "Original" level range.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/bench_document.h"
#include "bench/bench_registry.h"
#include "level/level_codec.h"
#include "demogen/demo_levels.h"
#include "demogen/demo_rom.h"
#include "tests/reference/level_codec_reference.h"
#include "tests/support/random_levels.h"

namespace {

using DecodeFunction = void (*)(LevelSet&, const uint8_t*, int32_t);
using EncodeFunction = int32_t (*)(LevelSet&, uint8_t*, int32_t, LevelStreamStats*);

struct Codec {
    const char* name;
    DecodeFunction decode;
    EncodeFunction encode;
};

const Codec kCodecs[] = {
    {"Fast", [](LevelSet& levels, const uint8_t* data, int32_t length) { DecodeLevels(levels, data, length); },
     EncodeLevels},
    {"Reference", ReferenceDecodeLevels, ReferenceEncodeLevels},
};

// Random rows of every form (RandomLevels), then rows emptied from the
// last level backwards until the stream fits the range, then single cells
// added to empty rows while it still fits: a stream within a few bits of
// the capacity.
LevelSet MakeDenseLevels()
{
    const int32_t capacity = LevelRangeSize(kDemoRomOffsets) * 8;
    LevelSet levels;
    RandomLevels(20261216u).Fill(levels);
    int32_t bits = CountStreamBits(levels);
    for (int level = kLevelCount - 1; level >= 0 && bits > capacity; --level) {
        for (int row = kMapRows - 1; row >= 0 && bits > capacity; --row) {
            for (int x = 0; x < kMapColumns; ++x)
                levels.levels[level].Cell(x, row) = 0;
            bits = CountStreamBits(levels);
        }
    }
    for (int level = kLevelCount - 1; level >= 0; --level) {
        for (int row = kMapRows - 1; row >= 0; --row) {
            for (int x = 1; x < kMapColumns; x += 5) {
                if (levels.levels[level].Cell(x, row) != 0 || bits == capacity)
                    continue;
                const LevelSet before = levels;
                levels.levels[level].Cell(x, row) = 1;
                const int32_t more = CountStreamBits(levels);
                if (more > capacity)
                    levels = before;
                else
                    bits = more;
            }
        }
    }
    return levels;
}

struct BenchSet {
    const char* name;
    LevelSet levels;  // every encode gives the same bits
    std::vector<uint8_t> stream;
    int32_t bits;
};

BenchSet MakeSet(const char* name, const LevelSet& levels)
{
    BenchSet set;
    set.name = name;
    set.levels = levels;
    set.bits = CountStreamBits(set.levels);
    set.stream.assign(static_cast<size_t>(LevelRangeSize(kDemoRomOffsets)), 0);
    LevelSet copy = set.levels;
    EncodeLevels(copy, set.stream.data(), static_cast<int32_t>(set.stream.size()));
    return set;
}

const std::vector<BenchSet>& Sets()
{
    static const std::vector<BenchSet> sets = [] {
        LevelSet demo;
        MakeDemoLevels(demo);
        std::vector<BenchSet> made;
        made.push_back(MakeSet("Demo", demo));
        made.push_back(MakeSet("Dense", MakeDenseLevels()));
        return made;
    }();
    return sets;
}

// Time per stream bit (shown in seconds with an SI prefix, e.g. "2.5ns")
// and the stream's length.
void ReportPerBit(benchmark::State& state, int32_t bits)
{
    state.counters["time_per_bit"] = benchmark::Counter(
        bits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bits"] = bits;
}

void DecodeBench(benchmark::State& state, const Codec& codec, const BenchSet& set)
{
    const int32_t length = static_cast<int32_t>(set.stream.size());
    LevelSet levels;
    for (auto _ : state) {
        codec.decode(levels, set.stream.data(), length);
        benchmark::DoNotOptimize(levels);
        benchmark::ClobberMemory();
    }
    ReportPerBit(state, set.bits);
}

// A save's encode: into a buffer of the range's size.
void EncodeBench(benchmark::State& state, const Codec& codec, const BenchSet& set)
{
    LevelSet levels = set.levels;
    std::vector<uint8_t> buffer(set.stream.size(), 0);
    const int32_t length = static_cast<int32_t>(buffer.size());
    int32_t bits = 0;
    for (auto _ : state) {
        bits = codec.encode(levels, buffer.data(), length, nullptr);
        benchmark::DoNotOptimize(bits);
        benchmark::ClobberMemory();
    }
    ReportPerBit(state, bits);
    if (bits != set.bits)
        state.SkipWithError("the encode gave another length than the settled count");
}

// Counting mode: no buffer, only the length.
void CountBench(benchmark::State& state, const Codec& codec, const BenchSet& set)
{
    LevelSet levels = set.levels;
    int32_t bits = 0;
    for (auto _ : state) {
        bits = codec.encode(levels, nullptr, 0, nullptr);
        benchmark::DoNotOptimize(bits);
        benchmark::ClobberMemory();
    }
    ReportPerBit(state, bits);
}

void Register(const char* operation,
              void (*bench)(benchmark::State&, const Codec&, const BenchSet&))
{
    for (const BenchSet& set : Sets()) {
        for (const Codec& codec : kCodecs) {
            char name[96];
            std::snprintf(name, sizeof(name), "Codec/%s/%s/%s", operation, set.name, codec.name);
            benchmark::RegisterBenchmark(name, bench, codec, set)->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace

void RegisterCodecBenchmarks()
{
    const int32_t capacity = LevelRangeSize(kDemoRomOffsets) * 8;
    for (const BenchSet& set : Sets())
        std::printf("level set %s: %d of %d bits (%.2f %%)\n", set.name, set.bits, capacity,
                    100.0 * set.bits / capacity);
    Register("Decode", DecodeBench);
    Register("Encode", EncodeBench);
    Register("Count", CountBench);
}
