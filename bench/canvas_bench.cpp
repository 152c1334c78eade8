// The level view on the editor's real main window: rendering a whole level
// into the back store (a change of level) against one brush application
// (one or two cells). Each comes in two forms: the handler alone, which
// draws into the back store and invalidates, and the handler followed by
// Update(), which also has the toolkit paint the invalidated part of the
// window at once. The paint handler's own work, copying the update region
// from the back store, is measured apart on a memory context. A click
// (press and release, with the mouse capture) is measured apart from the
// drag's brush application.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/region.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "app/editor_app.h"
#include "bench/bench_document.h"
#include "bench/bench_registry.h"
#include "level/geometry.h"
#include "ui/level_canvas.h"
#include "ui/main_frame.h"

namespace {

LevelCanvas* Canvas()
{
    return TheMainFrame()->Canvas();
}

// Two neighbouring cells of level 1 that hold different kinds and neither
// a guard nor the player, so that painting each with the other's kind
// changes it and never moves a sprite.
struct CellPair {
    int row;
    int firstCol;
};

CellPair PlainCellPair()
{
    const LevelSet& levels = wxGetApp().Levels();
    for (int row = 1; row < kMapRows; ++row) {
        for (int col = 1; col + 1 < kMapColumns; ++col) {
            const int first = levels.CellCodeAt(0, col, row);
            const int second = levels.CellCodeAt(0, col + 1, row);
            if (first < kGuardCode && second < kGuardCode && first != second)
                return CellPair{row, col};
        }
    }
    return CellPair{0, 0};
}

// SetLevel on the 50 levels in turn.
void SetLevelBench(benchmark::State& state, bool paint)
{
    LoadDemoDocument();
    SettleEvents(100);
    LevelCanvas* canvas = Canvas();
    int level = 0;
    for (auto _ : state) {
        canvas->SetLevel(level);
        if (paint)
            canvas->Update();
        level = (level + 1) % kLevelCount;
    }
    SettleEvents(50);
}

// One brush application: during a stroke the pointer enters the other of
// two neighbouring cells (OnMotion -> ApplyBrush), the path of every cell
// after the first of a stroke. The cell entered is painted with the one
// of the pair's two kinds that it does not hold, so every application changes the level (placement,
// the live bit count, the status bar, the cell drawn and invalidated); the
// kind is chosen outside the time measured.
void BrushStrokeBench(benchmark::State& state, bool paint)
{
    LoadDemoDocument();
    SettleEvents(100);
    const CellPair cells = PlainCellPair();
    EditorApp& app = wxGetApp();
    const int kinds[2] = {app.Levels().CellCodeAt(0, cells.firstCol, cells.row),
                          app.Levels().CellCodeAt(0, cells.firstCol + 1, cells.row)};
    // The press paints the first cell with the second cell's kind.
    app.SelectKind(kinds[1]);
    SendToCanvas(wxEVT_LEFT_DOWN, cells.firstCol, cells.row, true);
    int step = 0;
    int before = -1;
    int64_t unchanged = 0;
    auto cellNow = [&] { return app.Levels().CellCodeAt(0, cells.firstCol + step, cells.row); };
    for (auto _ : state) {
        state.PauseTiming();
        if (cellNow() == before)
            ++unchanged;  // the previous application did nothing
        step ^= 1;
        before = cellNow();
        app.SelectKind(before == kinds[0] ? kinds[1] : kinds[0]);
        state.ResumeTiming();
        SendToCanvas(wxEVT_MOTION, cells.firstCol + step, cells.row, true);
        if (paint)
            Canvas()->Update();
    }
    if (cellNow() == before)
        ++unchanged;
    SendToCanvas(wxEVT_LEFT_UP, cells.firstCol, cells.row, false);
    if (unchanged != 0)
        state.SkipWithError("a brush application left its cell as it was");
    app.StartHistory();  // nothing unsaved for the next benchmark
    SettleEvents(50);
}

// Handles every event that is waiting, and those that the windowing system
// delivers a moment later (the pointer grab's crossing and grab events
// arrive after the request has reached the server).
void DrainEvents()
{
    for (int round = 0; round < 3; ++round) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->Yield(true);
    }
}

// A whole click: press (brush application and mouse capture) and release.
// The capture and its release make the windowing system send events to
// the window; left in the queue they pile up and each later click pays
// for more of them, so they are handled after every click, outside the
// time measured. The drag's brush application alone is Canvas/Brush.
void BrushClickBench(benchmark::State& state)
{
    LoadDemoDocument();
    SettleEvents(100);
    const CellPair cells = PlainCellPair();
    wxGetApp().SelectKind(1);
    double cpuSeconds = 0;
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        SendToCanvas(wxEVT_LEFT_DOWN, cells.firstCol, cells.row, true);
        SendToCanvas(wxEVT_LEFT_UP, cells.firstCol, cells.row, false);
        const auto stop = std::chrono::steady_clock::now();
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        DrainEvents();
    }
    // The time shown is the click's wall time, which includes waiting for
    // the display server to answer the grab; this is the program's own
    // processor time in the click.
    state.counters["click_cpu"] = benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
    wxGetApp().StartHistory();  // nothing unsaved for the next benchmark
    SettleEvents(50);
}

// What the paint handler does for an update region of the whole view or of
// one cell, drawn into a memory context instead of the window.
void PaintBench(benchmark::State& state, bool wholeLevel)
{
    LoadDemoDocument();
    SettleEvents(100);
    const wxRegion region = wholeLevel
        ? wxRegion(0, 0, kMapColumns * kSmallCellPixels, kMapRows * kSmallCellPixels)
        : wxRegion(5 * kSmallCellPixels, 5 * kSmallCellPixels, kSmallCellPixels, kSmallCellPixels);
    wxBitmap target(kMapColumns * kSmallCellPixels, kMapRows * kSmallCellPixels, -1);
    wxMemoryDC dc(target);
    LevelCanvas* canvas = Canvas();
    for (auto _ : state)
        canvas->Draw(dc, region);
}

// The toolkit's part of a synchronous repaint: one cell's rectangle
// invalidated and painted at once, with no drawing into the back store.
void InvalidateCellAndUpdateBench(benchmark::State& state)
{
    LoadDemoDocument();
    SettleEvents(100);
    LevelCanvas* canvas = Canvas();
    const wxRect cell(5 * kSmallCellPixels, 5 * kSmallCellPixels, kSmallCellPixels,
                      kSmallCellPixels);
    for (auto _ : state) {
        canvas->RefreshRect(cell, false);
        canvas->Update();
    }
}

}  // namespace

void RegisterCanvasBenchmarks()
{
    benchmark::RegisterBenchmark("Canvas/SetLevel", SetLevelBench, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Canvas/Brush", BrushStrokeBench, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Canvas/BrushClick", BrushClickBench)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Canvas/PaintLevel", PaintBench, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Canvas/PaintCell", PaintBench, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Canvas/SetLevel+Update", SetLevelBench, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Canvas/Brush+Update", BrushStrokeBench, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Canvas/InvalidateCell+Update", InvalidateCellAndUpdateBench)
        ->Unit(benchmark::kMicrosecond);
}
