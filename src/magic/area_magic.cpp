// Magic on the level and on many monsters at once: earthquakes, destruction,
// glyphs and staircases under the player, probing, the barrier, genocide and
// aggravation.  Terrain changes stay strictly inside the level's border and
// leave every creature on a grid that can hold it.
#include "magic/object_area_magic.h"

#include "magic/player_damage.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/object.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "player/player.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"

#include <algorithm>
#include <cstring>

namespace {

// The damage map of an earthquake is this wide, centred on the epicentre;
// the radius is capped so every grid it reaches, and their neighbours, fit.
constexpr int QUAKE_MAP = 32;
constexpr int QUAKE_MID = 16;
// The creature searches look one grid beyond the radius, so offsets run from -13 to 13 and map
// indexes from 3 to 29, inside the 32 available.
constexpr int QUAKE_MAX_RADIUS = 12;

// Clears the room, vault, light and memory of a grid caught in an upheaval.
void forget_grid(int y, int x)
{
	// Wall, view and other bits are left alone; the wall bit in particular is still needed when
	// refuges are sought and rubble is chosen.
	cave_info[y][x] &= ~(CAVE_ROOM | CAVE_ICKY | CAVE_GLOW | CAVE_MARK);
}

// A set map entry means the quake will change that grid. The centre must be filled in before at()
// is used.
struct Quake {
	int cy, cx;
	bool map[QUAKE_MAP][QUAKE_MAP] = {};

	// There is no range check, so the grid must lie near the centre. For an epicentre of (50,
	// 100), grid (47, 112) is map[13][28].
	bool &at(int y, int x) { return map[QUAKE_MID + y - cy][QUAKE_MID + x - cx]; }

