// The level stream codec on the demo ROM's 50 levels in the "Original"
// level range: a whole load's decode, a whole save's encode, and the count
// that the save and the bit-count command make before encoding.

#include <benchmark/benchmark.h>

#include "bench/bench_document.h"
#include "bench/bench_registry.h"
#include "level/level_codec.h"
#include "demogen/demo_levels.h"

namespace {

// Time per stream bit (shown in seconds with an SI prefix, e.g. "2.5ns")
// and the stream's length.
void ReportPerBit(benchmark::State& state, int32_t bits)
{
    state.counters["time_per_bit"] = benchmark::Counter(
        bits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bits"] = bits;
}

void DecodeLevelsBench(benchmark::State& state)
{
    const DemoStream stream = MakeDemoStream();
    const int32_t length = static_cast<int32_t>(stream.bytes.size());
    LevelSet levels;
    for (auto _ : state) {
        DecodeLevels(levels, stream.bytes.data(), length);
        benchmark::DoNotOptimize(levels);
        benchmark::ClobberMemory();
    }
    ReportPerBit(state, stream.bits);
}

void EncodeLevelsBench(benchmark::State& state)
{
    LevelSet levels;
    MakeDemoLevels(levels);
    DemoStream stream = MakeDemoStream();
    const int32_t length = static_cast<int32_t>(stream.bytes.size());
    int32_t bits = 0;
    for (auto _ : state) {
        bits = EncodeLevels(levels, stream.bytes.data(), length);
        benchmark::DoNotOptimize(bits);
        benchmark::ClobberMemory();
    }
    ReportPerBit(state, bits);
}

// Counting mode: no buffer, only the length.
void CountLevelBitsBench(benchmark::State& state)
{
    LevelSet levels;
    MakeDemoLevels(levels);
    int32_t bits = 0;
    for (auto _ : state) {
        bits = EncodeLevels(levels, nullptr, 0);
        benchmark::DoNotOptimize(bits);
        benchmark::ClobberMemory();
    }
    ReportPerBit(state, bits);
}

}  // namespace

void RegisterCodecBenchmarks()
{
    benchmark::RegisterBenchmark("DecodeLevels/Original", DecodeLevelsBench)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EncodeLevels/Original", EncodeLevelsBench)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EncodeLevels/CountOnly", CountLevelBitsBench)
        ->Unit(benchmark::kMicrosecond);
}
