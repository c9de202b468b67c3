// The level generator's ground: the real library in a temporary copy,
// loaded by the game's own start-up, with a plain terminal (no test
// framework inside, so the benchmarks can use it too).
#include "support/level_world.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/object.h"
#include "objects/store.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/init.h"
#include "world/paths.h"
#include "world/quest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Runs the real game start-up on a throwaway copy of the library and puts the surrounding global
// state back afterwards. The constructor copies the globals into this record before anything can
// change them, then makes the copy, sets up the terminal, loads the game and calls arrive() so
// that a usable character exists at once. arrive() needs the loaded tables and can be called
// repeatedly; it also marks the point from which messages() reads. The destructor unloads first
// and writes the saved values back last, so nothing done while unloading survives in them.
struct LevelWorld::Saved {
	std::string root;
	term t{};
	player_type player{};
	player_other other{};
	// The level as it was, grid by grid.
	byte info[DUNGEON_HGT][CAVE_INFO_WID]{};
	byte feat[DUNGEON_HGT][DUNGEON_WID]{};
	s16b o_idx[DUNGEON_HGT][DUNGEON_WID]{};
	s16b m_idx[DUNGEON_HGT][DUNGEON_WID]{};
	byte cost[DUNGEON_HGT][DUNGEON_WID]{};
	byte when[DUNGEON_HGT][DUNGEON_WID]{};
	s16b o_max = 1, o_cnt = 0, m_max = 1, m_cnt = 0, num_repro = 0;
	bool repair_born = false, repair_nice = false, msg_flag = false;
	int message_column = 0;
	bool rand_quick = false;
	u32b rand_value = 0;
	u16b rand_place = 0;
	u32b rand_state[RAND_DEG]{};
	s32b turn = 0, old_turn = 0;
	u32b seed_town = 0;
	bool character_dungeon = false, character_generated = false, good_item_flag = false;
	s16b rating = 0, monster_level = 0, object_level = 0;
	byte feeling = 0;
};

// p_ptr and op_ptr must already point at real records, as both are copied before the game is
// loaded.
LevelWorld::LevelWorld() : saved_(std::make_unique<Saved>())
{
	Saved &s = *saved_;
	s.player = *p_ptr;
	s.other = *op_ptr;
	// The byte counts come from the saved arrays, so their dimensions must stay equal to those of
	// the grids.
	std::memcpy(s.info, cave_info, sizeof(s.info));
	std::memcpy(s.feat, cave_feat, sizeof(s.feat));
	std::memcpy(s.o_idx, cave_o_idx, sizeof(s.o_idx));
	std::memcpy(s.m_idx, cave_m_idx, sizeof(s.m_idx));
	std::memcpy(s.cost, cave_cost, sizeof(s.cost));
	std::memcpy(s.when, cave_when, sizeof(s.when));
	s.o_max = o_max;
	s.o_cnt = o_cnt;
	s.m_max = m_max;
	s.m_cnt = m_cnt;
	s.num_repro = num_repro;
	s.repair_born = repair_mflag_born;
	s.repair_nice = repair_mflag_nice;
	s.msg_flag = msg_flag;
	s.message_column = message_column;
	s.rand_quick = Rand_quick;
	s.rand_value = Rand_value;
	s.rand_place = Rand_place;
	std::memcpy(s.rand_state, Rand_state, sizeof(s.rand_state));
	s.turn = turn;
	s.old_turn = old_turn;
	s.seed_town = seed_town;
	s.character_dungeon = character_dungeon;
	s.character_generated = character_generated;
	s.good_item_flag = good_item_flag;
	s.rating = rating;
	s.monster_level = monster_level;
	s.object_level = object_level;
	s.feeling = feeling;

	std::string tmpl = (fs::temp_directory_path() / "vesklar-levels-XXXXXX").string();
	// mkdtemp writes the chosen name over the X's in place, which is why it is handed the string's
	// own buffer.
	if (!mkdtemp(tmpl.data())) {
		std::fprintf(stderr, "level_world: cannot make a directory for the library copy\n");
		// Without the library nothing after this can work, and no test framework is present to
		// report to, so the process ends.
		std::abort();
	}
	s.root = tmpl;
	std::error_code ec;
	fs::copy(fs::path(VESKLAR_SOURCE_DIR) / "lib", s.root + "/lib", fs::copy_options::recursive, ec);
	if (ec) {
		std::fprintf(stderr, "level_world: cannot copy the library: %s\n", ec.message().c_str());
		std::abort();
	}

	term_init(&s.t, 80, 24, 256);
	Term_activate(&s.t);
	// The paths have to name the copy before init_vesklar() loads from them.
	init_file_paths((s.root + "/lib/").c_str());
	init_vesklar();
	arrive(1, 1);
}

