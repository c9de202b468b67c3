// Damage to monsters and monster death.
//
// Guarantees: the monster's possessions all reach the floor (each leaves
// the object list before its copy is dropped, so a full list cannot swallow
// it); a fixed artifact is never made a second time; the search for a
// magical staircase ends, falling back to the nearest grid that can take
// one and making none only when the level has no such grid; the quest
// marks, the experience and the victory follow every kill exactly once.
#include "monsters/monster_death.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "monsters/visible.h"
#include "objects/artifact.h"
#include "objects/generate.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/rand.h"
#include "player/exp.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/quest.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Steps of the random walk toward a grid that may become a staircase.
constexpr int STAIR_WALK_STEPS = 1000;

// Chance in 100 that a hit which could kill it next time frightens a
// monster.
constexpr int PANIC_CHANCE = 80;

s32b randint(s32b m)
{
	return Rand_div(m) + 1;
}

// --- Death ---

// The coins of a creeping-coins race, named by a word in its name.
byte coin_type_of(const monster_race *r_ptr)
{
	if (r_ptr->d_char != '$') return 0;
	struct Coin {
		cptr word;
		byte type;
	};
	static const Coin coins[] = {
		{" copper ", 2}, {" silver ", 5}, {" gold ", 10}, {" mithril ", 16}, {" adamantite ", 17},
		{"Copper ", 2},  {"Silver ", 5},  {"Gold ", 10},  {"Mithril ", 16},  {"Adamantite ", 17},
	};
	cptr name = r_name + r_ptr->name;
	for (const Coin &c : coins)
		if (std::strstr(name, c.word)) return c.type;
	return 0;
}

// The copy of each possession is dropped only after the object has left
// the list, so its slot is free for the copy.
void drop_possessions(monster_type *m_ptr)
{
	const int y = m_ptr->fy, x = m_ptr->fx;
	for (int steps = 0; m_ptr->hold_o_idx && steps < o_max; steps++) {
		object_type copy;
		object_copy(&copy, &o_list[m_ptr->hold_o_idx]);
		copy.held_m_idx = 0;
		copy.next_o_idx = 0;
		delete_object_idx(m_ptr->hold_o_idx);
		drop_near(&copy, -1, y, x);
	}
}

// The grid nearest (y, x) that may become a staircase: false for none.
bool nearest_valid_grid(int y, int x, int &sy, int &sx)
{
	int best = INT_MAX;
	for (int ty = 1; ty < DUNGEON_HGT - 1; ty++) {
		for (int tx = 1; tx < DUNGEON_WID - 1; tx++) {
			const int d = distance(y, x, ty, tx);
			if (d >= best || !cave_valid_bold(ty, tx)) continue;
			best = d;
			sy = ty;
			sx = tx;
		}
	}
	return best != INT_MAX;
}

// A staircase appears where the monster fell, or as near as the terrain
// allows.
void magical_stair(int y, int x, int feat)
{
	for (int steps = 0; !cave_valid_bold(y, x) && steps < STAIR_WALK_STEPS; steps++) {
		int ny, nx;
		scatter(&ny, &nx, y, x, 1, 0);
		y = ny;
		x = nx;
	}
	if (!cave_valid_bold(y, x) && !nearest_valid_grid(y, x, y, x)) return;

	delete_object(y, x);
	msg_print("A magical staircase appears...");
	cave_set_feat(y, x, feat);
	p_ptr->update |= PU_VIEW | PU_MONSTERS | PU_UN_FLOW | PU_FLOW;
}

// A fixed artifact made from its kind, unless it exists already.
void drop_fixed_artifact(int tval, int sval, int a_idx, int y, int x)
{
	if (a_idx >= z_info->a_max || a_info[a_idx].cur_num) return;
	const s16b k_idx = lookup_kind(tval, sval);
	if (!k_idx) return;
	object_type obj;
	object_prep(&obj, k_idx);
	obj.name1 = static_cast<byte>(a_idx);
	apply_magic(&obj, -1, TRUE, TRUE, TRUE);
	drop_near(&obj, -1, y, x);
}

void drop_quest_item(int sval, int y, int x)
{
	const s16b k_idx = lookup_kind(TV_QUEST_ITEM, sval);
	if (!k_idx) return;
	object_type obj;
	object_prep(&obj, k_idx);
	drop_near(&obj, -1, y, x);
}

