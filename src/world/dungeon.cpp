// The main loop's shared state and energy table, the whole game and the
// set-up of each level.  The game turns themselves are in game_turn.cpp and
// the world upkeep in upkeep.cpp.
#include "world/dungeon.h"

#include "files/game_end.h"
#include "files/options.h"
#include "files/player_name.h"
#include "files/prefs.h"
#include "files/commands.h"
#include "files/save.h"
#include "monsters/monster.h"
#include "objects/flavor.h"
#include "objects/object.h"
#include "objects/randart.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/movie.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "platform/util.h"
#include "player/birth.h"
#include "player/look.h"
#include "player/panel.h"
#include "player/player.h"
#include "player/timed.h"
#include "world/cave.h"
#include "world/command.h"
#include "world/feature.h"
#include "world/generate.h"
#include "world/map.h"
#include "world/view.h"

#include <cstdio>

s32b turn = 0;
s32b old_turn = 0;

bool character_generated = false;
bool character_dungeon = false;
bool character_loaded = false;
s16b character_icky = 0;
s16b character_xtra = 0;

u32b seed_flavor = 0;
u32b seed_town = 0;
u32b seed_randart = 0;

bool shimmer_monsters = false;
bool shimmer_objects = false;
bool repair_mflag_born = false;
bool repair_mflag_nice = false;
bool repair_mflag_show = false;
bool repair_mflag_mark = false;

s16b monster_level = 0;
s16b object_level = 0;
s16b rating = 0;
bool good_item_flag = false;
byte feeling = 0;

const byte extract_energy[MAX_SPEED] = {
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 0-9
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 10-19
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 20-29
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 30-39
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 40-49
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 50-59
	 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // 60-69
	 2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  // 70-79
	 2,  2,  2,  2,  2,  2,  2,  3,  3,  3,  // 80-89
	 3,  3,  3,  3,  3,  4,  4,  4,  4,  4,  // 90-99
	 5,  5,  5,  5,  6,  6,  7,  7,  8,  9,  // 100-109
	10, 11, 12, 13, 14, 15, 16, 17, 18, 19,  // 110-119
	20, 21, 22, 23, 24, 25, 26, 27, 28, 29,  // 120-129
	30, 31, 32, 33, 34, 35, 36, 36, 37, 37,  // 130-139
	38, 38, 39, 39, 40, 40, 40, 41, 41, 41,  // 140-149
	42, 42, 42, 43, 43, 43, 44, 44, 44, 44,  // 150-159
	45, 45, 45, 45, 45, 46, 46, 46, 46, 46,  // 160-169
	47, 47, 47, 47, 47, 48, 48, 48, 48, 48,  // 170-179
	49, 49, 49, 49, 49, 49, 49, 49, 49, 49,  // 180-189
	49, 49, 49, 49, 49, 49, 49, 49, 49, 49,  // 190-199
};

int energy_gain(int speed)
{
	if (speed < 0) speed = 0;
	if (speed >= MAX_SPEED) speed = MAX_SPEED - 1;
	return extract_energy[speed];
}

int energy_moment(int energy, int speed)
{
	return (energy * 100 - 10000) / energy_gain(speed);
}

