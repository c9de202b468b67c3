// The race draw and the placement of new monsters.
//
// Every new monster comes through place_monster_one, which holds every rule
// that refuses a race or a grid; groups, escorts, summons and breeding only
// choose the grids and races they hand to it.
#include "monsters/place.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/summon.h"
#include "objects/alloc.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/location.h"

#include <algorithm>

namespace {

// Chance (1 in this) of each of the two level boosts of a random draw.
constexpr int NASTY_MON = 50;

// Sizes the two coordinate arrays in place_monster_group and counts the leader, who takes slot 0.
constexpr int GROUP_MAX = 32;

// The leader race for the escort filter and the kind for the summon filter.
int place_monster_idx = 0;
// The draw hook receives only a race index, so the wanted kind reaches summon_specific_okay
// through this variable. summon_specific sets it just before the filtered draw and puts it back to
// 0 right after.
int summon_specific_type = 0;

bool on_level(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID;
}

// No wall and nobody standing there (grids off the level count as walls).
bool cave_empty_bold(int y, int x)
{
	// The bounds test comes first because && stops there. Callers may therefore pass neighbours of
	// an edge grid without indexing outside the cave arrays.
	return on_level(y, x) && !(cave_info[y][x] & CAVE_WALL) && cave_m_idx[y][x] == 0;
}

// The places of the races bound to one location.  The random draw also
// keeps the wild guard at home; placement by hand may put it anywhere.
bool location_okay(int r_idx, bool in_draw)
{
	const int loc = p_ptr->location;
	// The late bosses share one rule, so the whole range is settled before the switch looks at
	// single races.
	if (r_idx >= MON_LATE_BOSS_FIRST && r_idx <= MON_LATE_BOSS_LAST) return loc > 27;
	switch (r_idx) {
	case MON_QUEST_DROP_A: return loc == 1;
	case MON_WILD_GUARD: return !in_draw || loc == 1;
	case MON_LOCATION13_BOSS: return loc == 13;
	case MON_RETAINERS: return loc == 3;
	case MON_ITEM_SEEKER: return loc == LOC_TOWN;
	case MON_GREETER: return loc == 26;
	case MON_TOWN_MENACE: return loc == LOC_TOWN || p_ptr->depth == 0;
	default: return true;
	}
}

// One pick from the rows prepared by the current draw.
int pick_row(long total)
{
	// Walks the weights until the random value falls inside one. With weights 10, 0, 30 and a
	// value of 15, row 0 leaves 5, row 1 cannot match, and row 2 is returned. Rows deeper than the
	// current draw may still hold old prob3 values, but total leaves them out, so the walk stops
	// before reaching them. The total must therefore match the weights just written.
	long value = Rand_div(static_cast<s32b>(total));
	int i = 0;
	for (; i < alloc_race_size; i++) {
		if (value < alloc_race_table[i].prob3) break;
		value -= alloc_race_table[i].prob3;
	}
	return i;
}

// Escort filter: the candidate shares the leader's glyph, is no deeper than the leader, is not
// unique and is a different race. It reads place_monster_idx, which must be set before the table
// is prepared.
bool place_monster_okay(int r_idx)
{
	const monster_race *leader = &r_info[place_monster_idx];
	const monster_race *r_ptr = &r_info[r_idx];
	if (r_ptr->d_char != leader->d_char) return false;
	if (r_ptr->level > leader->level) return false;
	if (r_ptr->flags1 & RF1_UNIQUE) return false;
	if (r_idx == place_monster_idx) return false;
	return true;
}

// get_mon_num_prep calls this once for each row of the table, so it judges races before the draw
// and not the race finally drawn.
bool summon_specific_okay(int r_idx)
{
	const monster_race *r_ptr = &r_info[r_idx];
	const char c = r_ptr->d_char;
	const bool unique = (r_ptr->flags1 & RF1_UNIQUE) != 0;

	switch (summon_specific_type) {
	case SUMMON_ANY: return true;
	case SUMMON_GOON: return c == 'a' && !unique;
	case SUMMON_SPIDER: return c == 'S' && !unique;
	case SUMMON_HOUND: return (c == 'C' || c == 'Z') && !unique;
	case SUMMON_HYDRA: return c == 'M' && !unique;
	case SUMMON_ANGEL: return c == 'A' && !unique;
	case SUMMON_DEMON: return (r_ptr->flags3 & RF3_DEMON) && !unique;
	case SUMMON_UNDEAD: return (r_ptr->flags3 & RF3_UNDEAD) && !unique;
	case SUMMON_DRAGON: return (r_ptr->flags3 & RF3_DRAGON) && !unique;
	case SUMMON_HI_DEMON: return c == 'U';
	case SUMMON_HI_UNDEAD: return c == 'L' || c == 'V' || c == 'W';
	case SUMMON_HI_DRAGON: return c == 'D';
	case SUMMON_WRAITH: return c == 'W' && unique;
	case SUMMON_UNIQUE: {
		// Rolled anew for each race: values 0 to 32, or 33 in 100, let a unique marked
		// RF2_NO_SUMMON into this one draw.
		const bool any = Rand_div(100) <= 32;
		return unique && (any || !(r_ptr->flags2 & RF2_NO_SUMMON));
	}
	// summon_kin_type has to hold the wanted glyph before summon_specific is called; nothing here
	// sets it.
	case SUMMON_KIN: return c == summon_kin_type && !unique;
	case SUMMON_FROG: return c == 'R' && (r_ptr->flags3 & RF3_FROG);
	default: return false;
	}
}

// A draw under a filter, which is cleared again afterwards.
s16b get_mon_num_filtered(bool (*hook)(int), int level)
{
	// prob2 stays in the table between draws, so clearing the hook is not enough: without the
	// second prep, later plain draws would still be filtered. The hook goes to null and not to its
	// earlier value, so a filter set by a caller does not survive this call.
	get_mon_num_hook = hook;
	get_mon_num_prep();
	const s16b r_idx = get_mon_num(level);
	get_mon_num_hook = nullptr;
	get_mon_num_prep();
	return r_idx;
}

// Keeps long results inside a signed 16-bit field. A sleep value of 3000 can roll up to 36000,
// which is stored as 32767 instead of wrapping to a negative number.
s16b clamp_s16b(long v)
{
	return static_cast<s16b>(std::clamp<long>(v, 0, 32767));
}

}  // namespace

