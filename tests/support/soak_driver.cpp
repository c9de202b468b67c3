// The soak driver: the keys, the chunks and the level loop around the real
// game turn.
#include "support/soak_driver.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/object.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "platform/movie.h"
#include "player/birth.h"
#include "player/exp.h"
#include "player/player.h"
#include "support/level_check.h"
#include "support/play_world.h"
#include "support/test_character.h"
#include "world/command.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/generate.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kChunkKeys = 250;
// The rest that opens each chunk, in player turns.
constexpr int kRestTurns = 30;
// A chunk that has not ended after this many game turns is stuck.
constexpr long kChunkTurnLimit = 300000;
// Escapes close whatever a chunk left open before it saves and quits.
const std::string kChunkEnd = std::string(8, '\x1b') + '\x18';

std::string pool()
{
	std::string keys;
	for (int i = 0; i < command_table_size; i++) keys += static_cast<char>(command_table[i].code);
	keys += "123456789";        // directions and walking
	keys += "0\\^";             // count prefix, keymap bypass, control prefix
	keys += "yn\r";             // answers
	keys += std::string(6, '\x1b');
	return keys;
}

}  // namespace

std::string soak_keys(u32b seed, int count)
{
	const std::string keys = pool();
	std::mt19937 rng(seed);
	std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
	std::uniform_int_distribution<int> digit(0, 9);
	std::string out;
	while (static_cast<int>(out.size()) < count) {
		const char k = keys[pick(rng)];
		out += k;
		// A count is a few digits, then a command.
		if (k == '0') {
			out += static_cast<char>('1' + digit(rng) % 9);
			out += static_cast<char>('0' + digit(rng));
		}
	}
	out.resize(static_cast<std::size_t>(count));
	return out;
}

std::string printable_keys(const std::string &keys)
{
	std::string out;
	char buf[8];
	for (unsigned char c : keys) {
		if (c == '\\' || c == '"') {
			out += '\\';
			out += static_cast<char>(c);
		} else if (c < 32 || c > 126) {
			std::snprintf(buf, sizeof(buf), "\\x%02x\"\"", c);
			out += buf;
		} else {
			out += static_cast<char>(c);
		}
	}
	return out;
}

namespace {

std::string describe(u32b seed, int depth, const std::string &keys, const std::string &what)
{
	return what + "\nreplay: seed " + std::to_string(seed) + ", depth " + std::to_string(depth) + ", keys \"" +
	       printable_keys(keys) + "\"";
}

// A new level after the old one was left, as the game makes one.
void next_level()
{
	wipe_o_list();
	wipe_m_list();
	generate_cave();
	dungeon_enter_level();
}

// The keys every chunk ends with, Escape and Control-X, as the game knew
// them at its start: the random keys may reach the macro and keymap
// editors and bind them, and a player who does that means it, but the
// soak must still be able to leave each prompt and save.
bool harness_key(byte k) { return k == '\x1b' || k == '\x18'; }

void free_the_harness_keys()
{
	for (int m = 0; m < KEYMAP_MODES; m++)
		for (byte k : {byte{'\x1b'}, byte{'\x18'}}) {
			string_free(keymap_act[m][k]);
			keymap_act[m][k] = nullptr;
		}
	std::vector<std::pair<std::string, std::string>> kept;
	bool bound = false;
	for (int i = 0; i < macro__num; i++) {
		if (!macro__pat[i] || !macro__act[i]) continue;
		if (harness_key(static_cast<byte>(macro__pat[i][0]))) bound = true;
		else kept.emplace_back(macro__pat[i], macro__act[i]);
	}
	if (!bound) return;
	macro_init();
	for (const auto &[pat, act] : kept) macro_add(pat.c_str(), act.c_str());
}

// Moves the character onto the first store entrance of the level, so the
// store command of the keys opens a store.
void step_onto_a_store()
{
	for (int y = 1; y < DUNGEON_HGT - 1; y++)
		for (int x = 1; x < DUNGEON_WID - 1; x++) {
			const byte f = cave_feat[y][x];
			if (f < FEAT_SHOP_FIRST || f > FEAT_SHOP_LAST || cave_m_idx[y][x]) continue;
			monster_swap(p_ptr->py, p_ptr->px, y, x);
			return;
		}
}

// Wakes the level's monsters when asked, and counts the awake casters.
void begin_level(SoakResult &r, const SoakOptions &options)
{
	const bool awake = options.wake_monsters;
	int casters = 0;
	for (int i = 1; i < m_max; i++) {
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		if (awake) m_ptr->csleep = 0;
		const monster_race *r_ptr = &r_info[m_ptr->r_idx];
		const bool caster = r_ptr->flags4 || r_ptr->flags5 || r_ptr->flags6 || r_ptr->flags7;
		if (caster && !m_ptr->csleep) casters++;
	}
	r.awake_casters = std::max(r.awake_casters, casters);
}

}  // namespace

SoakResult run_soak(PlayWorld &game, u32b seed, int depth, const std::string &keys, const SoakOptions &options)
{
	SoakResult r;
	game.arrive(depth, seed);
	if (options.pclass) make_test_character(options.pclass);
	if (options.outfit) {
		player_outfit();
		update_stuff();
	}
	if (options.location) {
		p_ptr->location = static_cast<s16b>(options.location);
		next_level();
	}
	if (options.at_store) step_onto_a_store();
	if (options.level > 1) {
		p_ptr->exp = p_ptr->max_exp = player_exp_for_level(options.level);
		check_experience();
		update_stuff();
		p_ptr->chp = p_ptr->mhp;
		p_ptr->csp = p_ptr->msp;
	}
	begin_level(r, options);
	{
		const std::vector<std::string> faults = check_level();
		if (!faults.empty()) {
			r.ok = false;
			r.failure = describe(seed, depth, keys, "the first level: " + faults.front());
			return r;
		}
	}

	for (std::size_t start = 0; start < keys.size() && r.ok && !r.died; start += kChunkKeys) {
		p_ptr->resting = kRestTurns;
		game.term().script_keys(keys.substr(start, kChunkKeys));
		// Then Escapes and save-and-quit, over and over, with the two keys
		// freed first of whatever the chunk's keys bound to them.
		game.term().on_script_end(kChunkEnd, 300, free_the_harness_keys);
		long chunk_turns = 0;
		while (TRUE) {
			const bool goes_on = process_game_turn();
			r.game_turns++;
			const std::vector<std::string> faults = check_level();
			if (!faults.empty()) {
				r.ok = false;
				r.failure = describe(seed, depth, keys,
				                     "after game turn " + std::to_string(turn) + " in the chunk from key " +
				                         std::to_string(start) + ": " + faults.front());
				break;
			}
			if (++chunk_turns > kChunkTurnLimit) {
				r.ok = false;
				r.failure = describe(seed, depth, keys, "the chunk from key " + std::to_string(start) + " never ended");
				break;
			}
			if (goes_on) continue;
			if (p_ptr->is_dead) {
				r.died = true;
				break;
			}
			if (!p_ptr->playing) {
				// Saved and quit: play on as after loading, with the rest of
				// the chunk when a key of its own quit.
				p_ptr->playing = TRUE;
				dungeon_enter_level();
				if (game.term().keys_left() > 0) continue;
				break;
			}
			next_level();
			begin_level(r, options);
			r.levels++;
		}
	}
	// A recording started by ']' ends with the soak.
	if (movie_mode) prepare_movie_hooks();
	inkey_next = nullptr;
	return r;
}