namespace {

// The panel origin no level can have, so that the first panel check of a
// level always moves it.
constexpr s16b PANEL_UNSET_WY = DUNGEON_HGT;
constexpr s16b PANEL_UNSET_WX = DUNGEON_WID;

// Food the character has after cheating death: just short of gorged.
constexpr int CHEAT_DEATH_FOOD = 14999;
// The mark of p_ptr->noscore left by cheating death.
constexpr u16b NOSCORE_CHEAT_DEATH = 0x0001;

// A staircase asked for by the way the player arrived (taking stairs with
// the option dungeon_stair), where the grid may take one; never in the town
// and never leading down from a quest level.
void place_requested_stair()
{
	if (is_quest(p_ptr->depth)) p_ptr->create_down_stair = FALSE;
	if (!p_ptr->depth || !dungeon_stair) {
		p_ptr->create_down_stair = FALSE;
		p_ptr->create_up_stair = FALSE;
	}
	if (!p_ptr->create_up_stair && !p_ptr->create_down_stair) return;

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	if (cave_valid_bold(py, px)) {
		delete_object(py, px);
		cave_set_feat(py, px, p_ptr->create_down_stair ? FEAT_DOWN_STAIR : FEAT_UP_STAIR);
		cave_info[py][px] |= CAVE_MARK;
	}
	// A request is never carried on to another level.
	p_ptr->create_down_stair = FALSE;
	p_ptr->create_up_stair = FALSE;
}

// The whole screen and every derived value of a level just entered, in
// two passes: the values the view depends on first.
void draw_new_level()
{
	character_xtra = TRUE;
	Term_clear();
	p_ptr->update |= PU_BONUS | PU_HP | PU_MANA | PU_SPELLS | PU_TORCH;
	update_stuff();

	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1 | PW_MONSTER | PW_OVERHEAD;
	p_ptr->update |= PU_UN_VIEW | PU_VIEW | PU_DISTANCE | PU_UN_FLOW | PU_FLOW;
	p_ptr->redraw |= PR_BASIC | PR_EXTRA | PR_MAP;
	update_stuff();
	redraw_stuff();
	window_stuff();

	p_ptr->update |= PU_BONUS | PU_HP | PU_MANA | PU_SPELLS;
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	character_xtra = FALSE;
	notice_stuff();
	update_stuff();
	redraw_stuff();
	window_stuff();
	Term_fresh();
}

void start_new_game()
{
	character_dungeon = FALSE;
	p_ptr->depth = 0;
	seed_flavor = static_cast<u32b>(Rand_div(0x10000000));
	seed_town = static_cast<u32b>(Rand_div(0x10000000));
	seed_randart = static_cast<u32b>(Rand_div(0x10000000));
	player_birth();
	if (adult_rand_artifacts) do_randart(seed_randart, TRUE);
	turn = 1;
}

void read_user_prefs()
{
	process_pref_file("user.prf");
	char buf[1024];
	strnfmt(buf, sizeof(buf), "%s.prf", op_ptr->base_name);
	process_pref_file(buf);
}

}  // namespace

void cheat_death()
{
	if (p_ptr->sc) p_ptr->sc = p_ptr->age = 0;
	p_ptr->age++;
	p_ptr->noscore |= NOSCORE_CHEAT_DEATH;
	msg_print("You invoke wizard mode and cheat death.");
	message_flush();

	p_ptr->is_dead = FALSE;
	p_ptr->chp = p_ptr->mhp;
	p_ptr->chp_frac = 0;
	p_ptr->csp = p_ptr->msp;
	p_ptr->csp_frac = 0;
	set_blind(0);
	set_confused(0);
	set_poisoned(0);
	set_afraid(0);
	set_paralyzed(0);
	set_image(0);
	set_stun(0);
	set_cut(0);
	set_food(CHEAT_DEATH_FOOD);
	if (p_ptr->word_recall) {
		p_ptr->word_recall = 0;
		msg_print("A tension leaves the air around you...");
		message_flush();
		p_ptr->redraw |= PR_STATUS;
	}
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", "Cheating death");
	p_ptr->leaving = TRUE;
	p_ptr->depth = 0;
}