errr get_mon_num_prep()
{
	// prob1 is the fixed weight and prob2 the weight after the hook. Draws read prob2 alone, so a
	// changed hook has no effect until this has run.
	for (int i = 0; i < alloc_race_size; i++) {
		alloc_entry &e = alloc_race_table[i];
		e.prob2 = (!get_mon_num_hook || get_mon_num_hook(e.index)) ? e.prob1 : 0;
	}
	return 0;
}

// Turns prob2 into prob3 on every call, because unique counts, depth and location can change
// between draws without a new prep.
s16b get_mon_num(int level)
{
	if (level > 0) {
		// The two boosts are rolled separately and the second builds on the first: level 8 gains 4
		// to become 12, then 5 to become 17. From level 12 up each boost is 5.
		if (Rand_div(NASTY_MON) == 0) level += std::min(level / 4 + 2, 5);
		if (Rand_div(NASTY_MON) == 0) level += std::min(level / 4 + 2, 5);
	}

	if (alloc_race_size <= 0 || level < alloc_race_table[0].level) return 0;

	long total = 0;
	for (int i = 0; i < alloc_race_size; i++) {
		alloc_entry &e = alloc_race_table[i];
		// Stopping here relies on the table being sorted by level, as does the test of row 0
		// above.
		if (e.level > level) break;
		// Zeroed before the tests below, so a race skipped by any of them keeps no weight from an
		// earlier draw.
		e.prob3 = 0;

		// Town races never appear below the town.
		if (level > 0 && e.level == 0) continue;

		const monster_race *r_ptr = &r_info[e.index];
		if ((r_ptr->flags1 & RF1_UNIQUE) && r_ptr->cur_num >= r_ptr->max_num) continue;
		// Compares with the player's real depth, so a level boost cannot bring in a race that is
		// forced to its own depth.
		if ((r_ptr->flags1 & RF1_FORCE_DEPTH) && r_ptr->level > p_ptr->depth) continue;
		if ((r_ptr->flags8 & RF8_DUEL_MONSTER) && p_ptr->location != LOC_DUEL_ARENA) continue;
		if ((r_ptr->flags1 & RF1_FORCE_LOCATION) && !location_okay(e.index, true)) continue;

		e.prob3 = e.prob2;
		total += e.prob3;
	}
	if (total <= 0) return 0;

	int i = pick_row(total);

	// Most draws look at a second and some at a third pick and keep the
	// deeper one.
	const int p = Rand_div(100);
	// One roll decides both extra picks: 40 in 100 draws use one pick, 50 use two and 10 use
	// three. On equal levels the later pick wins.
	if (p < 60) {
		const int j = pick_row(total);
		if (alloc_race_table[j].level >= alloc_race_table[i].level) i = j;
	}
	if (p < 10) {
		const int j = pick_row(total);
		if (alloc_race_table[j].level >= alloc_race_table[i].level) i = j;
	}
	return alloc_race_table[i].index;
}

