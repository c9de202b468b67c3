// Vaults: the choice of a plan from v_info and the two passes of its
// legend, terrain first, then monsters and treasure.
//
// A plan is laid only where it meets the level arrays, and its text is read
// no further than its end, so neither a plan too large for its blocks nor
// one shorter than its rows and columns can reach outside its storage.
// Nothing is placed on the border rows and columns, which the level later
// turns into permanent wall.
#include "world/room.h"

#include "files/options.h"
#include "monsters/place.h"
#include "objects/generate.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/grid_place.h"
#include "world/info.h"

namespace {

// Random draws of a plan before the first plan of the kind is taken; with
// at least one plan of the kind this is never reached in practice.
constexpr int kVaultDraws = 10000;



int depth()
{
	return p_ptr->depth;
}

// Calls f(y, x, c) for every character of the plan, row by row; a text
// that ends early leaves the rest of the plan as spaces.
template <class F>
void for_each_plan_grid(int yval, int xval, int ymax, int xmax, cptr data, F f)
{
	const int y0 = yval - ymax / 2;
	const int x0 = xval - xmax / 2;
	cptr t = data ? data : "";
	for (int dy = 0; dy < ymax; dy++) {
		for (int dx = 0; dx < xmax; dx++) {
			const char c = *t;
			if (c) t++;
			if (!c || c == ' ') continue;
			f(y0 + dy, x0 + dx, c);
		}
	}
}

void lay_terrain(int y, int x, char c)
{
	if (!in_bounds(y, x)) return;
	cave_set_feat(y, x, FEAT_FLOOR);
	cave_info[y][x] |= CAVE_ROOM | CAVE_ICKY;
	switch (c) {
	case '#': cave_set_feat(y, x, FEAT_GRANITE_INNER); break;
	case '%': cave_set_feat(y, x, FEAT_GRANITE_OUTER); break;
	case '*':
		if (!in_bounds_fully(y, x)) break;
		if (Rand_div(100) <= 74) place_object(y, x, false, false);
		else place_trap(y, x);
		break;
	case '^':
		if (in_bounds_fully(y, x)) place_trap(y, x);
		break;
	case '+': place_secret_door(y, x); break;
	case 'G': cave_set_feat(y, x, FEAT_SHOP_EXTRA); break;
	case 'R': cave_set_feat(y, x, FEAT_SHOP_RAMEN); break;
	case 'T': cave_set_feat(y, x, FEAT_MAP_WALL_T); break;
	case 'V': cave_set_feat(y, x, FEAT_SHOP_VENDING); break;
	case 'X': cave_set_feat(y, x, FEAT_PERM_INNER); break;
	default: break;
	}
}

void vault_monster(int y, int x, int deeper)
{
	monster_level = static_cast<s16b>(depth() + deeper);
	place_monster(y, x, true, true);
	monster_level = static_cast<s16b>(depth());
}

void vault_object(int y, int x, int deeper, bool good, bool great)
{
	object_level = static_cast<s16b>(depth() + deeper);
	place_object(y, x, good, great);
	object_level = static_cast<s16b>(depth());
}

void lay_inhabitants(int y, int x, char c)
{
	if (!in_bounds_fully(y, x)) return;
	switch (c) {
	case '&': vault_monster(y, x, 5); break;
	case '@': vault_monster(y, x, 11); break;
	case '9':
		vault_monster(y, x, 9);
		vault_object(y, x, 7, true, false);
		break;
	case '8':
		vault_monster(y, x, 40);
		vault_object(y, x, 20, true, true);
		break;
	case ',':
		if (Rand_div(100) < 50) vault_monster(y, x, 3);
		if (Rand_div(100) < 50) vault_object(y, x, 7, false, false);
		break;
	default: break;
	}
}

// A plan of the kind drawn at random, or -1 when the table has none.
int choose_vault(int typ)
{
	const int v_max = (z_info && v_info) ? z_info->v_max : 0;
	int first = -1;
	for (int i = 0; i < v_max && first < 0; i++)
		if (v_info[i].typ == typ) first = i;
	if (first < 0) return -1;

	for (int n = 0; n < kVaultDraws; n++) {
		const int i = Rand_div(v_max);
		if (v_info[i].typ == typ) return i;
	}
	return first;
}

}  // namespace

void build_vault(int yval, int xval, int ymax, int xmax, cptr data)
{
	for_each_plan_grid(yval, xval, ymax, xmax, data, lay_terrain);
	for_each_plan_grid(yval, xval, ymax, xmax, data, lay_inhabitants);
}

bool build_vault_room(int yval, int xval, int typ)
{
	const int v_idx = choose_vault(typ);
	if (v_idx < 0) return false;
	const vault_type *v_ptr = &v_info[v_idx];
	cptr name = v_name ? v_name + v_ptr->name : "";

	if (typ == ROOM_LESSER_VAULT) {
		if (cheat_room) msg_format("Lesser vault (%s)", name);
	} else {
		if (cheat_room) msg_format("Greater vault (%s)", name);
	}
	rating = static_cast<s16b>(rating + v_ptr->rat);
	if (depth() <= 50 || Rand_div((depth() - 40) * (depth() - 40) + 1) <= 398) good_item_flag = true;

	build_vault(yval, xval, v_ptr->hgt, v_ptr->wid, v_text ? v_text + v_ptr->text : "");
	return true;
}
