// The planner: the suggestions for the whole pack and for one level (what
// the budget view and `pitmaze-tool plan` compute), and the plan that
// makes an over-budget pack fit (Apply Until It Fits, `plan` without
// --need). Goals: the pack under 200 ms, one level under a 60 Hz frame
// (16.7 ms).
// - Demo: the demo ROM's 50 levels, which fit.
// - Over1..Over3: the demo levels with levels replaced by heavier random
//   ones (every row form, guards anywhere) until the pack is at least
//   1669 bits over budget.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_registry.h"
#include "demogen/demo_levels.h"
#include "demogen/demo_rom.h"
#include "level/level_codec.h"
#include "level/level_planner.h"
#include "tests/support/random_levels.h"

namespace {

struct PlannerSet {
    const char* name;
    LevelSet levels;
    int32_t over;  // bits over the capacity, 0 when the pack fits
};

int32_t Capacity()
{
    return LevelRangeSize(kDemoRomOffsets) * 8;
}

// How far over budget the packs are made: as far as a pack of 45717 bits
// in the "Original" range, which a pack maker met.
constexpr int32_t kOverBits = 45717 - 44048;

// The demo levels with levels replaced, in a random order, by heavier ones
// of random sets until the stream is at least kOverBits over the capacity.
LevelSet OverBudgetLevels(uint32_t seed)
{
    LevelSet levels;
    MakeDemoLevels(levels);
    std::vector<int> order(kLevelCount);
    for (int i = 0; i < kLevelCount; ++i)
        order[size_t(i)] = i;
    std::mt19937 shuffle(seed);
    for (uint32_t round = 0; round < 10; ++round) {
        LevelSet random;
        RandomLevels(seed * 1000 + round).Fill(random);
        std::shuffle(order.begin(), order.end(), shuffle);
        for (int level : order) {
            if (CountStreamBits(levels) >= Capacity() + kOverBits)
                return levels;
            if (CountLevelBits(random.levels[level]) > CountLevelBits(levels.levels[level]))
                levels.levels[level] = random.levels[level];
        }
    }
    return levels;
}

const std::vector<PlannerSet>& Sets()
{
    static const std::vector<PlannerSet> sets = [] {
        std::vector<PlannerSet> made;
        LevelSet demo;
        MakeDemoLevels(demo);
        made.push_back({"Demo", demo, 0});
        const char* names[] = {"Over1", "Over2", "Over3"};
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const LevelSet levels = OverBudgetLevels(seed);
            made.push_back({names[seed - 1], levels, CountStreamBits(levels) - Capacity()});
        }
        return made;
    }();
    return sets;
}

// The level of the set with the most bits: the one whose planning takes
// longest.
int HeaviestLevel(const LevelSet& levels)
{
    int heaviest = 0;
    int32_t most = -1;
    for (int level = 0; level < kLevelCount; ++level) {
        const int32_t bits = CountLevelBits(levels.levels[level]);
        if (bits > most) {
            most = bits;
            heaviest = level;
        }
    }
    return heaviest;
}

void PackBench(benchmark::State& state, const PlannerSet& set)
{
    size_t count = 0;
    for (auto _ : state) {
        const std::vector<Suggestion> suggestions = PlanSuggestions(set.levels);
        count = suggestions.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["suggestions"] = double(count);
}

void LevelBench(benchmark::State& state, const PlannerSet& set)
{
    const int level = HeaviestLevel(set.levels);
    size_t count = 0;
    for (auto _ : state) {
        const std::vector<Suggestion> suggestions = PlanSuggestions(set.levels, level);
        count = suggestions.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["level"] = level + 1;
    state.counters["suggestions"] = double(count);
}

int CellsOf(const Plan& plan)
{
    int cells = 0;
    for (const Suggestion& step : plan.steps)
        cells += int(step.changes.size());
    return cells;
}

void UntilFitsBench(benchmark::State& state, const PlannerSet& set)
{
    Plan plan;
    for (auto _ : state) {
        plan = PlanUntil(set.levels, set.over);
        benchmark::DoNotOptimize(plan.saved);
    }
    state.counters["over"] = set.over;
    state.counters["saved"] = plan.saved;
    state.counters["cells"] = CellsOf(plan);
    state.counters["steps"] = double(plan.steps.size());
    if (plan.saved < set.over)
        state.SkipWithError("the plan did not make the pack fit");
}

}  // namespace

void RegisterPlannerBenchmarks()
{
    // How much of each over-budget pack the planner recovers: the plan
    // that makes it fit, and every saving there is.
    for (const PlannerSet& set : Sets()) {
        if (set.over <= 0)
            continue;
        const Plan fit = PlanUntil(set.levels, set.over);
        const Plan all = PlanUntil(set.levels, kMaxStreamBits);
        std::printf("planner %s: %d bits over %d; fits after %d bits saved with %d cells in %zu "
                    "steps; at most %d bits with %d cells\n",
                    set.name, set.over, Capacity(), fit.saved, CellsOf(fit), fit.steps.size(),
                    all.saved, CellsOf(all));
    }
    for (const PlannerSet& set : Sets()) {
        char name[64];
        std::snprintf(name, sizeof name, "Planner/Pack/%s", set.name);
        benchmark::RegisterBenchmark(name, PackBench, set)->Unit(benchmark::kMillisecond);
        std::snprintf(name, sizeof name, "Planner/Level/%s", set.name);
        benchmark::RegisterBenchmark(name, LevelBench, set)->Unit(benchmark::kMillisecond);
        if (set.over > 0) {
            std::snprintf(name, sizeof name, "Planner/UntilFits/%s", set.name);
            benchmark::RegisterBenchmark(name, UntilFitsBench, set)->Unit(benchmark::kMillisecond);
        }
    }
}
