// Character creation's stat costs and the clearing that every creation (and
// every restart of one) begins with: nothing of an earlier character, and
// nothing a previous game taught, survives it.
#include "player/birth.h"

#include "monsters/lore.h"
#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "world/info.h"
#include "world/quest.h"

#include <algorithm>
#include <iterator>

const int birth_stat_costs[BIRTH_STAT_COST_MAX] = {0, 1, 2, 4, 7, 11, 16, 22, 30};

s16b stat_use[A_MAX] = {};

namespace {

// The two quest levels every new game starts with.
constexpr byte FIRST_QUEST_LEVEL = 99;
constexpr byte SECOND_QUEST_LEVEL = 100;

// A new character has eaten its fill.
constexpr s16b BIRTH_FOOD = 9999;

void wipe_artifacts_and_quests()
{
	if (a_info && z_info)
		for (int i = 0; i < z_info->a_max; i++) a_info[i].cur_num = 0;
	for (quest &q : q_list) q.level = 0;
	q_list[0].level = FIRST_QUEST_LEVEL;
	q_list[1].level = SECOND_QUEST_LEVEL;
}

void wipe_kind_knowledge()
{
	if (!k_info || !z_info) return;
	for (int i = 1; i < z_info->k_max; i++) {
		k_info[i].tried = false;
		k_info[i].aware = false;
	}
}

void wipe_race_counts()
{
	if (!r_info || !z_info || z_info->r_max < 1) return;
	for (int i = 1; i < z_info->r_max; i++) {
		monster_race &r = r_info[i];
		r.cur_num = 0;
		r.max_num = (r.flags1 & RF1_UNIQUE) ? 1 : 100;
		if (l_list) l_list[i].r_pkills = 0;
	}
	// The last race is never met in a game.
	r_info[z_info->r_max - 1].max_num = 0;
}

}  // namespace

void player_wipe()
{
	*p_ptr = player_type{};
	for (object_type &o : inventory) object_wipe(&o);

	wipe_artifacts_and_quests();
	wipe_kind_knowledge();
	wipe_race_counts();

	p_ptr->food = BIRTH_FOOD;
	std::fill(std::begin(p_ptr->spell_order), std::end(p_ptr->spell_order), SPELL_ORDER_EMPTY);
}