	// A neighbour of (y, x) to flee to, chosen evenly among the acceptable
	// ones; FALSE when there is none.
	template <class Accept>
	bool safe_grid(int y, int x, Accept accept, int *sy, int *sx)
	{
		// Picks in one pass without storing candidates: the n-th acceptable grid replaces the
		// choice with chance 1/n. With three, the first survives with 1/2 times 2/3, which is 1/3,
		// the same as the others.
		int seen = 0;
		for (int i = 0; i < 8; i++) {
			const int yy = y + ddy_ddd[i];
			const int xx = x + ddx_ddd[i];
			// Must come first, as the tests below index the level arrays.
			if (!in_bounds_fully(yy, xx)) continue;
			if (cave_info[yy][xx] & CAVE_WALL) continue;
			// Any non-zero index blocks the grid, which covers the player (negative) as well as
			// monsters.
			if (cave_m_idx[yy][xx] != 0) continue;
			// A grid the quake is about to change is no refuge. This also keeps a monster that has
			// fled from being struck again in the same pass.
			if (at(yy, xx)) continue;
			if (!accept(yy, xx)) continue;
			seen++;
			if (Rand_div(seen) != 0) continue;
			*sy = yy;
			*sx = xx;
		}
		// When nothing was found, *sy and *sx are left untouched, so callers must test the result.
		return seen > 0;
	}
};

// Runs before any terrain changes, while the level still shows where open ground is. The first
// message is picked at random and has no bearing on the harm done.
void quake_player(Quake &q)
{
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	int sy = 0, sx = 0;
	// Any open, unoccupied and unmarked neighbour will do, even a warding glyph, which monsters
	// are refused.
	const bool safe = q.safe_grid(py, px, [](int, int) { return true; }, &sy, &sx);

	switch (Rand_div(3)) {
	case 0:
		msg_print("The cave quakes!");
		msg_print("You are pummeled with debris!");
		break;
	case 1:
		msg_print("The cave ceiling collapses!");
		break;
	default:
		msg_print("The cave floor twists in an unnatural way!");
		break;
	}

	// With nowhere to go the player takes a flat 300 and stays put; earthquake() later unmarks the
	// grid so that it is not filled in.
	if (!safe) {
		msg_print("You are severely crushed!");
		take_hit(300, "an earthquake");
		return;
	}

	int damage = 0;
	// One case in three does no harm. The other two deal 10 to 40 points and add 1 to 50 to the
	// stun.
	switch (Rand_div(3) + 1) {
	case 1:
		msg_print("You nimbly dodge the blast!");
		break;
	case 2:
		msg_print("You are bashed by rubble!");
		damage = damroll(10, 4);
		set_stun(p_ptr->stun + Rand_div(50) + 1);
		break;
	default:
		msg_print("You are crushed between the floor and ceiling!");
		damage = damroll(10, 4);
		set_stun(p_ptr->stun + Rand_div(50) + 1);
		break;
	}
	// The player is moved even after a dodge, because the grid they stood on is due to change.
	monster_swap(py, px, sy, sx);
	if (damage) take_hit(damage, "an earthquake");
}

void quake_monster(Quake &q, int y, int x)
{
	const int m_idx = cave_m_idx[y][x];
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	// Creatures that pass through or destroy walls are not hurt or moved.
	if (r_ptr->flags2 & (RF2_KILL_WALL | RF2_PASS_WALL)) return;

	int sy = 0, sx = 0;
	bool safe = false;
	// A monster that cannot move is not offered a refuge, so `safe` stays false and it is crushed.
	if (!(r_ptr->flags1 & RF1_NEVER_MOVE))
		safe = q.safe_grid(y, x, [](int yy, int xx) { return cave_feat[yy][xx] != FEAT_WARD_GLYPH; }, &sy, &sx);

	char m_name[80];
	monster_desc(m_name, m_ptr, 0);
	msg_format("%^s wails out in pain!", m_name);

	// Without a refuge the damage is one more than the hit points, so the monster is sure to die:
	// 35 points take 36 and end at -1. With one, it takes 4 to 32.
	const int damage = safe ? damroll(4, 8) : m_ptr->hp + 1;
	m_ptr->csleep = 0;
	m_ptr->hp = static_cast<s16b>(m_ptr->hp - damage);
	// Exactly 0 hit points still counts as alive.
	if (m_ptr->hp < 0) {
		msg_format("%^s is embedded in the rock!", m_name);
		delete_monster(y, x);
		return;
	}
	if (safe) monster_swap(y, x, sy, sx);
}

// The rock an upheaval leaves: open ground falls in, walls crumble.
void quake_rubble(int y, int x)
{
	int feat = FEAT_FLOOR;
	if (!(cave_info[y][x] & CAVE_WALL)) {
		// Open ground becomes granite in 20 cases of 100, quartz in 50 and magma in 30.
		const int t = Rand_div(100);
		feat = t < 20 ? FEAT_GRANITE : t < 70 ? FEAT_QUARTZ : FEAT_MAGMA;
	}
	// A creature that survived here by walking through rock may stay; no
	// other may be sealed inside.
	const int m_idx = cave_m_idx[y][x];
	// A negative index is the player. Creatures that merely destroy walls are not exempt, so their
	// grid stays open ground.
	const bool buries = m_idx < 0 || (m_idx > 0 && !(r_info[m_list[m_idx].r_idx].flags2 & RF2_PASS_WALL));
	// Leaves the grid as it was, objects included. Walls turning into floor bury nobody and pass
	// this test.
	if (feat != FEAT_FLOOR && buries) return;
	delete_object(y, x);
	cave_set_feat(y, x, feat);
}

// Sets request bits and recalculates nothing here, so one call after the last terrain change is
// enough.
void request_area_updates()
{
	p_ptr->update |= PU_UN_VIEW | PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW;
	p_ptr->redraw |= PR_MAP;
	p_ptr->window |= PW_OVERHEAD;
}

}  // namespace

