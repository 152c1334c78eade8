#ifndef PITMAZE_BENCH_BENCH_REGISTRY_H
#define PITMAZE_BENCH_BENCH_REGISTRY_H

// Each file of benchmarks registers its own from the benchmark program's
// main (no static registration objects).
void RegisterCodecBenchmarks();
void RegisterTileGraphicsBenchmarks();
void RegisterCanvasBenchmarks();
void RegisterStrokeBenchmarks();
void RegisterToolBenchmarks();
void RegisterSaveBenchmarks();
void RegisterOverviewBenchmarks();
void RegisterPlannerBenchmarks();

#endif