// The tests run in an order that protects the reads: bounds before the cave arrays, race range
// before r_info.
bool place_monster_one(int y, int x, int r_idx, bool slp)
{
	if (!on_level(y, x)) return false;
	if (cave_info[y][x] & CAVE_WALL) return false;
	if (cave_m_idx[y][x] != 0) return false;
	if (cave_feat[y][x] == FEAT_WARD_GLYPH) return false;

	if (r_idx <= 0 || (z_info && r_idx >= z_info->r_max)) return false;
	monster_race *r_ptr = &r_info[r_idx];
	if (!r_ptr->name) return false;

	if ((r_ptr->flags1 & RF1_UNIQUE) && r_ptr->cur_num >= r_ptr->max_num) return false;
	if ((r_ptr->flags1 & RF1_FORCE_DEPTH) && r_ptr->level > p_ptr->depth) return false;
	if ((r_ptr->flags8 & RF8_DUEL_MONSTER) && p_ptr->location != LOC_DUEL_ARENA) return false;
	// Only a quest game enforces locations here, while the random draw enforces them in every game
	// type.
	if (p_ptr->what_game_type == GAME_QUEST && (r_ptr->flags1 & RF1_FORCE_LOCATION) &&
	    !location_okay(r_idx, false))
		return false;

	// The courier comes once for each delivery ordered.
	const bool courier = (r_idx == MON_COURIER);
	// The order is used up before the monster exists, so a second courier is refused; it is given
	// back below if no monster slot is free.
	if (courier) {
		if (p_ptr->delivery_time != 0 || !p_ptr->allow_delivery) return false;
		p_ptr->allow_delivery = false;
	}

	const bool unique = (r_ptr->flags1 & RF1_UNIQUE) != 0;
	cptr name = r_name + r_ptr->name;
	// A race of level 15 at depth 10 adds 5 to the rating, or 10 when it is unique.
	if (r_ptr->level > p_ptr->depth) {
		const int deeper = r_ptr->level - p_ptr->depth;
		rating = static_cast<s16b>(rating + (unique ? 2 * deeper : deeper));
		if (cheat_hear) msg_format(unique ? "Deep Unique (%s)." : "Deep Monster (%s).", name);
	} else if (unique && cheat_hear) {
		msg_format("Unique (%s).", name);
	}

	monster_type n{};
	n.r_idx = static_cast<s16b>(r_idx);

	if (slp && r_ptr->sleep > 0) {
		const long val = r_ptr->sleep;
		// A sleep value of 10 gives a counter from 21 to 120.
		n.csleep = clamp_s16b(val * 2 + Rand_div(static_cast<s32b>(val * 10)) + 1);
	}

	const long hp = (r_ptr->flags1 & RF1_FORCE_MAXHP) ? maxroll(r_ptr->hdice, r_ptr->hside)
	                                                   : damroll(r_ptr->hdice, r_ptr->hside);
	n.maxhp = n.hp = clamp_s16b(hp);

	// Speeds index the energy table, so they stay inside it.
	int speed = std::min<int>(r_ptr->speed, MAX_SPEED - 1);
	if (!unique) {
		// Individuals of one race differ in speed by up to a tenth of their energy gain: a gain of
		// 10 shifts the speed by -1, 0 or +1, and a gain below 10 leaves it alone. Uniques keep
		// the exact speed.
		const int i = extract_energy[speed] / 10;
		if (i) speed += Rand_div(2 * i + 1) - i;
	}
	n.mspeed = static_cast<byte>(std::clamp(speed, 0, MAX_SPEED - 1));

	n.energy = static_cast<byte>(Rand_div(100));

	if (r_ptr->flags1 & RF1_FORCE_SLEEP) {
		n.mflag |= MFLAG_NICE;
		repair_mflag_nice = true;
	}
	n.mflag |= MFLAG_BORN;
	repair_mflag_born = true;

	if (!monster_place(y, x, &n)) {
		// No slot: the ordered delivery waits for the next chance.
		if (courier) p_ptr->allow_delivery = true;
		return false;
	}
	return true;
}

bool place_monster_group(int y, int x, int r_idx, bool slp)
{
	const monster_race *r_ptr = &r_info[r_idx];
	const int depth = p_ptr->depth;

	// A race of level 5 at depth 20 adds 1 to 12 to the first roll, giving 2 to 25. A race deeper
	// than the level loses members instead, and a total of 1 or less leaves the leader alone.
	int total = randint(13);
	if (r_ptr->level > depth) {
		total -= randint(r_ptr->level - depth);
	} else if (r_ptr->level < depth) {
		total += std::min(randint(depth - r_ptr->level), 12);
	}
	if (total <= 1) return true;
	total = std::min(total, GROUP_MAX);

	// Members do not add to the level's interest.
	const s16b old_rating = rating;

	int hack_n = 1;
	byte hack_y[GROUP_MAX];
	byte hack_x[GROUP_MAX];
	hack_y[0] = static_cast<byte>(y);
	hack_x[0] = static_cast<byte>(x);

	// The arrays serve as a queue: n reads grids in order while new members are appended at
	// hack_n. Spreading only from occupied grids keeps the group connected, and it ends early when
	// no free neighbour is left.
	for (int n = 0; n < hack_n && hack_n < total; n++) {
		const int hy = hack_y[n];
		const int hx = hack_x[n];
		for (int i = 0; i < 8 && hack_n < total; i++) {
			const int my = hy + ddy_ddd[i];
			const int mx = hx + ddx_ddd[i];
			if (!cave_empty_bold(my, mx)) continue;
			if (place_monster_one(my, mx, r_idx, slp)) {
				hack_y[hack_n] = static_cast<byte>(my);
				hack_x[hack_n] = static_cast<byte>(mx);
				hack_n++;
			}
		}
	}

	rating = old_rating;
	return true;
}