// Works in strict order: mark the grids, move or hurt the player, then the monsters, and change
// the terrain last. The search for refuges reads the walls, so no grid may change before the
// creatures have moved.
void earthquake(int cy, int cx, int r)
{
	r = std::min(r, QUAKE_MAX_RADIUS);
	Quake q;
	q.cy = cy;
	q.cx = cx;
	bool hurt = false;

	for (int dy = -r; dy <= r; dy++) {
		for (int dx = -r; dx <= r; dx++) {
			const int yy = cy + dy;
			const int xx = cx + dx;
			if (!in_bounds_fully(yy, xx)) continue;
			if (distance(cy, cx, yy, xx) > r) continue;
			forget_grid(yy, xx);
			// The epicentre loses its memory and light but is not marked, so its terrain stays.
			if (!dy && !dx) continue;
			// Rolls of 85 to 99 pass, so about 15 grids in 100 are marked.
			if (Rand_div(100) <= 84) continue;
			q.at(yy, xx) = true;
			if (yy == p_ptr->py && xx == p_ptr->px) hurt = true;
		}
	}

	if (hurt) quake_player(q);

	for (int dy = -r; dy <= r; dy++) {
		for (int dx = -r; dx <= r; dx++) {
			const int yy = cy + dy;
			const int xx = cx + dx;
			if (!in_bounds_fully(yy, xx) || !q.at(yy, xx)) continue;
			if (cave_m_idx[yy][xx] > 0) quake_monster(q, yy, xx);
		}
	}

	// The player is never buried, wherever the quake left them.
	const int py = p_ptr->py;
	// Read again because the player may have been moved above. They can stand one grid outside the
	// radius, hence r + 1; the test also keeps at() inside its map when the player is far from the
	// quake.
	const int px = p_ptr->px;
	if (std::abs(py - cy) <= r + 1 && std::abs(px - cx) <= r + 1) q.at(py, px) = false;

	for (int dy = -r; dy <= r; dy++) {
		for (int dx = -r; dx <= r; dx++) {
			const int yy = cy + dy;
			const int xx = cx + dx;
			if (!in_bounds_fully(yy, xx) || !q.at(yy, xx)) continue;
			// Grids that cave_valid_bold refuses keep their terrain and objects.
			if (cave_valid_bold(yy, xx)) quake_rubble(yy, xx);
		}
	}

	request_area_updates();
	p_ptr->redraw |= PR_HEALTH;
}

// Unlike an earthquake this moves no one: monsters in range are deleted, uniques included, except
// on the centre grid. The last parameter is ignored.
void destroy_area(int y1, int x1, int r, bool)
{
	bool flag = false;
	for (int y = y1 - r; y <= y1 + r; y++) {
		for (int x = x1 - r; x <= x1 + r; x++) {
			if (!in_bounds_fully(y, x)) continue;
			if (distance(y1, x1, y, x) > r) continue;
			forget_grid(y, x);
			// The player's own grid keeps its terrain and objects; the flag saves the blindness
			// for after the loop.
			if (y == p_ptr->py && x == p_ptr->px) {
				flag = true;
				continue;
			}
			if (y == y1 && x == x1) continue;
			// Comes before the terrain test, so a monster is removed even where the terrain cannot
			// change.
			delete_monster(y, x);
			if (!cave_valid_bold(y, x)) continue;
			delete_object(y, x);
			// Out of 200 rolls, 20 give granite, 50 quartz, 30 magma and 100 floor.
			const int t = Rand_div(200);
			const int feat = t < 20 ? FEAT_GRANITE : t < 70 ? FEAT_QUARTZ : t < 100 ? FEAT_MAGMA : FEAT_FLOOR;
			cave_set_feat(y, x, feat);
		}
	}

	if (flag) {
		msg_print("There is a searing blast of light!");
		// Either resistance prevents the blindness altogether; otherwise 11 to 20 turns are added
		// to what is already running.
		if (!p_ptr->resist_blind && !p_ptr->resist_lite) set_blind(p_ptr->blind + Rand_div(10) + 11);
	}
	request_area_updates();
}

void warding_glyph()
{
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	// Needs plain floor with no object on it, so a glyph cannot replace stairs, doors or another
	// glyph.
	if (cave_feat[py][px] != FEAT_FLOOR || cave_o_idx[py][px]) {
		msg_print("The object resists the spell.");
		return;
	}
	cave_set_feat(py, px, FEAT_WARD_GLYPH);
}

void stair_creation()
{
	const int py = p_ptr->py;
	const int px = p_ptr->px;
	if (!cave_valid_bold(py, px)) {
		msg_print("The object resists the spell.");
		return;
	}
	delete_object(py, px);
	if (p_ptr->depth == 0) {
		if (p_ptr->location != LOC_TOWN) {
			msg_print("You cannot create staircases in wildernesses.");
			return;
		}
		cave_set_feat(py, px, FEAT_DOWN_STAIR);
	} else if (is_quest(p_ptr->depth) || p_ptr->depth >= 127) {
		cave_set_feat(py, px, FEAT_UP_STAIR);
	} else {
		cave_set_feat(py, px, Rand_div(100) < 50 ? FEAT_DOWN_STAIR : FEAT_UP_STAIR);
	}
}

// --- Monsters in bulk ---

