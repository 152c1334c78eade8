// One application of an editing tool over a whole level, with the live bit
// count, the history step and the redraw of the level view, against the
// redraw of the level alone. All must stay well inside one 60 Hz frame
// (16.7 ms).
//   Tools/LevelRedraw      the level drawn again into the back store and
//                          painted at once (Update): what every tool pays
//   Tools/Paste            a whole level (28 x 14 cells, from another
//                          level's text) pasted over level 1
//   Tools/Fill             a fill of an area that covers the level
//   Tools/FilledRectangle  a filled rectangle over the whole level

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "app/editor_app.h"
#include "bench/bench_document.h"
#include "bench/bench_registry.h"
#include "level/geometry.h"
#include "level/placement.h"
#include "level/tool_cells.h"
#include "pack/cell_block.h"
#include "ui/level_canvas.h"
#include "ui/main_frame.h"

namespace {

void LevelRedrawBench(benchmark::State& state)
{
    LoadDemoDocument();
    SettleEvents(100);
    LevelCanvas* canvas = TheMainFrame()->Canvas();
    for (auto _ : state) {
        canvas->SetLevel(0);
        canvas->Update();
    }
    SettleEvents(20);
}

// Runs `apply` (one tool application on level 1) with the canvas's paint
// after it, each time changing the level; the history is cleared after.
// `prepare` runs first, on the freshly loaded document.
template <class Prepare, class Apply>
void ToolBench(benchmark::State& state, Prepare prepare, Apply apply)
{
    LoadDemoDocument();
    EditorApp& app = wxGetApp();
    prepare(app);
    SettleEvents(100);
    LevelCanvas* canvas = TheMainFrame()->Canvas();
    const size_t before = app.History().UndoCount();
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        apply(app, step);
        canvas->Update();
    }
    if (app.History().UndoCount() == before)
        state.SkipWithError("the tool did not change the level");
    app.StartHistory();  // nothing unsaved for the next benchmark
    SettleEvents(20);
}

void PasteBench(benchmark::State& state)
{
    LoadDemoDocument();
    // Two other levels' maps, as their clipboard text reads back.
    CellBlock blocks[2];
    for (int i = 0; i < 2; ++i)
        ParseCellBlock(FormatCellBlock(CopyCellBlock(wxGetApp().Levels(), 6 + i, 0, 0,
                                                     kMapColumns, kMapRows)),
                       blocks[i]);
    ToolBench(state, [](EditorApp&) {}, [&blocks](EditorApp& app, int step) {
        app.ApplyPlacements(0, PastePlacements(blocks[step], 0, 0), EditKind::Paste);
    });
}

void FillBench(benchmark::State& state)
{
    // Level 1 made one area of kind 1 (the sprites aside); the fill then
    // swaps it between kinds 1 and 2 from a cell no sprite stands on.
    CellPoint start{0, 0};
    const auto prepare = [&start](EditorApp& app) {
        app.ApplyPlacements(
            0, PlacementsOf(RectangleCells(0, 0, kMapColumns - 1, kMapRows - 1, true), 1),
            EditKind::FilledRectangle);
        while (app.Levels().CellCodeAt(0, start.x, start.y) != 1)
            ++start.x;
    };
    ToolBench(state, prepare, [&start](EditorApp& document, int step) {
        document.ApplyPlacements(
            0, PlacementsOf(FillRegion(document.Levels(), 0, start.x, start.y), 1 + step),
            EditKind::Fill);
    });
}

void FilledRectangleBench(benchmark::State& state)
{
    ToolBench(state, [](EditorApp&) {}, [](EditorApp& app, int step) {
        app.ApplyPlacements(
            0, PlacementsOf(RectangleCells(0, 0, kMapColumns - 1, kMapRows - 1, true), 3 + step),
            EditKind::FilledRectangle);
    });
}

}  // namespace

void RegisterToolBenchmarks()
{
    benchmark::RegisterBenchmark("Tools/LevelRedraw", LevelRedrawBench)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Tools/Paste", PasteBench)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Tools/Fill", FillBench)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Tools/FilledRectangle", FilledRectangleBench)
        ->Unit(benchmark::kMicrosecond);
}
