// The fixed test character, made the way a loaded character is: stats and
// rolls first, then the derived values from the game's own recomputation.
#include "support/test_character.h"

#include "magic/spell_types.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/dungeon.h"

#include <cstdio>

void make_test_character(int pclass)
{
	player_type &p = *p_ptr;
	p.prace = 0;
	p.pclass = static_cast<byte>(pclass);
	p.psex = 1;
	rp_ptr = &p_info[0];
	cp_ptr = &c_info[pclass];
	sp_ptr = &sex_info[1];
	mp_ptr = &c_info[pclass].spells;
	p.hitdie = 10;
	p.expfact = 100;
	p.lev = p.max_lev = 1;
	p.age = 20;
	for (int i = 0; i < A_MAX; i++) p.stat_max[i] = p.stat_cur[i] = 14;
	for (int i = 0; i < PY_MAX_LEVEL; i++) p.player_hp[i] = static_cast<s16b>(15 + i * 5);
	p.food = 5000;
	p.pspeed = SPEED_NORMAL;
	p.energy = 0;
	p.update |= PU_BONUS | PU_HP | PU_MANA | PU_SPELLS | PU_TORCH;
	update_stuff();
	p.chp = p.mhp;
	p.csp = p.msp;
	p.chp_frac = p.csp_frac = 0;
	p.playing = TRUE;
	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", "Tester");
	std::snprintf(op_ptr->base_name, sizeof(op_ptr->base_name), "%s", "Tester");
}
