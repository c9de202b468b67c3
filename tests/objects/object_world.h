// A small world of object kinds, artifacts and ego types for the object
// tests, with an object list, a monster list and a level grid of their own.
//
// While an ObjectWorld lives, k_info, a_info, e_info, z_info, o_list and
// m_list point at its tables, the stacking options are off, the player is a
// non-wizard at (1, 1), and redraws are recorded; everything comes back
// when it dies, the level, the generators, the top line and the whole
// player record included.
#pragma once

#include "files/options.h"
#include "monsters/monster.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <utility>
#include <vector>

// Kinds of the fixture.
enum : s16b {
	K_POTION = 1,   // cost 100
	K_POTION_B,     // another potion, cost 40
	K_SWORD,        // 2d5, cost 200
	K_ARROW,        // 1d4, cost 2
	K_WAND,         // cost 500
	K_ROD,          // cost 900
	K_CHEST,
	K_RING,         // cost 1000
	K_JUNK,         // cost 0
	K_CURSED_BOOTS, // LIGHT_CURSE, cost 50
	K_BOOTS,        // to_a 2, cost 300
	K_FOOD,         // EASY_KNOW, cost 3
	K_STAFF,        // cost 600
	K_MECHA,        // cost 500000
	K_AMULET,       // cost 700
	K_SCROLL,       // cost 60
	K_QUEST,
	K_DEEP,         // a potion of level 50
	K_GOLD,
	K_MAX
};

// Artifacts and ego types.
enum : byte { A_BLADE = 1, ARTS_MAX };
enum : byte { E_SPEED = 1, E_WORTHLESS, EGOS_MAX };

class ObjectWorld {
public:
	explicit ObjectWorld(int slots = 256) : kinds_(K_MAX), arts_(ARTS_MAX), egos_(EGOS_MAX), objects_(slots), monsters_(8)
	{
		grid_reset();
		limits_.k_max = K_MAX;
		limits_.a_max = ARTS_MAX;
		limits_.e_max = EGOS_MAX;
		limits_.o_max = static_cast<u16b>(slots);
		limits_.m_max = 8;

		kind(K_POTION, TV_POTION, 0, 100);
		kind(K_POTION_B, TV_POTION, 1, 40);
		kind(K_SWORD, TV_SWORD, 1, 200).dd = 2;
		kinds_[K_SWORD].ds = 5;
		kind(K_ARROW, TV_ARROWS, 1, 2).dd = 1;
		kinds_[K_ARROW].ds = 4;
		kind(K_WAND, TV_WAND, 0, 500);
		kind(K_ROD, TV_ROD, 0, 900);
		kind(K_CHEST, TV_CHEST, 1, 20);
		kind(K_RING, TV_RING, 0, 1000);
		kind(K_JUNK, TV_JUNK, 0, 0);
		kind(K_CURSED_BOOTS, TV_BOOTS, 1, 50).flags3 = TR3_LIGHT_CURSE;
		kind(K_BOOTS, TV_BOOTS, 2, 300).to_a = 2;
		kind(K_FOOD, TV_FOOD, 0, 3).flags3 = TR3_EASY_KNOW;
		kind(K_STAFF, TV_STAFF, 0, 600);
		kind(K_MECHA, TV_MECHAS, 0, 500000);
		kind(K_AMULET, TV_AMULET, 0, 700);
		kind(K_SCROLL, TV_SCROLL, 0, 60);
		kind(K_QUEST, TV_QUEST_ITEM, 0, 10);
		kind(K_DEEP, TV_POTION, 2, 100).level = 50;
		kind(K_GOLD, TV_GOLD, 0, 1);

		artifact_type &a = arts_[A_BLADE];
		a.tval = TV_SWORD;
		a.sval = 1;
		a.cost = 5000;
		a.max_num = 1;
		a.cur_num = 1;
		a.flags1 = TR1_STR | TR1_SPEED | TR1_SLAY_EVIL;
		a.flags2 = TR2_RES_FIRE;
		a.flags3 = TR3_SEE_INVIS | TR3_IGNORE_ACID | TR3_IGNORE_FIRE;

		egos_[E_SPEED].cost = 10000;
		egos_[E_SPEED].flags1 = TR1_SPEED;
		egos_[E_SPEED].flags3 = TR3_FREE_ACT;
		egos_[E_WORTHLESS].cost = 0;

		z_info = &limits_;
		k_info = kinds_.data();
		a_info = arts_.data();
		e_info = egos_.data();
		o_list = objects_.data();
		m_list = monsters_.data();
		o_max = 1;
		o_cnt = 0;
		m_max = 1;
		stack_force_notes = stack_force_costs = adult_preserve = false;
		p_ptr->py = p_ptr->px = 1;
		p_ptr->wizard = false;
		p_ptr->redraw = p_ptr->window = 0;
		redrawn().clear();
		lite_spot_hook = [](int y, int x) { redrawn().emplace_back(y, x); };
		object_desc_hook = nullptr;
	}

