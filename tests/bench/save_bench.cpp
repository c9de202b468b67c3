// Saving (with the file's sync and the rename) and loading a character at
// depth 30 with a full pack, a full home and a level whose object and
// monster lists are full, on the game's own data.
//
// The temporary library helper comes from startup_bench.cpp, which compiles
// it into this program; the started game is compiled in here.
#include "support/save_world.cpp"

#include "files/save.h"
#include "platform/term.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A window with the terminal's default hooks, which draw nothing.
struct QuietTerm {
	term t{};
	QuietTerm()
	{
		term_init(&t, 80, 24, 256);
		Term_activate(&t);
	}
	~QuietTerm()
	{
		Term_activate(nullptr);
		term_nuke(&t);
	}
};

struct FullGame {
	QuietTerm screen;
	SaveGame game;
	FullGame() { game.make_character(30, true); }
};

FullGame &full_game()
{
	static std::unique_ptr<FullGame> g = std::make_unique<FullGame>();
	return *g;
}

void BM_SaveFullGame(benchmark::State &state)
{
	FullGame &g = full_game();
	g.game.make_character(30, true);
	for (auto _ : state) {
		if (!save_player()) state.SkipWithError("the save failed");
	}
	state.counters["bytes"] = static_cast<double>(g.game.save_bytes().size());
}
BENCHMARK(BM_SaveFullGame)->Unit(benchmark::kMillisecond);

void BM_LoadFullGame(benchmark::State &state)
{
	FullGame &g = full_game();
	g.game.make_character(30, true);
	if (!save_player()) state.SkipWithError("the save failed");
	for (auto _ : state) {
		state.PauseTiming();
		g.game.reset();
		state.ResumeTiming();
		if (!load_player() || !character_dungeon) state.SkipWithError("the load failed");
	}
}
BENCHMARK(BM_LoadFullGame)->Unit(benchmark::kMillisecond);

} // namespace
