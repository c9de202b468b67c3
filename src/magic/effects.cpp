// The effect library.  Every routine finishes its work before it returns:
// the room list is always left empty, detections read only grids of the
// level, and stat values stay within 3..118.
#include "magic/effects.h"

#include "files/options.h"
#include "magic/project.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/inventory.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/exp.h"
#include "player/player.h"
#include "player/target.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/grid_place.h"
#include "world/location.h"
#include "world/map.h"
#include "world/view.h"

#include <algorithm>

// --- Projection wrappers ---

bool project_hook(int typ, int dir, int dam, int flg)
{
	// PROJECT_THRU carries the path past its aim point, so naming the neighbouring grid in
	// direction dir is enough to fire along the whole line.
	flg |= PROJECT_THRU;
	int ty = p_ptr->py + ddy[dir];
	int tx = p_ptr->px + ddx[dir];
	// Direction 5 has a zero offset, so without a usable target the aim stays on the player's own
	// grid.
	if (dir == 5 && target_okay()) {
		ty = p_ptr->target_row;
		tx = p_ptr->target_col;
	}
	return project(-1, 0, ty, tx, dam, typ, flg);
}

// Strikes each live monster whose grid is in the player's view, with one projection per monster.
// PROJECT_JUMP starts each projection at the monster itself, so nothing standing in between can
// stop it.
bool project_hack(int typ, int dam)
{
	const int flg = PROJECT_JUMP | PROJECT_KILL | PROJECT_HIDE;
	bool obvious = false;
	for (int i = 1; i < m_max; i++) {
		const monster_type *m_ptr = &m_list[i];
		// A zero r_idx marks a dead slot. Slots are tested as the loop reaches them because an
		// earlier projection may have killed or moved monsters.
		if (!m_ptr->r_idx) continue;
		const int y = m_ptr->fy;
		const int x = m_ptr->fx;
		if (!(cave_info[y][x] & CAVE_VIEW)) continue;
		// The result is gathered rather than returned, so one noticed hit does not end the sweep.
		if (project(-1, 0, y, x, dam, typ, flg)) obvious = true;
	}
	return obvious;
}

// A ball of radius 1 centred on the player, which reaches the neighbouring grids and needs no
// direction.
static bool project_touch(int typ, int dam, int flg)
{
	return project(-1, 1, p_ptr->py, p_ptr->px, dam, typ, flg);
}

// PROJECT_STOP ends the path at the first monster met, which is what separates a bolt from a beam.
bool fire_bolt(int typ, int dir, int dam)
{
	return project_hook(typ, dir, dam, PROJECT_STOP | PROJECT_KILL);
}

bool fire_beam(int typ, int dir, int dam)
{
	return project_hook(typ, dir, dam, PROJECT_BEAM | PROJECT_KILL);
}

bool fire_bolt_or_beam(int prob, int typ, int dir, int dam)
{
	// Rand_div(100) yields 0 to 99, so prob is the percent chance of a beam: with 20, rolls 0 to
	// 19 give a beam and 20 to 99 a bolt.
	if (Rand_div(100) < prob) return fire_beam(typ, dir, dam);
	return fire_bolt(typ, dir, dam);
}

bool fire_ball(int typ, int dir, int dam, int rad)
{
	int flg = PROJECT_STOP | PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL;
	// Far beyond any range, so the ball flies until it meets something.
	int ty = p_ptr->py + 99 * ddy[dir];
	int tx = p_ptr->px + 99 * ddx[dir];
	// With a target the ball drops PROJECT_STOP, so it passes over monsters on the way and bursts
	// on the target's grid. In direction 5 without a target it bursts on the player's own grid.
	if (dir == 5 && target_okay()) {
		flg &= ~PROJECT_STOP;
		ty = p_ptr->target_row;
		tx = p_ptr->target_col;
	}
	return project(-1, rad, ty, tx, dam, typ, flg);
}

