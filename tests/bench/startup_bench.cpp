// Start-up from the binary caches beside start-up from the text data files,
// on a temporary library: the game's own data files when the source tree
// has all of them, the small test fixtures otherwise.
//
// The benchmark target is built from tests/bench alone, so the temporary
// library helper is compiled in here.
#include "support/temp_lib.cpp"

#include "platform/term.h"
#include "world/init.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A library for the benchmark and the name of the data it holds.
struct BenchLib {
	TempLib lib;
	cptr data = "fixtures";

	BenchLib()
	{
		fs::path game = fs::path(VESKLAR_SOURCE_DIR) / "lib" / "edit";
		bool all = true;
		for (const std::string &f : kDataFiles) all = all && fs::exists(game / (f + ".txt"));
		if (!all) return;
		for (const std::string &f : kDataFiles) {
			fs::copy_file(game / (f + ".txt"), lib.path("edit/" + f + ".txt"),
			              fs::copy_options::overwrite_existing);
		}
		data = "game data";
	}
};

// A window with the terminal's default hooks, which draw nothing.
struct BenchTerm {
	term t{};
	BenchTerm()
	{
		term_init(&t, 80, 24, 256);
		Term_activate(&t);
	}
	~BenchTerm()
	{
		Term_activate(nullptr);
		term_nuke(&t);
	}
};

void remove_caches(const TempLib &lib)
{
	for (const std::string &f : kDataFiles) lib.remove("data/" + f + ".raw");
}

void BM_StartupFromCaches(benchmark::State &state)
{
	BenchLib b;
	BenchTerm t;
	b.lib.use();
	init_vesklar();  // writes the caches
	cleanup_vesklar();
	for (auto _ : state) {
		b.lib.use();
		init_vesklar();
		cleanup_vesklar();
	}
	state.SetLabel(b.data);
}
BENCHMARK(BM_StartupFromCaches)->Unit(benchmark::kMicrosecond);

void BM_StartupFromText(benchmark::State &state)
{
	BenchLib b;
	BenchTerm t;
	for (auto _ : state) {
		state.PauseTiming();
		remove_caches(b.lib);
		state.ResumeTiming();
		b.lib.use();
		init_vesklar();
		cleanup_vesklar();
	}
	state.SetLabel(b.data);
}
BENCHMARK(BM_StartupFromText)->Unit(benchmark::kMicrosecond);

}  // namespace
