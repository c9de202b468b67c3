// The main loop's speed on the real library: game turns per second while
// the player rests on an empty level (the loop's own overhead: energy,
// deferred work, the upkeep every tenth turn), and player turns per second
// walking back and forth and running through a generated level (the
// player's turns alone: the monsters stand still), and player turns per
// second while 200 awake monsters hunt the player (the monster turn's
// cost: each player turn carries about as many monster turns).
//
// The benchmark target is built from tests/bench alone; level_bench.cpp
// compiles the library world in, and the test character is compiled in
// here.
#include "support/test_character.cpp"

#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "objects/object.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/level_world.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/generate.h"
#include "world/info.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Each benchmark has a world of its own: the other benchmarks of the
// program load and free the library too.
void enter(LevelWorld &world, int depth, u32b seed, bool empty)
{
	world.arrive(depth, seed);
	make_test_character();
	p_ptr->depth = p_ptr->max_depth = static_cast<s16b>(depth);
	generate_cave();
	if (empty) {
		wipe_m_list();
		wipe_o_list();
	}
	dungeon_enter_level();
}

void BM_RestingGameTurns(benchmark::State &state)
{
	LevelWorld world;
	enter(world, 1, 7, true);
	long turns = 0;
	long rests = 0;
	const s32b first_turn = turn;
	for (auto _ : state) {
		if (!p_ptr->resting) {
			p_ptr->resting = 9999;
			rests++;
		}
		// New monsters wander in now and then: keep the level empty, and the
		// character fed, so nothing ever disturbs the rest.
		if (m_cnt) wipe_m_list();
		if (p_ptr->food < 3000) p_ptr->food = 5000;
		if (!process_game_turn()) {
			state.SkipWithError("the level was left while resting");
			break;
		}
		turns++;
	}
	state.SetItemsProcessed(turns);
	// Each game turn moves the clock; a tenth of them are the player's.
	state.counters["clock_moved"] = static_cast<double>(turn - first_turn);
	state.counters["rests_started"] = static_cast<double>(rests);
	state.counters["game_turns_per_s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RestingGameTurns);

// Moves the player to a floor grid with floor to its east, west, north and
// south, so that walking back and forth never meets a wall.
void stand_in_the_open()
{
	for (int y = 2; y < DUNGEON_HGT - 2; y++) {
		for (int x = 2; x < DUNGEON_WID - 2; x++) {
			bool open = true;
			for (int d = 0; d < 5 && open; d++) {
				const int yy = y + ddy_ddd[d];
				const int xx = x + ddx_ddd[d];
				open = cave_feat[yy][xx] == FEAT_FLOOR && !cave_m_idx[yy][xx] && !cave_o_idx[yy][xx];
			}
			if (!open) continue;
			monster_swap(p_ptr->py, p_ptr->px, y, x);
			return;
		}
	}
}

// The benchmark's keyboard: whenever the game waits for a key and none is
// queued it gets save-and-quit, so a command read that nobody typed ends
// the player's turn (with `leaving` set) instead of waiting for ever.  A
// poll finds nothing, so the abort check of a run never cancels it.
errr quit_when_waiting(int n, int v)
{
	if (n == TERM_XTRA_EVENT && v) Term_keypress(0x18);
	return 0;
}

// Clears the mark of a save-and-quit read by quit_when_waiting.
void play_on()
{
	p_ptr->leaving = FALSE;
	p_ptr->playing = TRUE;
}

// One player turn of a command typed as keys: TRUE when it took time.
bool command_turn(const char *keys)
{
	Term_flush();
	for (const char *k = keys; *k; k++) Term_keypress(static_cast<unsigned char>(*k));
	p_ptr->energy = 100;
	process_player();
	if (!p_ptr->leaving) return true;
	play_on();
	return false;
}

void BM_WalkingPlayerTurns(benchmark::State &state)
{
	LevelWorld world;
	enter(world, 5, 11, false);
	Term->xtra_hook = quit_when_waiting;
	stand_in_the_open();
	long turns = 0;
	bool east = true;
	for (auto _ : state) {
		if (!command_turn(east ? ";6" : ";4")) {
			state.SkipWithError("a step back and forth in the open took no time");
			break;
		}
		east = !east;
		turns++;
	}
	state.SetItemsProcessed(turns);
	state.counters["player_turns_per_s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkingPlayerTurns);

// Runs east, south, west and north in turn through the level; each
// iteration is one player turn that took time: a run's first step or one
// step more.  A run that cannot start, or that stops without a step, costs
// no turn; the next direction is tried.
void BM_RunningPlayerTurns(benchmark::State &state)
{
	LevelWorld world;
	enter(world, 5, 13, false);
	Term->xtra_hook = quit_when_waiting;
	stand_in_the_open();
	static const char *const runs[] = {".6", ".2", ".4", ".8"};
	long turns = 0;
	long runs_started = 0;
	int dir = 0;
	// Four directions in a row that give no step: the player is shut in.
	int idle = 0;
	for (auto _ : state) {
		bool moved = false;
		while (!moved && idle < 4) {
			if (p_ptr->running) {
				p_ptr->energy = 100;
				process_player();
				moved = !p_ptr->leaving;
				if (!moved) play_on();
			} else {
				moved = command_turn(runs[dir]);
				dir = (dir + 1) % 4;
				if (moved) runs_started++;
			}
			idle = moved ? 0 : idle + 1;
		}
		if (!moved) {
			state.SkipWithError("no direction gives a run a step");
			break;
		}
		turns++;
	}
	state.SetItemsProcessed(turns);
	state.counters["runs_started"] = static_cast<double>(runs_started);
	state.counters["player_turns_per_s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunningPlayerTurns);

// Races that keep the crowd as it was placed: no breeders, no summoners,
// and none that send the player off the level.
bool steady_race(int r_idx)
{
	const monster_race *r_ptr = &r_info[r_idx];
	if (r_ptr->flags2 & RF2_MULTIPLY) return false;
	if (r_ptr->flags6 & (0xFFFF8000U | RF6_TELE_LEVEL)) return false;
	return !(r_ptr->flags7 & RF7_S_FROG);
}

// Fills the level with `count` awake monsters of its depth, one to a
// floor grid (no groups, so the count is exact).
void crowd_the_level(int count)
{
	wipe_m_list();
	monster_level = p_ptr->depth;
	get_mon_num_hook = steady_race;
	get_mon_num_prep();
	for (int attempts = 0; m_cnt < count && attempts < 100000; attempts++) {
		const int y = Rand_div(DUNGEON_HGT);
		const int x = Rand_div(DUNGEON_WID);
		if (cave_feat[y][x] != FEAT_FLOOR || cave_m_idx[y][x]) continue;
		place_monster(y, x, false, false);
	}
	get_mon_num_hook = nullptr;
	get_mon_num_prep();
}

void BM_HuntedPlayerTurns(benchmark::State &state)
{
	LevelWorld world;
	enter(world, 10, 17, true);
	Term->xtra_hook = quit_when_waiting;
	crowd_the_level(200);
	if (m_cnt < 200) {
		state.SkipWithError("the level has no room for 200 monsters");
		return;
	}
	// Monsters that wander in later are sent away again, so the crowd stays
	// the one placed.
	std::vector<bool> crowd(static_cast<std::size_t>(z_info->m_max), false);
	for (int i = 1; i < m_max; i++) crowd[static_cast<std::size_t>(i)] = m_list[i].r_idx != 0;
	long turns = 0;
	long game_turns = 0;
	long sent_away = 0;
	for (auto _ : state) {
		if (m_cnt > 200) {
			state.PauseTiming();
			for (int i = 1; i < m_max; i++) {
				if (!m_list[i].r_idx || crowd[static_cast<std::size_t>(i)]) continue;
				delete_monster_idx(i);
				sent_away++;
			}
			state.ResumeTiming();
		}
		// The hunt is measured, not the player's survival.
		p_ptr->mhp = p_ptr->chp = 30000;
		Term_flush();
		Term_keypress(',');
		// The game turns up to and including the one in which the player
		// takes the held key.
		while (Term->key_head != Term->key_tail) {
			if (!process_game_turn() || p_ptr->leaving) break;
			game_turns++;
		}
		if (p_ptr->leaving || p_ptr->is_dead) {
			state.SkipWithError("the player left the level during the hunt");
			break;
		}
		turns++;
	}
	state.SetItemsProcessed(turns);
	state.counters["monsters_at_end"] = static_cast<double>(m_cnt);
	state.counters["sent_away"] = static_cast<double>(sent_away);
	// How many came close: the hunt reached the player.
	int close = 0;
	for (int i = 1; i < m_max; i++) close += m_list[i].r_idx && m_list[i].cdis <= 5;
	state.counters["within_5_at_end"] = close;
	state.counters["game_turns"] = static_cast<double>(game_turns);
	state.counters["player_turns_per_s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HuntedPlayerTurns);

}  // namespace