// The damage argument carries whatever strength the effect type needs; for the GF_AWAY types it is
// the distance.
bool teleport_monster(int dir) { return project_hook(GF_AWAY_ALL, dir, 100, PROJECT_BEAM | PROJECT_KILL); }
bool fear_monster(int dir, int plev) { return project_hook(GF_TURN_ALL, dir, plev, PROJECT_STOP | PROJECT_KILL); }
bool confuse_monster(int dir, int plev) { return project_hook(GF_CONFUSE, dir, plev, PROJECT_STOP | PROJECT_KILL); }
bool poly_monster(int dir) { return project_hook(GF_POLY, dir, p_ptr->lev, PROJECT_STOP | PROJECT_KILL); }
bool sleep_monster(int dir) { return project_hook(GF_SLEEP, dir, p_ptr->lev, PROJECT_STOP | PROJECT_KILL); }
bool slow_monster(int dir) { return project_hook(GF_SLOW, dir, p_ptr->lev, PROJECT_STOP | PROJECT_KILL); }
bool speed_monster(int dir) { return project_hook(GF_SPEED, dir, p_ptr->lev, PROJECT_STOP | PROJECT_KILL); }
bool clone_monster(int dir) { return project_hook(GF_CLONE, dir, 0, PROJECT_STOP | PROJECT_KILL); }
bool heal_monster(int dir) { return project_hook(GF_HEAL, dir, damroll(4, 6), PROJECT_STOP | PROJECT_KILL); }
bool drain_life(int dir, int dam) { return project_hook(GF_DRAIN_LIFE, dir, dam, PROJECT_STOP | PROJECT_KILL); }

bool disarm_trap(int dir)
{
	// PROJECT_KILL is left out, so the beam works on grids and objects but does nothing to
	// monsters on the line.
	return project_hook(GF_KILL_TRAP, dir, 0, PROJECT_BEAM | PROJECT_GRID | PROJECT_ITEM);
}

bool destroy_door(int dir)
{
	return project_hook(GF_KILL_DOOR, dir, 0, PROJECT_BEAM | PROJECT_GRID | PROJECT_ITEM);
}

bool lite_line(int dir)
{
	return project_hook(GF_LITE_WEAK, dir, damroll(6, 8), PROJECT_BEAM | PROJECT_GRID | PROJECT_KILL);
}