bool place_monster_aux(int y, int x, int r_idx, bool slp, bool grp)
{
	if (!place_monster_one(y, x, r_idx, slp)) return false;
	if (!grp) return true;

	const monster_race *r_ptr = &r_info[r_idx];
	if (r_ptr->flags1 & RF1_FRIENDS) place_monster_group(y, x, r_idx, slp);

	if (r_ptr->flags1 & RF1_ESCORT) {
		// Up to 50 grids are tried, with a fresh draw for each free one, so an escort can mix
		// races. A draw of 0 means no race fits the leader, and the search ends.
		for (int i = 0; i < 50; i++) {
			int ny = y;
			int nx = x;
			scatter(&ny, &nx, y, x, 3, 0);
			if (!cave_empty_bold(ny, nx)) continue;

			place_monster_idx = r_idx;
			const s16b z = get_mon_num_filtered(place_monster_okay, r_ptr->level);
			if (!z) break;

			place_monster_one(ny, nx, z, slp);
			if ((r_info[z].flags1 & RF1_FRIENDS) || (r_ptr->flags1 & RF1_ESCORTS))
				place_monster_group(ny, nx, z, slp);
		}
	}
	return true;
}

bool place_monster(int y, int x, bool slp, bool grp)
{
	const s16b r_idx = get_mon_num(monster_level);
	if (!r_idx) return false;
	return place_monster_aux(y, x, r_idx, slp, grp);
}

bool alloc_monster(int dis, bool slp)
{
	if (p_ptr->kekkai || p_ptr->location != LOC_TOWN) return false;

	// The first grid that passes decides the result: if place_monster fails there, no other grid
	// is tried.
	for (int attempts = 0; attempts < 9999; attempts++) {
		const int y = Rand_div(DUNGEON_HGT);
		const int x = Rand_div(DUNGEON_WID);
		if (cave_feat[y][x] != FEAT_FLOOR) continue;
		if (cave_o_idx[y][x] != 0 || cave_m_idx[y][x] != 0) continue;
		if (distance(y, x, p_ptr->py, p_ptr->px) <= dis) continue;
		return place_monster(y, x, slp, true);
	}

	if (cheat_hear || cheat_xtra) msg_print("Warning! Could not allocate a new monster.");
	return false;
}

bool summon_specific(int y1, int x1, int lev, int type)
{
	if (p_ptr->kekkai) return false;

	int y = y1;
	int x = x1;
	bool found = false;
	for (int i = 0; i < 20; i++) {
		// Fifteen tries stay within distance 1 before the last five widen to 2.
		const int d = (i < 15) ? 1 : 2;
		scatter(&y, &x, y1, x1, d, 0);
		if (!cave_empty_bold(y, x)) continue;
		if (cave_feat[y][x] == FEAT_WARD_GLYPH) continue;
		found = true;
		break;
	}
	if (!found) return false;

	summon_specific_type = type;
	// The level is the average of depth and lev, plus 5: depth 10 and lev 20 give 20.
	const s16b r_idx = get_mon_num_filtered(summon_specific_okay, (p_ptr->depth + lev) / 2 + 5);
	summon_specific_type = 0;
	if (!r_idx) return false;

	return place_monster_aux(y, x, r_idx, false, true);
}

bool multiply_monster(int m_idx)
{
	if (m_idx <= 0 || m_idx >= m_max || !m_list[m_idx].r_idx) return false;
	const monster_type *m_ptr = &m_list[m_idx];
	for (int i = 0; i < 18; i++) {
		int y = m_ptr->fy;
		int x = m_ptr->fx;
		scatter(&y, &x, m_ptr->fy, m_ptr->fx, 1, 0);
		if (!cave_empty_bold(y, x)) continue;
		// The offspring comes without group or escort, and the first empty grid is the only one
		// tried. RF2_MULTIPLY is not tested here, so the caller decides who may breed.
		return place_monster_aux(y, x, m_ptr->r_idx, false, false);
	}
	return false;
}
