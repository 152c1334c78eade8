// Building the cell pictures from the demo ROM's pattern and palette bytes,
// as every load does: decode, double, and the images, bitmaps and memory
// contexts of both scales (the previous set freed first).

#include <benchmark/benchmark.h>

#include "bench/bench_document.h"
#include "bench/bench_registry.h"
#include "gfx/tile_graphics.h"

namespace {

void TileGraphicsBuildBench(benchmark::State& state)
{
    DemoGraphics graphics;
    MakeDemoPictures(graphics);
    TileGraphics pictures;
    for (auto _ : state) {
        pictures.Build(graphics.pattern, graphics.palette);
        benchmark::DoNotOptimize(pictures.m_smallDC);
    }
}

}  // namespace

void RegisterTileGraphicsBenchmarks()
{
    benchmark::RegisterBenchmark("TileGraphics::Build", TileGraphicsBuildBench)
        ->Unit(benchmark::kMicrosecond);
}