void drop_chosen(int r_idx, int y, int x)
{
	switch (r_idx) {
	case MON_QUEST_DROP_A:
		drop_fixed_artifact(TV_HELM, 5, ART_UNPLACED_41, y, x);
		drop_quest_item(SV_QUEST_ITEM_0, y, x);
		break;
	case MON_QUEST_DROP_B: drop_quest_item(SV_QUEST_ITEM_1, y, x); break;
	default:
		drop_fixed_artifact(TV_HAFTED_WEAPON, 50, ART_FIXED_111, y, x);
		drop_fixed_artifact(TV_CROWN, 50, ART_FIXED_34, y, x);
		break;
	}
}

int number_of_drops(const monster_race *r_ptr)
{
	int n = 0;
	if ((r_ptr->flags1 & RF1_DROP_60) && Rand_div(100) < 60) n++;
	if ((r_ptr->flags1 & RF1_DROP_90) && Rand_div(100) < 90) n++;
	if (r_ptr->flags1 & RF1_DROP_1D2) n += damroll(1, 2);
	if (r_ptr->flags1 & RF1_DROP_2D2) n += damroll(2, 2);
	if (r_ptr->flags1 & RF1_DROP_3D2) n += damroll(3, 2);
	if (r_ptr->flags1 & RF1_DROP_4D2) n += damroll(4, 2);
	return n;
}

bool drops_object(const monster_race *r_ptr)
{
	if (r_ptr->flags1 & RF1_ONLY_ITEM) return true;
	if (r_ptr->flags1 & RF1_ONLY_GOLD) return false;
	if (too_much_junk) return Rand_div(100) >= 95;
	return Rand_div(100) >= 50;
}

// The race's random treasure; the objects and the gold dropped.
void drop_treasure(const monster_race *r_ptr, int y, int x, int &objects, int &gold)
{
	const bool good = (r_ptr->flags1 & RF1_DROP_GOOD) != 0;
	const bool great = (r_ptr->flags1 & RF1_DROP_GREAT) != 0;
	const int n = number_of_drops(r_ptr);
	for (int j = 0; j < n; j++) {
		object_type obj;
		object_wipe(&obj);
		if (drops_object(r_ptr)) {
			if (!make_object(&obj, good, great)) continue;
			objects++;
		} else {
			if (!make_gold(&obj)) continue;
			gold++;
		}
		drop_near(&obj, -1, y, x);
	}
}

void win_the_game()
{
	p_ptr->total_winner = 1;
	p_ptr->redraw |= PR_TITLE;
	msg_print("*** CONGRATULATIONS ***");
	msg_print("You have won the game!");
	msg_print("You may retire (commit suicide) when you are ready.");
}

// The quests of the questor's level are done; the last one wins the game.
void finish_quests(const monster_race *r_ptr, int y, int x)
{
	int remaining = 0;
	for (quest &q : q_list) {
		if (q.level == r_ptr->level) q.level = 0;
		if (q.level) remaining++;
	}
	magical_stair(y, x, FEAT_DOWN_STAIR);
	if (!remaining) win_the_game();
}

// --- Damage ---

void kill_message(const monster_type *m_ptr, const monster_race *r_ptr, cptr note)
{
	char m_name[MONSTER_DESC_LEN];
	monster_desc(m_name, m_ptr, 0);
	const s16b r_idx = m_ptr->r_idx;
	if (note) {
		message_format(MSG_KILL, r_idx, "%^s%s", m_name, note);
	} else if (!m_ptr->ml) {
		message_format(MSG_KILL, r_idx, "You have killed %s.", m_name);
	} else if ((r_ptr->flags3 & (RF3_DEMON | RF3_UNDEAD)) || (r_ptr->flags2 & RF2_STUPID) ||
	           (r_ptr->d_char && std::strchr("Evg", r_ptr->d_char))) {
		message_format(MSG_KILL, r_idx, "You have destroyed %s.", m_name);
	} else {
		message_format(MSG_KILL, r_idx, "You have slain %s.", m_name);
	}
}

void mark_quests(s16b r_idx, const monster_race *r_ptr)
{
	if (r_ptr->flags8 & RF8_DUEL_LAST) p_ptr->normal_quests[3] = 2;
	if (r_idx == MON_LOCATION13_BOSS) p_ptr->normal_quests[4] = 2;
	if (r_idx == MON_LATE_BOSS_LAST) p_ptr->normal_quests[6] = 2;
}

// The kill's experience, with the fraction carried in exp_frac.
void gain_kill_exp(const monster_race *r_ptr)
{
	const long long lev = std::max<int>(1, p_ptr->lev);
	const long long v = static_cast<long long>(r_ptr->mexp) * r_ptr->level;
	long long whole = v / lev;
	const long long fraction = (v % lev) * 65536 / lev + p_ptr->exp_frac;
	if (fraction > 65535) {
		p_ptr->exp_frac = static_cast<u16b>(fraction & 0xFFFF);
		whole++;
	} else {
		p_ptr->exp_frac = static_cast<u16b>(fraction);
	}
	gain_exp(static_cast<s32b>(std::clamp<long long>(whole, 0, PY_MAX_EXP)));
}

