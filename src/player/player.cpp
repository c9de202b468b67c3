// The one player record and the one settings record of the run, the
// deferred-work dispatch and the stat scale.
//
// Both records are static and zero at start-up; p_ptr and op_ptr point at
// them for the whole run and can never be redirected.  The dispatch serves
// the update bits in one fixed order, clearing each before its work, so a
// recomputation may request later work of the same word and have it done in
// the same call.
#include "player/player.h"
#include "monsters/visible.h"
#include "objects/pack.h"

#include "platform/message.h"
#include "player/calcs.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/flow.h"
#include "world/map.h"
#include "world/view.h"

namespace {
player_type player_type_body;
player_other player_other_body;
}  // namespace

player_type *const p_ptr = &player_type_body;
player_other *const op_ptr = &player_other_body;

const cptr game_type[2] = {"Classical", "Quest"};

// The character sheet shows a style name in the five columns before the class
// name, so none may be longer than five characters.
const cptr Grooves[MAX_GROOVES] = {"Fire", "Water", "Wind", "Metal", "Drunk", "Sand"};

const cptr stat_names[A_MAX] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};
const cptr stat_names_reduced[A_MAX] = {"Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};

void (*update_monsters_hook)(bool full) = update_monsters;

s16b modify_stat_value(int value, int amount)
{
	for (int i = 0; i < amount; i++) value += (value < 18) ? 1 : 10;
	for (int i = 0; i < -amount; i++) {
		if (value > 27)
			value -= 10;
		else if (value > 18)
			value = 18;
		else if (value > 3)
			value--;
	}
	return static_cast<s16b>(value);
}

s16b stat_index(int value)
{
	if (value <= 18) return static_cast<s16b>(value < 3 ? 0 : value - 3);
	if (value > 237) return 37;
	return static_cast<s16b>(15 + (value - 18) / 10);
}

namespace {

// Clears `bit` of the update word and tells whether it was set.
bool take_update(u32b bit)
{
	if (!(p_ptr->update & bit)) return false;
	p_ptr->update &= ~bit;
	return true;
}

}  // namespace

void notice_stuff()
{
	if (!p_ptr->notice) return;
	if (p_ptr->notice & PN_COMBINE) {
		p_ptr->notice &= ~PN_COMBINE;
		combine_pack();
	}
	if (p_ptr->notice & PN_REORDER) {
		p_ptr->notice &= ~PN_REORDER;
		reorder_pack();
	}
}

void update_stuff()
{
	if (!p_ptr->update) return;

	if (take_update(PU_BONUS)) calc_bonuses();
	if (take_update(PU_TORCH)) calc_torch();
	if (take_update(PU_HP)) calc_hitpoints();
	if (take_update(PU_MANA)) calc_mana();
	if (take_update(PU_SPELLS)) calc_spells();

	// The view, the sound map and the monsters need a level and a visible
	// map; their bits wait until then.
	if (!character_generated || character_icky) return;

	if (take_update(PU_UN_VIEW)) forget_view();
	if (take_update(PU_VIEW)) update_view();
	if (take_update(PU_UN_FLOW)) forget_flow();
	if (take_update(PU_FLOW)) update_flow();
	if (take_update(PU_DISTANCE)) {
		p_ptr->update &= ~PU_MONSTERS;
		if (update_monsters_hook) update_monsters_hook(true);
	}
	if (take_update(PU_MONSTERS)) {
		if (update_monsters_hook) update_monsters_hook(false);
	}
	if (take_update(PU_PANEL) && verify_panel_hook) verify_panel_hook();
}

void handle_stuff()
{
	if (p_ptr->update) update_stuff();
	if (p_ptr->redraw && redraw_stuff_hook) redraw_stuff_hook();
	if (p_ptr->window && window_stuff_hook) window_stuff_hook();
}