	~ObjectWorld() = default;

	ObjectWorld(const ObjectWorld &) = delete;
	ObjectWorld &operator=(const ObjectWorld &) = delete;

	object_kind &kind(int k_idx, int tval, int sval, s32b cost)
	{
		object_kind &k = kinds_[k_idx];
		k.tval = static_cast<byte>(tval);
		k.sval = static_cast<byte>(sval);
		k.cost = cost;
		return k;
	}

	// A fresh object of a kind, as object_prep makes it.
	static object_type make(int k_idx, int number = 1)
	{
		object_type o{};
		object_prep(&o, k_idx);
		o.number = static_cast<byte>(number);
		return o;
	}

	// A monster standing on a grid, with no possessions.
	static s16b add_monster(int y, int x)
	{
		const s16b m = m_max++;
		m_list[m] = monster_type{};
		m_list[m].r_idx = 1;
		m_list[m].fy = static_cast<byte>(y);
		m_list[m].fx = static_cast<byte>(x);
		return m;
	}

	// Puts a copy of o at the head of a pile without any stacking, so a
	// test can build piles of objects that would otherwise merge.
	static s16b push(int y, int x, const object_type &o)
	{
		const s16b i = o_pop();
		if (!i) return 0;
		o_list[i] = o;
		o_list[i].iy = static_cast<byte>(y);
		o_list[i].ix = static_cast<byte>(x);
		o_list[i].next_o_idx = cave_o_idx[y][x];
		cave_o_idx[y][x] = i;
		return i;
	}

	// The same at the head of a monster's possessions.
	static s16b give(s16b m_idx, const object_type &o)
	{
		const s16b i = o_pop();
		if (!i) return 0;
		o_list[i] = o;
		o_list[i].held_m_idx = m_idx;
		o_list[i].next_o_idx = m_list[m_idx].hold_o_idx;
		m_list[m_idx].hold_o_idx = i;
		return i;
	}

	// Grids handed to lite_spot_hook, in order.
	static std::vector<std::pair<int, int>> &redrawn()
	{
		static std::vector<std::pair<int, int>> grids;
		return grids;
	}

	maxima &limits() { return limits_; }
	std::vector<object_kind> &kinds() { return kinds_; }
	std::vector<artifact_type> &artifacts() { return arts_; }
	std::vector<ego_item_type> &egos() { return egos_; }

private:
	// Declared first, so they are in place before the constructor changes
	// anything and put it all back after the tables below are gone.
	LevelGuard keep_level_;
	RandGuard keep_rand_;
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};  // messages said outside a capture
	GlobalGuard<decltype(message_column)> keep_msg_column_{message_column};
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(a_info)> keep_a_{a_info};
	GlobalGuard<decltype(e_info)> keep_e_{e_info};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<bool> keep_notes_{stack_force_notes};
	GlobalGuard<bool> keep_costs_{stack_force_costs};
	GlobalGuard<bool> keep_preserve_{adult_preserve};
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<decltype(lite_spot_hook)> keep_spot_{lite_spot_hook};
	GlobalGuard<decltype(object_desc_hook)> keep_desc_{object_desc_hook};
	maxima limits_{};
	std::vector<object_kind> kinds_;
	std::vector<artifact_type> arts_;
	std::vector<ego_item_type> egos_;
	std::vector<object_type> objects_;
	std::vector<monster_type> monsters_;
};