void kill_monster(int m_idx, cptr note)
{
	monster_type *m_ptr = &m_list[m_idx];
	const s16b r_idx = m_ptr->r_idx;
	monster_race *r_ptr = &r_info[r_idx];

	kill_message(m_ptr, r_ptr, note);
	mark_quests(r_idx, r_ptr);
	gain_kill_exp(r_ptr);
	monster_death(m_idx);
	if (r_ptr->flags1 & RF1_UNIQUE) r_ptr->max_num = 0;
	if (m_ptr->ml || (r_ptr->flags1 & RF1_UNIQUE)) {
		lore_count(l_list[r_idx].r_pkills);
		lore_count(l_list[r_idx].r_tkills);
		monster_race_track(r_idx);
	}
	delete_monster_idx(m_idx);
}

// A hit wears fear down by a random part of the damage.
void wear_fear(monster_type *m_ptr, int dam, bool &fear)
{
	if (!m_ptr->monfear || dam <= 0) return;
	const int t = randint(dam);
	if (t >= m_ptr->monfear) {
		m_ptr->monfear = 0;
		fear = FALSE;
	} else {
		m_ptr->monfear = static_cast<byte>(m_ptr->monfear - t);
	}
}

void maybe_frighten(monster_type *m_ptr, const monster_race *r_ptr, int dam, bool &fear)
{
	if (m_ptr->monfear || dam <= 0 || (r_ptr->flags3 & RF3_NO_FEAR)) return;
	const long long percentage = m_ptr->maxhp > 0 ? 100LL * m_ptr->hp / m_ptr->maxhp : 0;
	const bool deadly = dam >= m_ptr->hp;
	if (!(randint(10) >= percentage || (deadly && Rand_div(100) < PANIC_CHANCE))) return;
	fear = TRUE;
	const long long length = (deadly && percentage > 7) ? randint(10) + 20 : randint(10) + (11 - percentage) * 5;
	m_ptr->monfear = static_cast<byte>(std::clamp<long long>(length, 1, 255));
}

}  // namespace

bool mon_take_hit(int m_idx, int dam, bool *fear, cptr note)
{
	if (m_idx <= 0 || m_idx >= m_max || !m_list[m_idx].r_idx) return FALSE;
	bool ignored_fear = FALSE;
	bool &scared = fear ? *fear : ignored_fear;

	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];

	if (p_ptr->health_who == m_idx) p_ptr->redraw |= PR_HEALTH;
	m_ptr->csleep = 0;
	m_ptr->hp = static_cast<s16b>(std::max<long long>(SHRT_MIN, static_cast<long long>(m_ptr->hp) - dam));

	if (r_ptr->flags3 & RF3_FRIENDLY) {
		char m_name[MONSTER_DESC_LEN];
		monster_desc(m_name, m_ptr, 0);
		message_format(MSG_KILL, 0, "%s runs away!", m_name);
		delete_monster_idx(m_idx);
		return TRUE;
	}

	if (m_ptr->hp < 0) {
		kill_monster(m_idx, note);
		scared = FALSE;
		return TRUE;
	}

	wear_fear(m_ptr, dam, scared);
	maybe_frighten(m_ptr, r_ptr, dam, scared);
	return FALSE;
}

void monster_death(int m_idx)
{
	if (m_idx <= 0 || m_idx >= m_max || !m_list[m_idx].r_idx) return;
	monster_type *m_ptr = &m_list[m_idx];
	const monster_race *r_ptr = &r_info[m_ptr->r_idx];
	const int y = m_ptr->fy, x = m_ptr->fx;
	const bool seen = m_ptr->ml || (r_ptr->flags1 & RF1_UNIQUE);

	coin_type = coin_type_of(r_ptr);
	drop_possessions(m_ptr);
	if (r_ptr->flags8 & RF8_UP_QUESTOR) magical_stair(y, x, FEAT_UP_STAIR);
	if (r_ptr->flags1 & RF1_DROP_CHOSEN) drop_chosen(m_ptr->r_idx, y, x);

	object_level = static_cast<s16b>(p_ptr->location ? r_ptr->level : (p_ptr->depth + r_ptr->level) / 2);
	int objects = 0, gold = 0;
	drop_treasure(r_ptr, y, x, objects, gold);
	coin_type = 0;
	object_level = p_ptr->depth;

	if (seen && (objects || gold)) lore_treasure(m_idx, objects, gold);
	if (r_ptr->flags1 & RF1_QUESTOR) finish_quests(r_ptr, y, x);
}