bool wall_to_mud(int dir)
{
	// The strength is 21 to 50, and PROJECT_KILL is included so that monsters vulnerable to the
	// effect are hurt as well as the wall.
	return project_hook(GF_KILL_WALL, dir, 21 + Rand_div(30),
	                    PROJECT_BEAM | PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
}

bool dispel_monsters(int dam) { return project_hack(GF_DISP_ALL, dam); }
bool dispel_evil(int dam) { return project_hack(GF_DISP_EVIL, dam); }
bool dispel_undead(int dam) { return project_hack(GF_DISP_UNDEAD, dam); }
bool banish_evil(int dist) { return project_hack(GF_AWAY_EVIL, dist); }
bool turn_undead() { return project_hack(GF_TURN_UNDEAD, p_ptr->lev); }
bool sleep_monsters() { return project_hack(GF_SLEEP, p_ptr->lev); }
bool slow_monsters() { return project_hack(GF_SLOW, p_ptr->lev); }
bool speed_monsters() { return project_hack(GF_SPEED, p_ptr->lev); }

bool sleep_monsters_touch() { return project_touch(GF_SLEEP, p_ptr->lev, PROJECT_KILL | PROJECT_HIDE); }

// Shared by the terrain effects around the player; without PROJECT_KILL they do not affect
// monsters as targets.
static constexpr int TOUCH_TERRAIN = PROJECT_GRID | PROJECT_ITEM | PROJECT_HIDE;
bool destroy_doors_touch() { return project_touch(GF_KILL_DOOR, 0, TOUCH_TERRAIN); }
bool door_creation() { return project_touch(GF_MAKE_DOOR, 0, TOUCH_TERRAIN); }
bool trap_creation() { return project_touch(GF_MAKE_TRAP, 0, TOUCH_TERRAIN); }
bool wall_creation() { return project_touch(GF_MAKE_WALL, 0, TOUCH_TERRAIN); }
bool glyph_creation() { return project_touch(GF_MAKE_GLYPH, 0, TOUCH_TERRAIN); }

// --- Rooms of light and darkness ---

// The room being flooded.  It is a list of its own: the view update that
// runs in the middle of lighting refills the shared scratch list, and the
// walk after it must still read the room's grids.
static int room_n = 0;
// Packed coordinates, of which the first room_n are in use. The list must be empty before a flood
// starts.
static u16b room_g[VIEW_MAX];

// Adds the grid only if it is inside the level, belongs to a room and is not listed yet. CAVE_TEMP
// is the "already listed" mark, so a grid enters at most once and the flood must end.
void cave_temp_room_aux(int y, int x)
{
	if (!in_bounds(y, x)) return;
	if (cave_info[y][x] & CAVE_TEMP) return;
	if (!(cave_info[y][x] & CAVE_ROOM)) return;
	// This test comes before the mark is set: a grid dropped for lack of space stays unmarked, and
	// every marked grid is in the list for the later walk to unmark.
	if (room_n == VIEW_MAX) return;
	cave_info[y][x] |= CAVE_TEMP;
	room_g[room_n++] = grid_pack(y, x);
}

// Lists the room around (y1, x1): its floor and the walls that bound it.
static void flood_room(int y1, int x1)
{
	// A start outside any room adds nothing, and the walks that follow then have no grids to
	// change.
	cave_temp_room_aux(y1, x1);
	// The list is its own queue: room_n grows while the loop runs, so newly added grids are
	// visited in turn.
	for (int i = 0; i < room_n; i++) {
		const int y = grid_y(room_g[i]);
		const int x = grid_x(room_g[i]);
		// Walls are listed so they get lit or darkened too, but they do not spread, which keeps
		// the flood from leaking through to what lies behind them.
		if (cave_info[y][x] & CAVE_WALL) continue;
		cave_temp_room_aux(y + 1, x);
		cave_temp_room_aux(y - 1, x);
		cave_temp_room_aux(y, x + 1);
		cave_temp_room_aux(y, x - 1);
		cave_temp_room_aux(y + 1, x + 1);
		cave_temp_room_aux(y - 1, x - 1);
		cave_temp_room_aux(y - 1, x + 1);
		cave_temp_room_aux(y + 1, x - 1);
	}
}

// Runs the view and monster updates at once instead of leaving them pending, because the callers
// redraw and test visibility right afterwards.
static void update_room_view()
{
	p_ptr->update |= PU_UN_VIEW | PU_VIEW | PU_MONSTERS;
	update_stuff();
}

// A sleeper in a room that suddenly lights up may notice it.
static void wake_in_light(int y, int x)
{
	const int m_idx = cave_m_idx[y][x];
	// Zero is an empty grid and a negative index is the player.
	if (m_idx <= 0) return;
	monster_type *m_ptr = &m_list[m_idx];
	if (!m_ptr->csleep) return;
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	int chance = 25;
	if (r_ptr->flags2 & RF2_STUPID) chance = 10;
	// Tested last, so RF2_SMART wins if both flags are set. A chance of 100 always wakes the
	// monster, since the roll is at most 99; a chance of 10 succeeds on rolls 0 to 9.
	if (r_ptr->flags2 & RF2_SMART) chance = 100;
	if (Rand_div(100) >= chance) return;
	m_ptr->csleep = 0;
	// Only a visible monster is announced; ml is up to date because the view was refreshed before
	// this walk.
	if (m_ptr->ml) {
		char m_name[80];
		monster_desc(m_name, m_ptr, 0);
		msg_format("%^s wakes up.", m_name);
	}
}

static void cave_temp_room_lite()
{
	// All grids glow before the view is recomputed, so the update sees the whole room lit.
	// Dropping CAVE_TEMP here lets a later flood list the same grids again.
	for (int i = 0; i < room_n; i++) {
		const int y = grid_y(room_g[i]);
		const int x = grid_x(room_g[i]);
		cave_info[y][x] &= ~CAVE_TEMP;
		cave_info[y][x] |= CAVE_GLOW;
	}
	update_room_view();
	for (int i = 0; i < room_n; i++) {
		const int y = grid_y(room_g[i]);
		const int x = grid_x(room_g[i]);
		lite_spot(y, x);
		wake_in_light(y, x);
	}
	// The next flood appends at room_n and walks from 0, so leftovers would be treated as part of
	// the next room.
	room_n = 0;
}

static void cave_temp_room_unlite()
{
	for (int i = 0; i < room_n; i++) {
		const int y = grid_y(room_g[i]);
		const int x = grid_x(room_g[i]);
		// Mark and glow go together; the glow must be gone before the view update for the darkness
		// to show.
		cave_info[y][x] &= ~(CAVE_TEMP | CAVE_GLOW);
		// Remembered walls and doors stay known; plain floor is forgotten.
		if (cave_feat[y][x] <= FEAT_HIDDEN_TRAP) cave_info[y][x] &= ~CAVE_MARK;
	}
	update_room_view();
	// Redrawn only after the update, when what the player can still see has been settled.
	for (int i = 0; i < room_n; i++) lite_spot(grid_y(room_g[i]), grid_x(room_g[i]));
	room_n = 0;
}

void lite_room(int y1, int x1)
{
	flood_room(y1, x1);
	cave_temp_room_lite();
}

void unlite_room(int y1, int x1)
{
	flood_room(y1, x1);
	cave_temp_room_unlite();
}

bool lite_area(int dam, int rad)
{
	if (!p_ptr->blind) msg_print("You are surrounded by a white light.");
	// The ball acts on grids and monsters within rad; lite_room then lights the entire room
	// whatever its size, and does nothing when the player's grid is not part of a room.
	project(-1, rad, p_ptr->py, p_ptr->px, dam, GF_LITE_WEAK, PROJECT_GRID | PROJECT_KILL);
	lite_room(p_ptr->py, p_ptr->px);
	return true;
}

bool unlite_area(int dam, int rad)
{
	if (!p_ptr->blind) msg_print("Darkness surrounds you.");
	project(-1, rad, p_ptr->py, p_ptr->px, dam, GF_DARK_WEAK, PROJECT_GRID | PROJECT_KILL);
	unlite_room(p_ptr->py, p_ptr->px);
	return true;
}

// --- Detections ---

namespace {

// The visible map panel, cut to the level so a panel near an edge reads
// nothing beyond it.
struct Panel {
	// All four bounds are inclusive, so loops over them use <=.
	int y1, y2, x1, x2;
	bool holds(int y, int x) const { return y >= y1 && y <= y2 && x >= x1 && x <= x2; }
};

Panel detect_panel()
{
	// The added 21 and 65 are inclusive offsets, giving 22 rows by 66 columns: with wy at 11, rows
	// 11 to 32.
	Panel p{p_ptr->wy, p_ptr->wy + 21, p_ptr->wx, p_ptr->wx + 65};
	p.y1 = std::max(p.y1, 0);
	p.x1 = std::max(p.x1, 0);
	p.y2 = std::min(p.y2, DUNGEON_HGT - 1);
	p.x2 = std::min(p.x2, DUNGEON_WID - 1);
	return p;
}

// Marks every panel grid whose feature passes `found` (after `reveal` has
// had its chance to uncover it) and tells whether any did.
template <class Reveal, class Found>
bool detect_grids(Reveal reveal, Found found, cptr message)
{
	const Panel p = detect_panel();
	bool detect = false;
	for (int y = p.y1; y <= p.y2; y++) {
		for (int x = p.x1; x <= p.x2; x++) {
			// Must run before the test: a hidden feature passes `found` only once it has been
			// replaced by its visible form.
			reveal(y, x);
			if (!found(cave_feat[y][x])) continue;
			cave_info[y][x] |= CAVE_MARK;
			lite_spot(y, x);
			detect = true;
		}
	}
	if (detect) msg_print(message);
	return detect;
}

template <class Found>
bool detect_floor_objects(Found found, cptr message)
{
	const Panel p = detect_panel();
	bool detect = false;
	for (int i = 1; i < o_max; i++) {
		object_type *o_ptr = &o_list[i];
		// Skips empty slots and objects carried by a monster, which do not lie on the floor.
		if (!o_ptr->k_idx || o_ptr->held_m_idx) continue;
		const int y = o_ptr->iy;
		const int x = o_ptr->ix;
		if (!p.holds(y, x)) continue;
		if (!found(o_ptr)) continue;
		o_ptr->marked = true;
		lite_spot(y, x);
		detect = true;
	}
	if (detect) msg_print(message);
	return detect;
}

// Shows each monster that passes `found` until the main loop clears the
// marks; `learn` is the race flag the lore gains (word 2 or 3), if any.
template <class Found>
bool detect_monsters(Found found, int learn_word, u32b learn_flag, cptr message)
{
	const Panel p = detect_panel();
	bool detect = false;
	for (int i = 1; i < m_max; i++) {
		monster_type *m_ptr = &m_list[i];
		if (!m_ptr->r_idx) continue;
		if (!p.holds(m_ptr->fy, m_ptr->fx)) continue;
		const monster_race *r_ptr = &r_info[m_ptr->r_idx];
		if (!found(r_ptr)) continue;
		// A learn_word of 0 teaches nothing; 2 selects r_flags2 and any other value r_flags3. The
		// recall window is refreshed only if it is showing this race.
		if (learn_word) {
			monster_lore *l_ptr = &l_list[m_ptr->r_idx];
			if (learn_word == 2) l_ptr->r_flags2 |= learn_flag;
			else l_ptr->r_flags3 |= learn_flag;
			if (p_ptr->monster_race_idx == m_ptr->r_idx) p_ptr->window |= PW_MONSTER;
		}
		// The repair flags tell the main loop that there are marks to clear, so they are raised
		// with the marks. update_mon comes last because it decides visibility with those marks in
		// place.
		repair_mflag_show = true;
		repair_mflag_mark = true;
		m_ptr->mflag |= MFLAG_SHOW | MFLAG_MARK;
		update_mon(i, false);
		detect = true;
	}
	if (detect) msg_print(message);
	return detect;
}

void reveal_nothing(int, int) {}

bool is_magic_object(const object_type *o_ptr)
{
	switch (o_ptr->tval) {
	case TV_AMULET: case TV_RING: case TV_STAFF: case TV_WAND: case TV_ROD: case TV_SCROLL:
	case TV_POTION: case TV_MAGIC_BOOK: case TV_PRIEST_BOOK: case TV_PARCHMENT: case TV_LARGE_SCROLL:
		return true;
	default:
		break;
	}
	// Other kinds count through name1, name2, a positive armour bonus or a positive sum of the hit
	// and damage bonuses: +3 and -5 add up to -2 and do not count.
	return o_ptr->name1 || o_ptr->name2 || o_ptr->to_a > 0 || o_ptr->to_h + o_ptr->to_d > 0;
}

}  // namespace

bool detect_traps()
{
	// pick_trap turns a hidden trap into an actual one, which then falls within the range tested
	// by the second function.
	return detect_grids(
		[](int y, int x) { if (cave_feat[y][x] == FEAT_HIDDEN_TRAP) pick_trap(y, x); },
		[](int f) { return f >= FEAT_TRAP_FIRST && f <= FEAT_TRAP_LAST; },
		"You sense the presence of traps!");
}

bool detect_doors()
{
	return detect_grids(
		[](int y, int x) { if (cave_feat[y][x] == FEAT_SECRET_DOOR) place_closed_door(y, x); },
		[](int f) {
			// The closed range stops just short of FEAT_SECRET_DOOR, so a secret door is reported
			// because the step before replaced it with a closed one.
			return (f >= FEAT_CLOSED_DOOR && f < FEAT_SECRET_DOOR) || f == FEAT_OPEN_DOOR || f == FEAT_BROKEN_DOOR;
		},
		"You sense the presence of doors!");
}

bool detect_stairs()
{
	return detect_grids(reveal_nothing, [](int f) { return f == FEAT_UP_STAIR || f == FEAT_DOWN_STAIR; },
	                    "You sense the presence of stairs!");
}

bool detect_treasure()
{
	return detect_grids(
		[](int y, int x) {
			// The known-treasure veins are the hidden ones two numbers on.
			if (cave_feat[y][x] == FEAT_MAGMA_HIDDEN_GOLD || cave_feat[y][x] == FEAT_QUARTZ_HIDDEN_GOLD)
				cave_feat[y][x] = static_cast<byte>(cave_feat[y][x] + 2);
		},
		[](int f) { return f == FEAT_MAGMA_GOLD || f == FEAT_QUARTZ_GOLD; },
		"You sense the presence of buried treasure!");
}

bool detect_objects_gold()
{
	return detect_floor_objects([](const object_type *o) { return o->tval == TV_GOLD; },
	                            "You sense the presence of treasure!");
}

bool detect_objects_normal()
{
	return detect_floor_objects([](const object_type *o) { return o->tval != TV_GOLD; },
	                            "You sense the presence of objects!");
}

bool detect_objects_magic()
{
	return detect_floor_objects(is_magic_object, "You sense the presence of magic objects!");
}

bool detect_monsters_normal()
{
	return detect_monsters([](const monster_race *r) { return !(r->flags2 & RF2_INVISIBLE); }, 0, 0,
	                       "You sense the presence of monsters!");
}

bool detect_monsters_invis()
{
	// Sensing the monster also teaches the player that its race is invisible, through word 2 of
	// the lore.
	return detect_monsters([](const monster_race *r) { return (r->flags2 & RF2_INVISIBLE) != 0; }, 2,
	                       RF2_INVISIBLE, "You sense the presence of invisible creatures!");
}

bool detect_monsters_evil()
{
	return detect_monsters([](const monster_race *r) { return (r->flags3 & RF3_EVIL) != 0; }, 3, RF3_EVIL,
	                       "You sense the presence of evil creatures!");
}

bool detect_all()
{
	// Separate tests rather than one chain of ||, which would stop at the first success and skip
	// the rest. The two monster detections have opposite tests, so together they cover every
	// monster on the panel.
	bool detect = false;
	if (detect_traps()) detect = true;
	if (detect_doors()) detect = true;
	if (detect_stairs()) detect = true;
	if (detect_treasure()) detect = true;
	if (detect_objects_gold()) detect = true;
	if (detect_objects_normal()) detect = true;
	if (detect_monsters_invis()) detect = true;
	if (detect_monsters_normal()) detect = true;
	return detect;
}

// --- Stats ---

static const cptr desc_stat_pos[A_MAX] = {"strong", "smart", "wise", "dextrous", "healthy", "cute"};
// Both word tables are indexed by stat number and must keep the order of the A_ constants.
static const cptr desc_stat_neg[A_MAX] = {"weak", "stupid", "naive", "clumsy", "sickly", "ugly"};

static bool stat_sustained(int stat)
{
	switch (stat) {
	case A_STR: return p_ptr->sustain_str;
	case A_INT: return p_ptr->sustain_int;
	case A_WIS: return p_ptr->sustain_wis;
	case A_DEX: return p_ptr->sustain_dex;
	case A_CON: return p_ptr->sustain_con;
	default: return p_ptr->sustain_chr;
	}
}

bool res_stat(int stat)
{
	// Nothing is drained when the two values agree, and the caller learns that nothing changed.
	if (p_ptr->stat_cur[stat] == p_ptr->stat_max[stat]) return false;
	p_ptr->stat_cur[stat] = p_ptr->stat_max[stat];
	p_ptr->update |= PU_BONUS;
	return true;
}

bool inc_stat(int stat)
{
	int value = p_ptr->stat_cur[stat];
	// Values above 18 hold 18/xx as 18 plus xx, so 118 is 18/100, the ceiling.
	if (value >= 18 + 100) return false;
	if (value < 18) {
		// Rolls 75 to 99 give two points, a quarter of the time, so 17 can become 19, which is
		// 18/01.
		value += (Rand_div(100) > 74) ? 2 : 1;
	} else if (value < 18 + 98) {
		// The gain shrinks near the ceiling. At 18 it is (50 + 3) / 2 = 26, adding 13 + 0..25 + 1,
		// or 14 to 39 points. At 115 it is 2, the least possible here, so Rand_div never gets
		// zero.
		const int gain = ((18 + 100 - value) / 2 + 3) / 2;
		value += gain / 2 + Rand_div(gain) + 1;
		// A large step stops at 117; only the single-point branch reaches 118.
		value = std::min(value, 18 + 99);
	} else {
		value++;
	}
	p_ptr->stat_cur[stat] = static_cast<s16b>(value);
	// The maximum follows the current value up, keeping current no higher than maximum.
	if (value > p_ptr->stat_max[stat]) p_ptr->stat_max[stat] = static_cast<s16b>(value);
	p_ptr->update |= PU_BONUS;
	return true;
}

// One stat value after a loss of `amount`: small steps up to 18, a share of
// the excess above it.
static int reduced_stat(int value, int amount)
{
	if (value <= 18) {
		int loss = 1;
		if (amount > 20) loss++;
		if (amount > 50) loss++;
		if (amount > 90) loss++;
		value -= loss;
	} else {
		// At 118 with amount 10, l is 26 and the random part gives 27..52 * 10 / 100, or 2 to 5;
		// the floor of amount / 2 makes the loss 5, leaving 113.
		const int l = ((value - 18) / 2 + 1) / 2 + 1;
		int loss = (Rand_div(l) + 1 + l) * amount / 100;
		loss = std::max(loss, amount / 2);
		value -= loss;
		// A loss from above 18 does not cut deep below it: 20 less 5 would be 15, but a small
		// amount stops at 18 and a larger one at 17.
		if (value < 18) value = (amount <= 20) ? 18 : 17;
	}
	// Below 3 a stat has no table row.
	return std::max(value, 3);
}

bool dec_stat(int stat, int amount, bool permanent)
{
	const int old_cur = p_ptr->stat_cur[stat];
	const int old_max = p_ptr->stat_max[stat];
	int cur = old_cur;
	int max = old_max;
	// A stat at 3 is skipped, so with both values at 3 the routine reports no change.
	if (cur > 3) cur = reduced_stat(cur, amount);
	if (permanent && max > 3) {
		max = reduced_stat(max, amount);
		// The two losses are rolled separately, so the current value is matched to the maximum if
		// they were equal before or if it would end up above it.
		if (old_max == old_cur || max < cur) cur = max;
	}
	if (cur == old_cur && max == old_max) return false;
	p_ptr->stat_cur[stat] = static_cast<s16b>(cur);
	p_ptr->stat_max[stat] = static_cast<s16b>(max);
	p_ptr->update |= PU_BONUS;
	return true;
}

bool do_dec_stat(int stat)
{
	// The sustain is checked here and not in dec_stat, which lowers a stat regardless. The passing
	// feeling still counts as noticed.
	if (stat_sustained(stat)) {
		msg_format("You feel very %s for a moment, but the feeling passes.", desc_stat_neg[stat]);
		return true;
	}
	if (!dec_stat(stat, 10, false)) return false;
	msg_format("You feel very %s.", desc_stat_neg[stat]);
	return true;
}

bool do_res_stat(int stat)
{
	if (!res_stat(stat)) return false;
	msg_format("You feel less %s.", desc_stat_neg[stat]);
	return true;
}

bool do_inc_stat(int stat)
{
	// Restoring first makes the gain build on the undrained value. At the ceiling inc_stat fails,
	// and a restoration alone is then what gets reported.
	const bool restored = res_stat(stat);
	if (inc_stat(stat)) {
		msg_format("You feel very %s!", desc_stat_pos[stat]);
		return true;
	}
	if (restored) {
		msg_format("You feel less %s.", desc_stat_neg[stat]);
		return true;
	}
	return false;
}

// --- Healing, experience, recall, amnesia ---

bool hp_player(int num)
{
	if (p_ptr->chp >= p_ptr->mhp) return false;
	// Summed as int before the comparison, so a huge num such as 5000 cannot overflow the s16b
	// field.
	const int hp = p_ptr->chp + num;
	if (hp >= p_ptr->mhp) {
		p_ptr->chp = p_ptr->mhp;
		p_ptr->chp_frac = 0;
	} else {
		p_ptr->chp = static_cast<s16b>(hp);
	}
	p_ptr->redraw |= PR_HP;
	p_ptr->window |= PW_PLAYER_0 | PW_PLAYER_1;
	// The wording follows the amount asked for, not the points regained.
	if (num < 5) msg_print("You feel a little better.");
	else if (num < 15) msg_print("You feel better.");
	else if (num < 35) msg_print("You feel much better.");
	else msg_print("You feel very good.");
	return true;
}

bool restore_level()
{
	if (p_ptr->exp >= p_ptr->max_exp) return false;
	msg_print("You feel your life energies returning.");
	p_ptr->exp = p_ptr->max_exp;
	// Needed after changing exp, so that the level and what depends on it follow the restored
	// experience.
	check_experience();
	return true;
}

void set_recall()
{
	if (p_ptr->location != LOC_TOWN || (adult_ironman && !p_ptr->total_winner)) {
		msg_print("Nothing happens.");
		return;
	}
	if (p_ptr->word_recall) {
		p_ptr->word_recall = 0;
		msg_print("A tension leaves the air around you...");
	} else {
		// The delay is 15 to 34. A second use while it is running takes the branch above and
		// cancels it.
		p_ptr->word_recall = static_cast<s16b>(15 + Rand_div(20));
		msg_print("The air about you becomes charged...");
	}
	p_ptr->redraw |= PR_STATUS;
}

bool lose_all_info()
{
	for (int i = 0; i < INVEN_TOTAL; i++) {
		object_type *o_ptr = &inventory[i];
		if (!o_ptr->k_idx) continue;
		// Fully identified items keep all their knowledge.
		if (o_ptr->ident & IDENT_FULLY) continue;
		// Values from INSCRIP_NULL up are special inscriptions sharing the discount field; they
		// go, while real discounts stay.
		if (o_ptr->discount >= INSCRIP_NULL) o_ptr->discount = 0;
		o_ptr->ident &= ~(IDENT_SENSE | IDENT_EMPTY | IDENT_KNOWN);
	}
	p_ptr->update |= PU_BONUS;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;
	// Makes the player forget the level map along with the items.
	wiz_dark();
	return true;
}