// The lists are wiped while the game's tables are still loaded, and the terminal is deactivated
// before it is destroyed because it lives inside the record being freed.
LevelWorld::~LevelWorld()
{
	Saved &s = *saved_;
	wipe_o_list();
	wipe_m_list();
	cleanup_vesklar();
	Term_activate(nullptr);
	term_nuke(&s.t);
	std::error_code ec;
	// The error is dropped: a leftover directory is harmless, and a destructor must not throw.
	fs::remove_all(s.root, ec);

	// Comes after the wipes and the clean-up, so that whatever they did to the grids is
	// overwritten.
	std::memcpy(cave_info, s.info, sizeof(s.info));
	std::memcpy(cave_feat, s.feat, sizeof(s.feat));
	std::memcpy(cave_o_idx, s.o_idx, sizeof(s.o_idx));
	std::memcpy(cave_m_idx, s.m_idx, sizeof(s.m_idx));
	std::memcpy(cave_cost, s.cost, sizeof(s.cost));
	std::memcpy(cave_when, s.when, sizeof(s.when));
	for (store_type &st : store) st.store_open = 0;
	o_max = s.o_max;
	o_cnt = s.o_cnt;
	m_max = s.m_max;
	m_cnt = s.m_cnt;
	num_repro = s.num_repro;
	repair_mflag_born = s.repair_born;
	repair_mflag_nice = s.repair_nice;
	msg_flag = s.msg_flag;
	message_column = s.message_column;

	*p_ptr = s.player;
	*op_ptr = s.other;
	Rand_quick = s.rand_quick;
	Rand_value = s.rand_value;
	Rand_place = s.rand_place;
	std::memcpy(Rand_state, s.rand_state, sizeof(s.rand_state));
	turn = s.turn;
	old_turn = s.old_turn;
	seed_town = s.seed_town;
	character_dungeon = s.character_dungeon;
	character_generated = s.character_generated;
	good_item_flag = s.good_item_flag;
	rating = s.rating;
	monster_level = s.monster_level;
	object_level = s.object_level;
	feeling = s.feeling;
}

void LevelWorld::arrive(int depth, u32b seed)
{
	// The lists empty as between two levels of a game.
	character_dungeon = true;
	wipe_o_list();
	wipe_m_list();
	// Down again because the new level does not exist yet; checks that depend on this flag, such
	// as check_player, stay quiet meanwhile.
	character_dungeon = false;

	// As character creation leaves the races and artifacts.
	for (int r = 1; r < z_info->r_max; r++) {
		// Must go to 0 together with the emptied monster list, since check_monsters compares the
		// two.
		r_info[r].cur_num = 0;
		r_info[r].max_num = (r_info[r].flags1 & RF1_UNIQUE) ? 1 : 100;
	}
	// Overrides the value the loop just gave the last race, so it has to follow the loop.
	r_info[z_info->r_max - 1].max_num = 0;
	for (int a = 0; a < z_info->a_max; a++) a_info[a].cur_num = 0;
	for (quest &q : q_list) q = quest{};
	for (store_type &st : store) st.store_open = 0;

	*p_ptr = player_type{};
	p_ptr->depth = static_cast<s16b>(depth);
	p_ptr->max_depth = static_cast<s16b>(depth);
	p_ptr->location = 0;

	// Messages are logged, never waited on.
	character_generated = true;
	auto_more = true;
	msg_flag = false;
	// Messages already logged are left out of messages() from here on.
	first_message_ = message_num();

	turn = 1;
	old_turn = 0;
	seed_town = 0x5eed7041u;
	// The seeding starts from the generator's current place.
	Rand_quick = false;
	// Without this reset the sequence would depend on how many numbers were drawn before, not on
	// the seed alone.
	Rand_place = 0;
	Rand_state_init(seed);
}

std::vector<std::string> LevelWorld::messages() const
{
	std::vector<std::string> out;
	// Age 0 is the newest message, so counting down gives the oldest first. With the mark at 10
	// and 12 messages now, ages 1 and 0 are read; with no new ones the loop does not run.
	for (int age = message_num() - first_message_ - 1; age >= 0; --age)
		out.push_back(message_str(static_cast<s16b>(age)));
	return out;
}
