// A save against the file write it ends with. A save counts the stream,
// encodes it into a buffer of the range's size and writes the bytes it
// occupies into the ROM file (SaveRomLevels); the bare write opens the same
// file, positions, writes the same bytes and closes it. Each iteration does
// one of each, one after the other, so that both meet the same load on the
// machine; the time shown is the save's, with the bare write's time and the
// ratio of the two as counters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <wx/file.h>
#include <wx/filename.h>

#include "bench/bench_registry.h"
#include "level/level_codec.h"
#include "demogen/demo_levels.h"
#include "demogen/demo_rom.h"
#include "rom/rom_image.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start, Clock::time_point stop)
{
    return std::chrono::duration<double>(stop - start).count();
}

void SaveVersusWriteBench(benchmark::State& state)
{
    const wxString path = wxFileName::CreateTempFileName("pitmaze-bench");
    if (path.empty() || WriteDemoRom(path).status != SaveStatus::Saved) {
        state.SkipWithError("cannot write the demo ROM to a temporary file");
        return;
    }
    const int32_t start = kDemoRomOffsets.levelStart;
    const int32_t byteCount = LevelRangeSize(kDemoRomOffsets);
    LevelSet levels;
    MakeDemoLevels(levels);
    std::vector<uint8_t> stream(static_cast<size_t>(byteCount), 0);
    LevelSet copy = levels;
    const int32_t bits = EncodeLevels(copy, stream.data(), byteCount);
    const size_t streamBytes = (static_cast<size_t>(bits) + 7) / 8;

    double saveTime = 0;
    double writeTime = 0;
    for (auto _ : state) {
        const Clock::time_point saveStart = Clock::now();
        const SaveResult result = SaveRomLevels(path, start, byteCount, levels);
        const Clock::time_point saveStop = Clock::now();
        benchmark::DoNotOptimize(result);

        const Clock::time_point writeStart = Clock::now();
        {
            wxFile file(path, wxFile::read_write);
            file.Seek(start);
            file.Write(stream.data(), streamBytes);
            file.Close();
        }
        const Clock::time_point writeStop = Clock::now();

        saveTime += Seconds(saveStart, saveStop);
        writeTime += Seconds(writeStart, writeStop);
        state.SetIterationTime(Seconds(saveStart, saveStop));
        if (result.status != SaveStatus::Saved) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    wxRemoveFile(path);
    state.counters["file_write"] = benchmark::Counter(writeTime, benchmark::Counter::kAvgIterations);
    state.counters["save_to_write"] = writeTime > 0 ? saveTime / writeTime : 0;
    state.counters["bits"] = bits;
}

}  // namespace

void RegisterSaveBenchmarks()
{
    benchmark::RegisterBenchmark("Save/SaveRomLevels", SaveVersusWriteBench)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}
