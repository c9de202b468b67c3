// The end of the game and the post-mortem menu.  The score file is open
// only while the game ends and is always closed again; close_game runs its
// course once, so an interrupt during the menu can end the program but can
// never save the dead character or enter its score a second time.
#include "files/game_end.h"

#include "files/commands.h"
#include "files/save.h"
#include "files/score.h"
#include "objects/desc.h"
#include "objects/identify.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/paths.h"

#include <fcntl.h>

#include <cctype>
#include <cstdio>

namespace {

// Where the scores are shown around a new entry at this slot or below.
constexpr int kScoresAround = 10;

void open_score_file()
{
	char path[PATH_MAX_LEN];
	highscore_fd = -1;
	if (VESKLAR_DIR_APEX && path_build(path, sizeof(path), VESKLAR_DIR_APEX, "scores.raw") == 0)
		highscore_fd = fd_open(path, O_RDWR);
}

void close_score_file()
{
	fd_close(highscore_fd);
	highscore_fd = -1;
}

void end_living_game()
{
	do_cmd_save_game();
	prt("Press Return (or Escape).", 0, 40);
	if (inkey() != ESCAPE) predict_score();
}

void end_dead_game()
{
	if (p_ptr->total_winner) show_crown();

	if (!save_player()) {
		msg_print("death save failed!");
		message_flush();
	}

	print_tomb();
	know_everything();
	enter_score();

	flush();
	death_menu();
}

void dump_character()
{
	char name[80];
	std::snprintf(name, sizeof(name), "%s.txt", op_ptr->base_name);
	if (!get_string("File name: ", name, sizeof(name))) return;
	if (!name[0] || name[0] == ' ') return;

	// The name is the player's: the dump may only go inside the user
	// directory.
	char path[PATH_MAX_LEN];
	bool inside = path_build_safe(path, sizeof(path), VESKLAR_DIR_USER, name) == 0;

	screen_save();
	errr err = inside ? file_character_fn(name, false) : -1;
	screen_load();

	msg_print(err ? "Character dump failed!" : "Character dump successful.");
}

void view_scores()
{
	screen_save();
	Term_clear();
	if (highscore_fd < 0) {
		msg_print("Score file unavailable.");
		message_flush();
	} else if (score_idx == -1) {
		display_scores_aux(0, 10, -1, nullptr);
	} else if (score_idx >= kScoresAround) {
		display_scores_aux(0, 5, score_idx, nullptr);
		display_scores_aux(score_idx - 2, score_idx + 7, score_idx, nullptr);
	} else {
		display_scores_aux(0, 15, score_idx, nullptr);
	}
	screen_load();
}

void examine_items()
{
	screen_save();
	Term_clear();
	p_ptr->command_see = true;

	int item = 0;
	while (get_item(&item, "Examine which item? ", "You have nothing to examine.",
	                   USE_INVEN | USE_EQUIP)) {
		if (item < 0 || item >= INVEN_TOTAL) continue;
		object_type *o_ptr = &inventory[item];
		o_ptr->ident |= IDENT_FULLY;

		char name[80];
		object_desc(name, sizeof(name), o_ptr, TRUE, 3);
		msg_format("Examining %s...", name);
		if (!identify_fully_aux(o_ptr)) {
			msg_print("You see nothing special.");
			message_flush();
		}
	}
	screen_load();
}

} // namespace

void death_menu()
{
	while (true) {
		message_flush();
		c_put_str(TERM_WHITE,
		          "[(i)nformation, (m)essages, (f)ile dump, (v)iew scores, e(x)amine item, ESC]",
		          23, 1);

		char key = inkey();
		switch (std::tolower(static_cast<unsigned char>(key))) {
		case DEATH_KEY_INFO:
			screen_save();
			show_info_fn();
			screen_load();
			break;
		case DEATH_KEY_MESSAGES:
			screen_save();
			do_cmd_messages();
			screen_load();
			break;
		case DEATH_KEY_FILE:
			dump_character();
			break;
		case DEATH_KEY_SCORES:
			view_scores();
			break;
		case DEATH_KEY_EXAMINE:
			examine_items();
			break;
		case DEATH_KEY_QUIT:
			if (get_check("Do you want to quit? ")) return;
			break;
		default:
			break;
		}
	}
}

void close_game()
{
	if (close_game_started) return;
	close_game_started = true;

	handle_stuff();
	message_flush();
	flush();
	character_icky++;

	open_score_file();
	if (p_ptr->is_dead)
		end_dead_game();
	else
		end_living_game();
	close_score_file();

	character_icky--;
}
