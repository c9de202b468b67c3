// The player world set up for projections: a sturdy player whose fighting
// style draws no dice, named objects for the object pass, the animation
// options and the pictures it draws, and the monster-pass counters, all
// put back when the test ends.
#pragma once

#include "files/options.h"
#include "magic/project.h"
#include "objects/visual.h"
#include "player/player.h"
#include "player/player_world.h"
#include "support/global_guard.h"
#include "world/cave.h"

#include <cstring>
#include <string>
#include <vector>

using Msgs = std::vector<std::string>;

class ProjectWorld : public PlayerWorld {
protected:
	ProjectWorld()
	{
		name(K_POTION, "Cure Light Wounds");
		name(K_WAND, "Stinking Cloud");
		name(K_SCROLL, "Light");
		p_ptr->pgroove = GROOVE_DRUNK;
		p_ptr->mhp = p_ptr->chp = 1000;
		p_ptr->m_meter = 1000;
		op_ptr->delay_factor = 0;
		op_ptr->hitpoint_warn = 0;
		said();
	}

	void name(int k_idx, const char *text)
	{
		k_names_.insert(k_names_.end(), text, text + std::strlen(text) + 1);
		w_.kinds()[k_idx].name = static_cast<u32b>(k_names_.size() - std::strlen(text) - 1);
		k_name = k_names_.data();
	}

	// Moves the player to a grid of the laid map.
	static void place_player(int y, int x)
	{
		cave_m_idx[p_ptr->py][p_ptr->px] = 0;
		p_ptr->py = static_cast<s16b>(y);
		p_ptr->px = static_cast<s16b>(x);
		cave_m_idx[y][x] = -1;
	}

	// Puts every grid of the level in view.
	static void all_in_view()
	{
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++) cave_info[y][x] |= CAVE_VIEW;
	}

	GlobalGuard<decltype(op_ptr->delay_factor)> keep_delay_{op_ptr->delay_factor};
	GlobalGuard<decltype(op_ptr->hitpoint_warn)> keep_warn_{op_ptr->hitpoint_warn};
	GlobalGuard<decltype(misc_to_attr)> keep_attr_{misc_to_attr};
	GlobalGuard<decltype(misc_to_char)> keep_char_{misc_to_char};
	GlobalGuard<int> keep_m_n_{project_m_n};
	GlobalGuard<int> keep_m_y_{project_m_y};
	GlobalGuard<int> keep_m_x_{project_m_x};
};
