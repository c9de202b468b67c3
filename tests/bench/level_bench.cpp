// Level generation on the real library: normal dungeon levels at several
// depths and the town, each over a fixed set of 200 seeds, with the median
// and 99th percentile of a level and the restarts they needed.
//
// The benchmark target is built from tests/bench alone, so the library
// world it stands on is compiled in here.
#include "support/level_check.cpp"
#include "support/level_world.cpp"

#include "world/generate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kSeeds = 200;

double percentile(std::vector<double> v, double p)
{
	std::sort(v.begin(), v.end());
	const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
	return v[std::min(i, v.size() - 1)];
}

// Each iteration makes the levels of all 200 seeds and times each one.
void BM_GenerateLevel(benchmark::State &state)
{
	const int depth = static_cast<int>(state.range(0));
	// A world of its own: other benchmarks of this program start and end
	// the game's tables themselves.
	LevelWorld w;
	std::vector<double> times;
	long tries = 0, levels = 0, monsters = 0;
	for (auto _ : state) {
		for (u32b seed = 1; seed <= kSeeds; seed++) {
			state.PauseTiming();
			w.arrive(depth, seed * 2654435761u);
			state.ResumeTiming();
			const auto start = std::chrono::steady_clock::now();
			generate_cave();
			const auto stop = std::chrono::steady_clock::now();
			times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
			tries += gen_stats.tries;
			monsters += m_cnt;
			levels++;
		}
	}
	state.counters["median_us"] = percentile(times, 0.5);
	state.counters["p99_us"] = percentile(times, 0.99);
	state.counters["tries_per_level"] = static_cast<double>(tries) / static_cast<double>(levels);
	state.counters["monsters_per_level"] = static_cast<double>(monsters) / static_cast<double>(levels);
	state.SetItemsProcessed(levels);
}
BENCHMARK(BM_GenerateLevel)->Arg(0)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Arg(98)->Unit(benchmark::kMillisecond)->Iterations(3);

// The invariant routine that later runs after every game turn.
void BM_CheckLevel(benchmark::State &state)
{
	// A world of its own: other benchmarks of this program start and end
	// the game's tables themselves.
	LevelWorld w;
	w.arrive(static_cast<int>(state.range(0)), 17);
	generate_cave();
	for (auto _ : state) benchmark::DoNotOptimize(check_level());
}
BENCHMARK(BM_CheckLevel)->Arg(98)->Unit(benchmark::kMicrosecond);

}  // namespace
