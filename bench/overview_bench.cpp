// The overview of the 50 levels: drawing all 50 thumbnails again (what a
// load, a save or an undo of a reorder costs) against drawing the one
// level of the level view, in the same run; and the same with the toolkit
// painting the shown overview at once.

#include <benchmark/benchmark.h>

#include <wx/app.h>

#include "app/editor_app.h"
#include "bench/bench_document.h"
#include "bench/bench_registry.h"
#include "level/geometry.h"
#include "ui/level_canvas.h"
#include "ui/level_overview.h"
#include "ui/main_frame.h"

namespace {

void AllThumbnailsBench(benchmark::State& state, bool paint)
{
    LoadDemoDocument();
    MainFrame* frame = TheMainFrame();
    frame->ShowOverview(true);
    SettleEvents(100);
    LevelOverview* overview = frame->Overview();
    for (auto _ : state) {
        overview->RedrawAll();
        if (paint)
            overview->Update();
    }
    frame->ShowOverview(false);
    SettleEvents(50);
}

// The level view's redraw of one level, for comparison in the same run.
void OneLevelBench(benchmark::State& state)
{
    LoadDemoDocument();
    SettleEvents(100);
    LevelCanvas* canvas = TheMainFrame()->Canvas();
    int level = 0;
    for (auto _ : state) {
        canvas->SetLevel(level);
        level = (level + 1) % kLevelCount;
    }
    SettleEvents(50);
}

}  // namespace

void RegisterOverviewBenchmarks()
{
    benchmark::RegisterBenchmark("Overview/OneLevelView", OneLevelBench)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Overview/AllThumbnails", AllThumbnailsBench, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Overview/AllThumbnails+Update", AllThumbnailsBench, true)
        ->Unit(benchmark::kMicrosecond);
}