namespace {

// Between two levels; FALSE when the game is over.
bool next_level()
{
	if (p_ptr->notice) notice_stuff();
	handle_stuff();
	target_set_monster(0);
	health_track(0);
	forget_view();

	if (!p_ptr->playing && !p_ptr->is_dead) return FALSE;

	wipe_o_list();
	wipe_m_list();
	message_flush();

	if (p_ptr->playing && p_ptr->is_dead) {
		if ((p_ptr->wizard || cheat_live) && !get_check("Die? ")) cheat_death();
	}
	if (p_ptr->is_dead) return FALSE;

	generate_cave();
	return TRUE;
}

// The main window must exist and hold the whole game screen.
void take_main_window()
{
	term *t = vesklar_term[0];
	if (!t) quit("main window does not exist");
	Term_activate(t);
	if (t->hgt < 24 || t->wid < 80) quit("main window is too small");
	t->fixed_shape = FALSE;
	Term_set_cursor(0);
}

// The relay and movie modes show something other than a game; TRUE when
// one of them ran instead.
bool ran_movie_mode()
{
	if (chuukei_client) {
		reset_visuals(TRUE);
		browse_chuukei();
		return TRUE;
	}
	if (chuukei_server) prepare_chuukei_hooks();
	if (browsing_movie) {
		reset_visuals(TRUE);
		browse_movie();
		return TRUE;
	}
	return FALSE;
}

}  // namespace

void serve_deferred_work()
{
	if (p_ptr->notice) notice_stuff();
	handle_stuff();
}

void play_game(bool new_game)
{
	character_icky = TRUE;
	take_main_window();
	if (ran_movie_mode()) return;

	if (!load_player()) quit("broken savefile");
	if (!character_loaded) {
		new_game = TRUE;
		character_dungeon = FALSE;
	}
	if (!op_ptr->base_name[0]) std::snprintf(op_ptr->base_name, sizeof(op_ptr->base_name), "%s", "PLAYER");

	if (Rand_quick) {
		Rand_quick = FALSE;
		Rand_state_init(static_cast<u32b>(sys_time_seconds()));
	}

	if (new_game) start_new_game();

	process_player_name(savefile[0] == '\0');

	prt("Please wait...", 0, 0);
	Term_fresh();

	if (arg_wizard && enter_wizard_mode()) p_ptr->wizard = TRUE;

	flavor_init();
	reset_visuals(TRUE);
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1 | PW_MESSAGE | PW_MONSTER;
	window_stuff();

	read_user_prefs();
	if (arg_force_original) rogue_like_commands = FALSE;
	if (arg_force_roguelike) rogue_like_commands = TRUE;
	Term_xtra(TERM_XTRA_REACT, 0);

	if (!character_dungeon) generate_cave();

	character_generated = TRUE;
	character_icky = FALSE;
	p_ptr->playing = TRUE;
	if (p_ptr->chp < 0) p_ptr->is_dead = TRUE;

	do {
		dungeon();
	} while (next_level());

	close_game();
}

bool dungeon_enter_level()
{
	p_ptr->leaving = FALSE;
	p_ptr->wy = PANEL_UNSET_WY;
	p_ptr->wx = PANEL_UNSET_WX;
	p_ptr->command_cmd = 0;
	p_ptr->command_new = 0;
	p_ptr->command_rep = 0;
	p_ptr->command_arg = 0;
	p_ptr->command_dir = 0;

	target_set_monster(0);
	health_track(0);
	shimmer_monsters = TRUE;
	shimmer_objects = TRUE;
	repair_mflag_born = TRUE;
	repair_mflag_nice = TRUE;
	repair_mflag_show = TRUE;
	repair_mflag_mark = TRUE;
	disturb(1, 0);

	if (p_ptr->max_lev < p_ptr->lev) p_ptr->max_lev = p_ptr->lev;
	if (p_ptr->max_depth < p_ptr->depth) p_ptr->max_depth = p_ptr->depth;

	place_requested_stair();

	verify_panel();
	message_flush();
	draw_new_level();

	if (p_ptr->is_dead) return FALSE;
	if (p_ptr->depth) do_cmd_feeling();
	monster_level = p_ptr->depth;
	object_level = p_ptr->depth;
	return TRUE;
}

void dungeon()
{
	if (!dungeon_enter_level()) return;
	while (process_game_turn()) {
	}
}