namespace {

// The opening line is held back until a monster qualifies, so an empty search prints nothing and
// returns false.
bool probe_visible(cptr start, cptr end)
{
	bool probe = false;
	for (int i = 1; i < m_max; i++) {
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		// The monster must stand in a grid in view and be visible itself; one without the other is
		// not enough.
		if (!(cave_info[m_ptr->fy][m_ptr->fx] & CAVE_VIEW)) continue;
		if (!m_ptr->ml) continue;
		if (!probe) msg_print(start);
		char m_name[80];
		monster_desc(m_name, m_ptr, MDESC_INDEF_HIDDEN);
		msg_format("%^s has %d hit points.", m_name, m_ptr->hp);
		lore_do_probe(i);
		probe = true;
	}
	if (probe) msg_print(end);
	return probe;
}

// Deletes every non-unique monster that `doomed` picks, charging the player
// damroll(1, sides) each with `cause`; TRUE when any was deleted.
template <class Doomed>
bool delete_many(Doomed doomed, int sides, cptr cause)
{
	bool result = false;
	for (int i = 1; i < m_max; i++) {
		const monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		// Uniques are exempt here, once for the three callers below.
		if (r_info[m_ptr->r_idx].flags1 & RF1_UNIQUE) continue;
		if (!doomed(m_ptr)) continue;
		delete_monster_idx(i);
		// Charged per monster deleted; 0 sides means no cost and leaves `cause` unused.
		if (sides) take_hit(damroll(1, sides), cause);
		result = true;
	}
	return result;
}

}  // namespace

bool probing()
{
	return probe_visible("Probing...", "That's all.");
}

bool analyzing()
{
	return probe_visible("Analyzing...", "Analyze complete.  Data stored in monster memory.");
}

// Takes in the whole level at any distance, and costs the player nothing.
bool kekkai()
{
	return delete_many([](const monster_type *) { return true; }, 0, "");
}

// Each monster within 20 grids costs 1 to 3 hit points, so ten of them cost 10 to 30.
bool mass_genocide()
{
	return delete_many([](const monster_type *m) { return m->cdis <= 20; }, 3, "the strain of casting Mass Genocide");
}

// False means either that the prompt was cancelled or that nothing matched. Each deletion costs 1
// to 4 points.
bool genocide()
{
	char typ = 0;
	if (!get_com("Choose a monster race (by symbol) to genocide: ", &typ)) return false;
	// Compares the default glyph, which the visual editor does not change, so a player with
	// altered symbols must still type the one from the game data.
	return delete_many([typ](const monster_type *m) { return r_info[m->r_idx].d_char == typ; }, 4,
	                   "the strain of casting Genocide");
}

// A positive `who` is the index of the monster to leave out. The values -2 and -3 match no monster
// and select the meter gains below.
void aggravate_monsters(int who)
{
	bool sleep = false;
	bool speed = false;
	for (int i = 1; i < m_max; i++) {
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		if (i == who) continue;
		const monster_race *r_ptr = &r_info[m_ptr->r_idx];
		// Waking reaches monsters closer than 40 grids, in view or not; what follows is limited to
		// those on grids in view.
		if (m_ptr->cdis < 40 && m_ptr->csleep) {
			m_ptr->csleep = 0;
			sleep = true;
		}
		if (!(cave_info[m_ptr->fy][m_ptr->fx] & CAVE_VIEW)) continue;
		// Two class powers feed the fighting meter from the crowd they stir.
		if (r_ptr->level >= 2 && r_ptr->level <= 100) {
			// Can be negative for weak monsters. At player level 25, a level 30 monster gives 5,
			// so the meter rises by 55 for -2, or by 105 for -3 when adjacent.
			const int gain = r_ptr->level - p_ptr->lev;
			if (who == -2) set_meter(p_ptr->c_meter + gain + 50);
			if (who == -3 && distance(p_ptr->py, p_ptr->px, m_ptr->fy, m_ptr->fx) <= 1)
				set_meter(p_ptr->c_meter + gain + 100);
		}
		// The bonus is measured from the race's speed, so repeated calls do not pile up: a race of
		// speed 110 stops at 120.
		if (m_ptr->mspeed < r_ptr->speed + 10) {
			m_ptr->mspeed = static_cast<byte>(std::min(r_ptr->speed + 10, 190));
			speed = true;
		}
	}
	// One message at most; haste takes precedence over waking.
	if (speed) msg_print("You feel a sudden stirring nearby!");
	else if (sleep) msg_print("You hear a sudden stirring in the distance!");
}
