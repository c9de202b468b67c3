// Storage of the monster lore (allocated at start-up, one record per race)
// and the routines that teach it; installs monster perception as the
// default of the hooks that refresh it.  Whenever the race shown in the recall
// window learns something, the window is marked for a refresh.
#include "monsters/lore.h"

#include "monsters/monster.h"
#include "monsters/visible.h"
#include "player/player.h"

#include <algorithm>

monster_lore *l_list = nullptr;

namespace {

constexpr s16b COUNT16_MAX = 32767;
constexpr byte COUNT8_MAX = 255;

void recall_changed(int r_idx)
{
	if (p_ptr->monster_race_idx == r_idx) p_ptr->window |= PW_MONSTER;
}


} // namespace

void lore_count(s16b &counter)
{
	if (counter < COUNT16_MAX) counter++;
}

void lore_count(byte &counter)
{
	if (counter < COUNT8_MAX) counter++;
}

void lore_do_probe(int m_idx)
{
	const monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	monster_lore *l_ptr = &l_list[m_ptr->r_idx];

	l_ptr->r_flags1 = r_ptr->flags1;
	l_ptr->r_flags2 = r_ptr->flags2;
	l_ptr->r_flags3 = r_ptr->flags3;

	recall_changed(m_ptr->r_idx);
}

void lore_do_probe2(int m_idx)
{
	const monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	monster_lore *l_ptr = &l_list[m_ptr->r_idx];

	l_ptr->r_flags1 = r_ptr->flags1;
	l_ptr->r_flags2 = r_ptr->flags2;
	l_ptr->r_flags3 = r_ptr->flags3;
	l_ptr->r_flags4 = r_ptr->flags4;
	l_ptr->r_flags5 = r_ptr->flags5;
	l_ptr->r_flags6 = r_ptr->flags6;
	l_ptr->r_flags7 = r_ptr->flags7;
	l_ptr->r_flags8 = r_ptr->flags8;

	recall_changed(m_ptr->r_idx);
}

void lore_treasure(int m_idx, int num_item, int num_gold)
{
	const monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	monster_lore *l_ptr = &l_list[m_ptr->r_idx];

	// The counts are bytes: a bigger drop is remembered as the cap.
	const int items = std::clamp(num_item, 0, int{COUNT8_MAX});
	const int gold = std::clamp(num_gold, 0, int{COUNT8_MAX});
	if (items > l_ptr->r_drop_item) l_ptr->r_drop_item = static_cast<byte>(items);
	if (gold > l_ptr->r_drop_gold) l_ptr->r_drop_gold = static_cast<byte>(gold);

	if (r_ptr->flags1 & RF1_DROP_GOOD) l_ptr->r_flags1 |= RF1_DROP_GOOD;
	if (r_ptr->flags1 & RF1_DROP_GREAT) l_ptr->r_flags1 |= RF1_DROP_GREAT;

	recall_changed(m_ptr->r_idx);
}
