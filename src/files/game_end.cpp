// The end-of-game state and the save and quit commands.  Neither command
// spends game time; a refused question leaves the character exactly as it
// was.
#include "files/game_end.h"

#include "files/char_dump.h"
#include "files/save.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/cave.h"

#include <cstdio>

// Holds the state shared by the code that ends a game, and carries out the save and quit commands.
// Saving writes the file and lets play go on. Quitting only marks the character dead and stops
// play; the death save and the tombstone follow in close_game.
s16b signal_count = 0;
std::int64_t death_time = 0;
bool close_game_started = false;

void (*show_info_fn)() = show_info;
errr (*file_character_fn)(cptr name, bool full) = file_character;

namespace {

void set_died_from(cptr why)
{
	std::snprintf(p_ptr->died_from, sizeof(p_ptr->died_from), "%s", why);
}

} // namespace

void do_cmd_save_game()
{
	disturb(1, 0);
	message_flush();
	handle_stuff();

	prt("Saving game...", 0, 0);
	Term_fresh();

	// The cause must be set before save_player to be part of what is saved; it is put back
	// afterwards even if saving failed.
	set_died_from("(saved)");
	bool saved = save_player();
	prt(saved ? "Saving game... done." : "Saving game... failed!", 0, 0);
	Term_fresh();

	set_died_from("(alive and well)");
}

void do_cmd_suicide()
{
	flush();

	if (p_ptr->total_winner) {
		if (!get_check("Do you want to retire? ")) return;
	} else {
		if (!get_check("Do you really want to quit? ")) return;

		prt("Please verify QUITTING by typing the '@' sign: ", 0, 0);
		flush();
		char key = inkey();
		prt("", 0, 0);
		if (key != '@') return;
	}

	p_ptr->is_dead = true;
	p_ptr->playing = false;
	p_ptr->leaving = true;
	set_died_from("Quitting");
}
