// The save-file reader under fuzzing.  Each input is read into a game as
// start-up left it; a file the reader accepts must leave every list,
// chain, count and index the rest of the game relies on sound, and saving
// that game and reading the save back must give the same file again.  A
// broken promise aborts, so the fuzzer keeps the input.  Afterwards the
// game is as start-up left it again.
#include "fuzz/save.h"

#include "files/save_read.h"
#include "files/save_write.h"
#include "fuzz/fuzz_support.h"
#include "monsters/monster.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "player/player.h"
#include "support/save_world.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"
#include "world/location.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Does not return, so code after a failed check can rely on what was checked, such as an index
// being in range. The text passed completes the printed sentence.
[[noreturn]] void broken(const char *what)
{
	std::fprintf(stderr, "fuzz_save: an accepted file left %s\n", what);
	std::abort();
}

bool on_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

// Follows next_o_idx until 0, which ends a chain; an empty chain passes at once.
void check_chain(s16b first)
{
	int steps = 0;
	for (s16b i = first; i; i = o_list[i].next_o_idx) {
		// The range tests come first because o_list[i] may only be read once i is known to lie
		// below o_max.
		if (i < 0 || i >= o_max || !o_list[i].k_idx) broken("a chain through an empty or missing object");
		// A chain without repeats visits at most o_max - 1 objects, since index 0 is the end mark.
		// With o_max 5 a sound chain takes up to 4 steps, and a loop is caught on the 6th.
		if (++steps > o_max) broken("a looping object chain");
	}
}

void check_objects()
{
	for (int i = 1; i < o_max; i++) {
		const object_type &o = o_list[i];
		if (!o.k_idx) continue;
		if (o.k_idx < 0 || o.k_idx >= z_info->k_max) broken("an object of no kind");
		// A held object needs a live monster as its holder and its own coordinates are not looked
		// at; without a holder it must lie on the level.
		if (o.held_m_idx) {
			if (o.held_m_idx < 0 || o.held_m_idx >= m_max || !m_list[o.held_m_idx].r_idx)
				broken("an object held by no monster");
		} else if (!on_level(o.iy, o.ix)) {
			broken("a floor object off the level");
		}
	}
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) check_chain(cave_o_idx[y][x]);
	// Empty monster slots are walked too, so a stale hold_o_idx in one must still lead to real
	// objects.
	for (int i = 1; i < m_max; i++) check_chain(m_list[i].hold_o_idx);
}

void check_monsters()
{
	for (int i = 1; i < m_max; i++) {
		const monster_type &m = m_list[i];
		if (!m.r_idx) continue;
		if (m.r_idx >= z_info->r_max || !on_level(m.fy, m.fx)) broken("a monster of no race or off the level");
		// The position was tested just above, so it can index the grid. As a grid holds one index,
		// this also catches two monsters claiming the same place: if 3 and 7 share a grid, at
		// least one of them fails.
		if (cave_m_idx[m.fy][m.fx] != i) broken("a monster its grid does not hold");
		if (m.mspeed >= MAX_SPEED || m.maxhp < 1) broken("a monster of impossible speed or health");
	}
	// The player's own grid is marked with -1 instead of a monster index.
	if (!on_level(p_ptr->py, p_ptr->px) || cave_m_idx[p_ptr->py][p_ptr->px] != -1)
		broken("the player off his grid");
}

void check_player()
{
	const player_type *p = p_ptr;
	if (p->prace >= z_info->p_max || p->pclass >= z_info->c_max || p->psex > 1) broken("an unknown race or class");
	if (p->lev < 1 || p->lev > PY_MAX_LEVEL || p->max_lev > PY_MAX_LEVEL) broken("a level out of range");
	if (p->hitdie < 1 || p->pgroove >= MAX_GROOVES || p->location < 0 || p->location >= MAX_LOCATIONS)
		broken("an index out of range");
	if (p->max_powers < 0 || p->max_powers > PY_MAX_POWERS) broken("a power count out of range");
	for (s16b s : p->stat_cur)
		if (s < 3) broken("a stat below 3");
	if (op_ptr->delay_factor > 9 || op_ptr->hitpoint_warn > 9) broken("an option byte out of range");

	int pack = 0;
	int equip = 0;
	s32b weight = 0;
	// The counts and weight are worked out afresh from the slots, then compared with the stored
	// totals. Slots below INVEN_WIELD count as pack, the rest as equipment; a stack counts once
	// but weighs by its number, so 5 objects of weight 10 add 50.
	for (int i = 0; i < INVEN_TOTAL; i++) {
		const object_type &o = inventory[i];
		if (!o.k_idx) continue;
		if (o.k_idx < 0 || o.k_idx >= z_info->k_max) broken("a pack object of no kind");
		(i < INVEN_WIELD ? pack : equip)++;
		weight += o.weight * o.number;
	}
	if (pack != p->inven_cnt || equip != p->equip_cnt || weight != p->total_weight)
		broken("pack counts that disagree with the pack");
}

std::vector<byte> saved_again()
{
	if (!wr_savefile_new()) broken("a game that cannot be saved");
	return sf_output();
}

// The file minus its time, its save counter and its sums.
std::vector<byte> comparable(const std::vector<byte> &file)
{
	std::vector<byte> v = save_values(file);
	for (std::size_t i = 8; i < 16 && i < v.size(); i++) v[i] = 0;
	// Of a 40-byte file, bytes 8 to 15 are zeroed and the last 8 dropped, leaving 32 to compare.
	if (v.size() >= 8) v.resize(v.size() - 8);
	return v;
}

void read_one(SaveWorld &world, const std::vector<byte> &file)
{
	world.reset();
	if (rd_savefile_bytes(file.data(), file.size()) == 0) {
		check_player();
		if (character_dungeon) {
			check_objects();
			check_monsters();
		}
		const std::vector<byte> first = saved_again();
		// Without this reset, a value missing from the save could survive from the first load and
		// hide the loss.
		world.reset();
		if (rd_savefile_bytes(first.data(), first.size()) != 0) broken("a game whose save is refused");
		if (comparable(saved_again()) != comparable(first)) broken("a game that saves differently once loaded");
	}
	// Also reached when the file was refused, as the reader may have filled part of the game by
	// then.
	world.reset();
}

} // namespace

int fuzz_save(const std::uint8_t *data, std::size_t size)
{
	std::vector<byte> file(data, data + size);
	if (!file.empty() && file[0] == FUZZ_SAVE_VALUES) {
		file.erase(file.begin());
		if (file.size() < 4) return 0;
		// Makes room for the sums at the end: 'V' and 20 bytes become 20 values and 8 zero bytes.
		file.resize(file.size() + 8);
		file = save_encode(file);
	}

	static std::unique_ptr<SaveWorld> kept;
	if (fuzz_persistent()) {
		if (!kept) kept = std::make_unique<SaveWorld>();
		read_one(*kept, file);
	} else {
		SaveWorld world;
		read_one(world, file);
	}
	return 0;
}
