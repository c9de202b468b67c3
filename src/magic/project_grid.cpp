// What a projection does to the terrain of a grid and to the objects lying
// there.
//
// Guarantees: permanent walls and the special wall features never change;
// walls, doors and glyphs are only built on bare floor with nothing on it;
// artifacts and objects that ignore the element survive; the pile is walked
// so that destroying an object never loses the rest of it.
#include "magic/project.h"

#include "magic/object_area_magic.h"
#include "magic/player_damage.h"
#include "objects/desc.h"
#include "objects/generate.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/grid_place.h"

namespace {

// The radius of the earthquake that radiation raises on every grid.
constexpr int RADIATION_QUAKE_RAD = 8;
// Percent chance that rubble turned to mud held an object.
constexpr int RUBBLE_OBJECT_CHANCE = 10;

// Lighting and darkening a grid in view ask for the same updates, since either can change what the
// player sees and which monsters show.
constexpr u32b VIEW_CHANGED = PU_UN_VIEW | PU_VIEW | PU_MONSTERS;

bool in_view(int y, int x)
{
	return cave_info[y][x] & CAVE_VIEW;
}

bool marked(int y, int x)
{
	return cave_info[y][x] & CAVE_MARK;
}

// The gate for walls, doors, glyphs and traps alike. The monster index must be exactly zero, so a
// negative index blocks building just as a positive one does.
bool empty_floor(int y, int x)
{
	return cave_feat[y][x] == FEAT_FLOOR && cave_o_idx[y][x] == 0 && cave_m_idx[y][x] == 0;
}

// Walls and doors forget what the player remembered of them as they change.
void reshape(int y, int x, int feat)
{
	cave_info[y][x] &= ~CAVE_MARK;
	cave_set_feat(y, x, feat);
}

// The hidden trap is tested on its own because it is not relied on to lie inside the numbered
// range of visible traps.
bool is_trap(int feat)
{
	return feat == FEAT_HIDDEN_TRAP || (feat >= FEAT_TRAP_FIRST && feat <= FEAT_TRAP_LAST);
}

// A half-open range: the secret door itself is left out, so destroy_door does not take it for a
// closed door.
bool is_closed_door(int feat)
{
	return feat >= FEAT_CLOSED_DOOR && feat < FEAT_SECRET_DOOR;
}

// The range stops short of the jammed doors, so disarm_grid unlocks a door but does not free a
// jammed one.
bool is_locked_door(int feat)
{
	return feat >= FEAT_LOCKED_DOOR_FIRST && feat < FEAT_JAMMED_DOOR_FIRST;
}

// The glow is set whether or not the grid is in view; the return value and the update request
// depend on the view alone.
bool light_grid(int y, int x)
{
	cave_info[y][x] |= CAVE_GLOW;
	if (!in_view(y, x)) return false;
	p_ptr->update |= VIEW_CHANGED;
	return true;
}

bool darken_grid(int y, int x)
{
	cave_info[y][x] &= ~CAVE_GLOW;
	// Only features numbered up to the hidden trap are forgotten in the dark. Higher ones, such as
	// walls and doors, stay on the player's map.
	if (cave_feat[y][x] <= FEAT_HIDDEN_TRAP) cave_info[y][x] &= ~CAVE_MARK;
	if (!in_view(y, x)) return false;
	p_ptr->update |= VIEW_CHANGED;
	return true;
}

bool turn_to_mud(int y, int x)
{
	const int feat = cave_feat[y][x];
	// The upper bound protects the permanent walls: anything numbered above solid granite is
	// refused even though it carries the wall flag.
	if (!(cave_info[y][x] & CAVE_WALL) || feat > FEAT_GRANITE_SOLID) return false;

	bool notice = false;
	// Read before reshape, which clears the mark; asked afterwards, the answer would be no every
	// time.
	const bool seen = marked(y, x);
	// One range runs from magma with hidden gold to quartz with gold, so a vein whose treasure the
	// player never noticed pays out too.
	const bool treasure = feat >= FEAT_MAGMA_HIDDEN_GOLD && feat <= FEAT_QUARTZ_GOLD;
	const bool rubble = feat == FEAT_RUBBLE;
	// The tests go from high feature numbers downward because most of them have only a lower
	// bound, so their order matters. Whatever is left at the end is reported as a door.
	if (feat >= FEAT_GRANITE) {
		if (seen) msg_print("The wall turns into mud!");
	} else if (treasure) {
		if (seen) {
			msg_print("The vein turns into mud!");
			msg_print("You have found something!");
		}
	} else if (feat >= FEAT_MAGMA) {
		if (seen) msg_print("The vein turns into mud!");
	} else if (rubble) {
		if (seen) msg_print("The rubble turns into mud!");
	} else {
		if (seen) msg_print("The door turns into mud!");
	}
	if (seen) notice = true;

	// The floor comes first so that gold or an object is placed on an open grid and not inside
	// rock.
	reshape(y, x, FEAT_FLOOR);
	if (treasure) place_gold(y, x);
	if (rubble && Rand_div(100) < RUBBLE_OBJECT_CHANCE) {
		place_object(y, x, false, false);
		// The mark was cleared by reshape just above, so the find is judged by whether the grid is
		// seen now. It can count as noticed even if the rubble itself was unknown.
		if (cave_info[y][x] & CAVE_SEEN) {
			msg_print("There was something buried in the rubble!");
			notice = true;
		}
	}
	// Requested even when nothing was seen, because the new opening also changes the paths that
	// the flow data describes.
	p_ptr->update |= PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW;
	return notice;
}

bool destroy_door(int y, int x)
{
	const int feat = cave_feat[y][x];
	const bool door = is_closed_door(feat);
	if (!(feat == FEAT_OPEN_DOOR || feat == FEAT_BROKEN_DOOR || is_trap(feat) || door)) return false;

	bool notice = false;
	if (in_view(y, x)) {
		msg_print("There is a bright flash of light!");
		notice = true;
		// Only a closed door blocked sight, so removing a trap or an open door needs no new view.
		if (door) p_ptr->update |= PU_VIEW | PU_MONSTERS;
	}
	// Doors go through reshape and lose their mark; a trap grid keeps it, so the player still
	// remembers the floor there.
	if (door || feat == FEAT_OPEN_DOOR || feat == FEAT_BROKEN_DOOR) reshape(y, x, FEAT_FLOOR);
	else cave_set_feat(y, x, FEAT_FLOOR);
	return notice;
}

bool disarm_grid(int y, int x)
{
	bool notice = false;
	if (cave_feat[y][x] == FEAT_SECRET_DOOR) {
		place_closed_door(y, x);
		if (in_view(y, x)) notice = true;
	}
	// Read again after the secret door was replaced: if the door put there is a locked one, the
	// same pass goes on to unlock it.
	const int feat = cave_feat[y][x];
	if (is_trap(feat)) {
		if (in_view(y, x)) {
			msg_print("There is a bright flash of light!");
			notice = true;
		}
		cave_set_feat(y, x, FEAT_FLOOR);
	} else if (is_locked_door(feat)) {
		cave_set_feat(y, x, FEAT_CLOSED_DOOR);
		if (in_view(y, x)) {
			msg_print("Click!");
			notice = true;
		}
	}
	return notice;
}

// The return value tells whether the player remembers the grid, not whether something was built;
// building on an unmarked grid still gives false.
bool build_on_floor(int y, int x, int feat)
{
	if (!empty_floor(y, x)) return false;
	cave_set_feat(y, x, feat);
	p_ptr->update |= PU_VIEW | PU_MONSTERS;
	return marked(y, x);
}

// The note an object's destruction is told with, plural form first.
struct Note {
	// Both forms begin with a space because strike_object joins them directly to the object's
	// name.
	cptr plural;
	cptr single;
};
constexpr Note MELT{" melt!", " melts!"};
constexpr Note DESTROYED{" are destroyed!", " is destroyed!"};
constexpr Note BURN{" burn up!", " burns up!"};
constexpr Note SHATTER{" shatter!", " shatters!"};
constexpr Note SUCKED{" get sucked into the swamp!", " gets sucked into the swamp!"};

// The verdict of one effect on one object.
struct Verdict {
	// With kill unset nothing is said. With kill and ignore both set the object stays and is
	// reported as unaffected, so ignore and note mean something only beside kill.
	bool kill = false;
	bool ignore = false;
	Note note{};
};

// Each call replaces the whole verdict, so where a type tests two elements the last match decides.
// Plasma on an object that hates both fire and lightning uses the lightning note and flag. An
// ignore_flag of zero means that no flag can save the object.
void doom(Verdict &v, const Note &note, u32b f3, u32b ignore_flag)
{
	v.kill = true;
	v.note = note;
	v.ignore = ignore_flag && (f3 & ignore_flag);
}

Verdict judge(const object_type *o_ptr, int typ)
{
	u32b f1 = 0, f2 = 0, f3 = 0;
	object_flags(o_ptr, &f1, &f2, &f3);
	Verdict v;
	switch (typ) {
	case GF_ACID:
		if (hates_acid(o_ptr)) doom(v, MELT, f3, TR3_IGNORE_ACID);
		break;
	case GF_ELEC:
		if (hates_elec(o_ptr)) doom(v, DESTROYED, f3, TR3_IGNORE_ELEC);
		break;
	case GF_FIRE:
		if (hates_fire(o_ptr)) doom(v, BURN, f3, TR3_IGNORE_FIRE);
		break;
	case GF_COLD:
		if (hates_cold(o_ptr)) doom(v, SHATTER, f3, TR3_IGNORE_COLD);
		break;
	case GF_PLASMA:
		if (hates_fire(o_ptr)) doom(v, BURN, f3, TR3_IGNORE_FIRE);
		if (hates_elec(o_ptr)) doom(v, DESTROYED, f3, TR3_IGNORE_ELEC);
		break;
	case GF_EXPLOSION:
		if (hates_fire(o_ptr)) doom(v, BURN, f3, TR3_IGNORE_FIRE);
		if (hates_cold(o_ptr)) doom(v, SHATTER, f3, TR3_IGNORE_COLD);
		break;
	case GF_ICE: case GF_FORCE: case GF_SOUND: case GF_SHARDS:
		if (hates_cold(o_ptr)) doom(v, SHATTER, f3, 0);
		break;
	case GF_MANA: case GF_RADIATION:
		doom(v, DESTROYED, f3, 0);
		break;
	case GF_HOLY_ORB:
		if (o_ptr->ident & IDENT_CURSED) doom(v, DESTROYED, f3, 0);
		break;
	case GF_SWAMP:
		doom(v, SUCKED, f3, 0);
		break;
	default:
		break;
	}
	return v;
}

// Unlocks and disarms a locked or trapped chest; TRUE when the player saw it.
bool open_chest(object_type *o_ptr)
{
	// A positive pval marks a chest still locked or trapped. Negating it, say 5 to -5, keeps the
	// size of the number and makes a second pass return here.
	if (o_ptr->tval != TV_CHEST || o_ptr->pval <= 0) return false;
	o_ptr->pval = static_cast<s16b>(-o_ptr->pval);
	object_known(o_ptr);
	if (!o_ptr->marked) return false;
	msg_print("Click!");
	return true;
}

// One object's fate; TRUE when the player had seen it reached.
bool strike_object(int o_idx, int y, int x, int typ)
{
	object_type *o_ptr = &o_list[o_idx];
	// Handled ahead of judge, which has no case for these two types and would report no effect.
	if (typ == GF_KILL_DOOR || typ == GF_KILL_TRAP) return open_chest(o_ptr);

	const Verdict v = judge(o_ptr, typ);
	if (!v.kill) return false;

	const bool plural = o_ptr->number > 1;
	const bool seen = o_ptr->marked;
	char name[OBJECT_DESC_MAX] = "";
	// The name is built while the object still exists, since the destruction message needs its
	// number and description.
	if (seen) object_desc(name, sizeof(name), o_ptr, FALSE, 0);

	if (o_ptr->name1 || v.ignore) {
		if (seen) msg_format("The %s %s unaffected!", name, plural ? "are" : "is");
		return seen;
	}
	if (seen) msg_format("The %s%s", name, plural ? v.note.plural : v.note.single);
	// From here on o_ptr must not be read; only the copies taken above are used.
	delete_object_idx(o_idx);
	if (lite_spot_hook) lite_spot_hook(y, x);
	return seen;
}

}  // namespace

