// A started game for the save-file tests, the benchmark and the fuzz
// target: the game's own data files in a temporary library, start-up run
// on a headless screen, and the save file named inside that library.
//
//   SaveWorld world;                 // started on a headless screen, no character
//   world.make_character(30, true);  // full pack, home and level
//   ASSERT_TRUE(save_player());
//   GameState saved = GameState::now();
//   world.reset();                   // back to the game as start-up left it
//   ASSERT_TRUE(load_player());
//   EXPECT_EQ(saved.difference(GameState::now()), "");
//
// Everything the game held before the world was made comes back when it
// dies (start-up's tables are freed again).
#pragma once

#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/store.h"
#include "platform/rand.h"
#include "player/player.h"
#include "support/headless_term.h"
#include "support/temp_lib.h"
#include "world/cave.h"
#include "world/quest.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// Every table a save file holds, and the game state around them.
struct GameState {
	bool tables = false;  // start-up's tables existed when captured
	player_type player{};
	player_other other{};
	std::array<object_type, INVEN_TOTAL> inven{};
	std::array<store_type, MAX_STORES> stores{};
	std::array<std::vector<object_type>, MAX_STORES> stock;
	std::vector<monster_lore> lore;
	std::vector<object_kind> kinds;
	std::vector<monster_race> races;
	std::vector<artifact_type> artifacts;
	std::array<quest, MAX_QUESTS> quests{};
	std::vector<byte> grid_info, grid_feat;
	std::vector<s16b> grid_o_idx, grid_m_idx;
	std::vector<object_type> objects;
	std::vector<monster_type> monsters;
	s16b obj_max = 0, obj_cnt = 0, mon_max = 0, mon_cnt = 0, repro = 0;
	s32b game_turn = 0, level_turn = 0;
	byte level_feeling = 0;
	u32b seeds[3] = {};
	bool rand_quick = false;
	u32b rand_value = 0;
	u16b rand_place = 0;
	std::array<u32b, RAND_DEG> rand_state{};
	u32b file_xtra = 0, file_when = 0;
	u16b file_lives = 0, file_saves = 0;
	bool dungeon = false, loaded = false, generated = false, saved = false;
	std::string save_path;
	const void *table_ptrs[4] = {};
	bool wizard = false, fiddle = false;
	bool shimmer[2] = {};
	byte file_version[4] = {};
	std::vector<std::pair<std::string, u16b>> messages;  // oldest first

	static GameState now();
	// Puts everything back; the message log and quarks only when they exist.
	void apply() const;
	// "" when every saved table agrees, else where they first differ.
	std::string difference(const GameState &other) const;
};

// The started game itself; a screen must be current before it is made.
class SaveGame {
public:
	SaveGame();
	~SaveGame();
	SaveGame(const SaveGame &) = delete;
	SaveGame &operator=(const SaveGame &) = delete;

	TempLib &lib() { return *lib_; }
	// The save file's path (the game's `savefile`).
	std::string save_path() const;
	std::vector<byte> save_bytes() const;
	void write_save(const std::vector<byte> &bytes) const;

	// The game as start-up left it: no character, an empty log.
	void reset();
	// A living character with every saved field set, at `depth`; `full`
	// fills the pack, the equipment, the home, every store and the level's
	// object and monster lists to their limits.
	void make_character(int depth, bool full);

	// Kinds the character's objects are made of: plain and wearable ones of
	// a positive cost.
	const std::vector<s16b> &plain_kinds() const { return plain_; }
	const std::vector<s16b> &wearable_kinds() const { return wearable_; }
	// A race that can stand on the level.
	s16b monster_race_idx() const { return race_; }

private:
	void start_as_the_program_does();
	void fill_player(int depth);
	void fill_knowledge();
	void fill_inventory(bool full);
	void fill_stores(bool full);
	void fill_level(int depth, bool full);
	object_type make_object(s16b k_idx, int number) const;

	GameState before_;
	std::unique_ptr<TempLib> lib_;
	GameState started_;
	std::vector<s16b> plain_, wearable_;
	s16b race_ = 0;
	s16b ego_ = 0;
	s16b artifact_ = 0;
};

// The screen of a SaveWorld, made before its game starts: every key the
// game waits for is answered with Escape.
struct SaveScreen {
	HeadlessTerm screen{80, 24};
	SaveScreen() { screen.on_script_end('\x1b', 1 << 30); }
};

class SaveWorld : private SaveScreen, public SaveGame {
public:
	HeadlessTerm &term() { return screen; }
};

// The values of a save file's bytes (the four header bytes as they are).
std::vector<byte> save_values(const std::vector<byte> &file);
// The stored bytes of these values, with the two sums at the end made
// again (the last eight values are replaced).
std::vector<byte> save_encode(std::vector<byte> values);
