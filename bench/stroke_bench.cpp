// A stroke with the live bit count: each cell that a stroke changes is
// counted again (the whole stream, on a copy of the levels) and the status
// bar shows the result. The count must cost less than the drawing it
// follows, so that painting does not feel slower. Measured apart:
//   Stroke/Count      the count alone (CountStreamBits on the demo levels)
//   Stroke/Status     the status bar and title brought up to date
//   Stroke/Drawing    what a changed cell costs on screen without the count:
//                     the cell drawn into a back store, its rectangle
//                     invalidated and painted at once (Update)
//   Stroke/Cell+Update  the whole path of one cell of a stroke through the
//                     canvas: pointer motion, placement, count, status bar,
//                     drawing and the paint

#include <benchmark/benchmark.h>

#include <cstdint>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "app/editor_app.h"
#include "bench/bench_document.h"
#include "bench/bench_registry.h"
#include "level/geometry.h"
#include "level/level_codec.h"
#include "ui/level_canvas.h"
#include "ui/main_frame.h"

namespace {

// A row of level 1 with two neighbouring plain cells of different kinds
// and no sprite, so that painting each with the other's kind changes it.
struct PlainCells {
    int row = 0;
    int col = 0;
};

PlainCells FindPlainCells()
{
    const LevelSet& levels = wxGetApp().Levels();
    for (int row = 1; row < kMapRows; ++row) {
        for (int col = 1; col + 1 < kMapColumns; ++col) {
            const int a = levels.CellCodeAt(0, col, row);
            const int b = levels.CellCodeAt(0, col + 1, row);
            if (a < kGuardCode && b < kGuardCode && a != b)
                return PlainCells{row, col};
        }
    }
    return PlainCells{};
}

void CountBench(benchmark::State& state)
{
    LoadDemoDocument();
    const LevelSet& levels = wxGetApp().Levels();
    LevelStreamStats stats;
    for (auto _ : state)
        benchmark::DoNotOptimize(CountStreamBits(levels, &stats));
}

void StatusBench(benchmark::State& state)
{
    LoadDemoDocument();
    SettleEvents(100);
    MainFrame* frame = TheMainFrame();
    for (auto _ : state)
        frame->ShowDocumentState();
    SettleEvents(20);
}

// The drawing of one changed cell, as the canvas does it, without the
// model and the count: a cell picture into a back store of the same kind,
// the cell's rectangle invalidated on the canvas and painted at once.
void DrawingBench(benchmark::State& state)
{
    LoadDemoDocument();
    SettleEvents(100);
    const EditorApp& app = wxGetApp();
    LevelCanvas* canvas = TheMainFrame()->Canvas();
    wxBitmap back(kMapColumns * kSmallCellPixels, kMapRows * kSmallCellPixels, -1);
    wxMemoryDC dc(back);
    const PlainCells cells = FindPlainCells();
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        const int col = cells.col + step;
        app.Graphics().DrawCell(1 + step, dc, col, cells.row, false);
        canvas->RefreshRect(wxRect(col * kSmallCellPixels, cells.row * kSmallCellPixels,
                                   kSmallCellPixels, kSmallCellPixels),
                            false);
        canvas->Update();
    }
    SettleEvents(20);
}

// One cell of a real stroke: the pointer enters the other of two cells and
// paints it with the one of the pair's two kinds that it does not hold (so
// that every application changes the level and is counted), then the
// canvas paints. The kind is chosen outside the time measured.
void CellOfStrokeBench(benchmark::State& state)
{
    LoadDemoDocument();
    SettleEvents(100);
    EditorApp& app = wxGetApp();
    const PlainCells cells = FindPlainCells();
    const int kinds[2] = {app.Levels().CellCodeAt(0, cells.col, cells.row),
                          app.Levels().CellCodeAt(0, cells.col + 1, cells.row)};
    app.SelectKind(kinds[1]);
    SendToCanvas(wxEVT_LEFT_DOWN, cells.col, cells.row, true);
    LevelCanvas* canvas = TheMainFrame()->Canvas();
    int step = 0;
    int before = -1;
    int64_t unchanged = 0;
    auto cellNow = [&] { return app.Levels().CellCodeAt(0, cells.col + step, cells.row); };
    for (auto _ : state) {
        state.PauseTiming();
        if (cellNow() == before)
            ++unchanged;  // the previous application did nothing
        step ^= 1;
        before = cellNow();
        app.SelectKind(before == kinds[0] ? kinds[1] : kinds[0]);
        state.ResumeTiming();
        SendToCanvas(wxEVT_MOTION, cells.col + step, cells.row, true);
        canvas->Update();
    }
    if (cellNow() == before)
        ++unchanged;
    SendToCanvas(wxEVT_LEFT_UP, cells.col, cells.row, false);
    if (unchanged != 0)
        state.SkipWithError("a stroke's cell was left as it was");
    app.StartHistory();  // nothing unsaved for the next benchmark
    SettleEvents(20);
}

}  // namespace

void RegisterStrokeBenchmarks()
{
    benchmark::RegisterBenchmark("Stroke/Count", CountBench)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Stroke/Status", StatusBench)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Stroke/Drawing", DrawingBench)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Stroke/Cell+Update", CellOfStrokeBench)
        ->Unit(benchmark::kMicrosecond);
}