// Caster, distance and damage play no part here: a grid either changes fully or not at all.
bool project_f(int who, int r, int y, int x, int dam, int typ)
{
	(void)who;
	(void)r;
	(void)dam;
	if (!in_bounds(y, x)) return false;

	switch (typ) {
	case GF_LITE_WEAK: case GF_LITE: return light_grid(y, x);
	case GF_DARK_WEAK: case GF_DARK: return darken_grid(y, x);
	case GF_RADIATION:
		earthquake(y, x, RADIATION_QUAKE_RAD);
		return false;
	case GF_KILL_WALL: return turn_to_mud(y, x);
	case GF_KILL_DOOR: return destroy_door(y, x);
	case GF_KILL_TRAP: return disarm_grid(y, x);
	case GF_MAKE_WALL: return build_on_floor(y, x, FEAT_GRANITE_SOLID);
	case GF_MAKE_DOOR: return build_on_floor(y, x, FEAT_CLOSED_DOOR);
	case GF_MAKE_GLYPH: return build_on_floor(y, x, FEAT_WARD_GLYPH);
	case GF_MAKE_TRAP:
		// Making a trap gives false even on success, so the new trap does not count as noticed.
		if (empty_floor(y, x)) place_trap(y, x);
		return false;
	default: return false;
	}
}

bool project_o(int who, int r, int y, int x, int dam, int typ)
{
	(void)who;
	(void)r;
	(void)dam;
	if (!in_bounds(y, x)) return false;

	bool notice = false;
	int next = 0;
	// An index of zero ends the pile, and one at or beyond o_max stops the walk rather than
	// reading past the objects in use.
	for (int o_idx = cave_o_idx[y][x]; o_idx > 0 && o_idx < o_max; o_idx = next) {
		// Taken first: the object may be deleted below.
		next = o_list[o_idx].next_o_idx;
		if (strike_object(o_idx, y, x, typ)) notice = true;
	}
	return notice;
}
