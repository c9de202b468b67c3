// The flavour tables as a test found them: a test that deals flavours (or
// writes a word of its own into a table) keeps a FlavorGuard.
#pragma once

#include "objects/flavor.h"
#include "support/global_guard.h"
#include "world/dungeon.h"

// Puts every flavour table, the titles and the flavour seed back when it
// dies.
struct FlavorGuard {
	GlobalGuard<decltype(ring_adj)> ring{ring_adj};
	GlobalGuard<decltype(ring_col)> ring_colours{ring_col};
	GlobalGuard<decltype(amulet_adj)> amulet{amulet_adj};
	GlobalGuard<decltype(amulet_col)> amulet_colours{amulet_col};
	GlobalGuard<decltype(staff_adj)> staff{staff_adj};
	GlobalGuard<decltype(staff_col)> staff_colours{staff_col};
	GlobalGuard<decltype(wand_adj)> wand{wand_adj};
	GlobalGuard<decltype(wand_col)> wand_colours{wand_col};
	GlobalGuard<decltype(rod_adj)> rod{rod_adj};
	GlobalGuard<decltype(rod_col)> rod_colours{rod_col};
	GlobalGuard<decltype(food_adj)> food{food_adj};
	GlobalGuard<decltype(food_col)> food_colours{food_col};
	GlobalGuard<decltype(potion_adj)> potion{potion_adj};
	GlobalGuard<decltype(potion_col)> potion_colours{potion_col};
	GlobalGuard<decltype(scroll_adj)> titles{scroll_adj};
	GlobalGuard<decltype(scroll_col)> title_colours{scroll_col};
	GlobalGuard<decltype(seed_flavor)> seed{seed_flavor};
};
