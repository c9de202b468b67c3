// Directions from keys, prompts and confusion.
//
// Guarantees: no answer outside 1..9 ever leaves these routines, whatever a
// keymap, a stored repetition or command_dir holds; a prompt is asked again
// only after a key that names no direction, so it ends with the player's
// answer or Escape.
#include "player/direction.h"

#include "files/options.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "player/look.h"
#include "player/player.h"
#include "world/cave.h"

s16b project_length = 0;

namespace {

bool is_digit(char c)
{
	return c >= '0' && c <= '9';
}

// A direction a repeatable command can take: 5 is the player's own grid,
// which the commands that act on what lies underfoot set for themselves.
bool valid_rep_dir(int d)
{
	return d >= 1 && d <= 9;
}

bool valid_aim_dir(int d)
{
	return d >= 1 && d <= 9;
}

}  // namespace

int motion_dir(int y1, int x1, int y2, int x2)
{
	if (y1 == y2 && x1 == x2) return 5;
	if (y1 == y2) return x1 < x2 ? 6 : 4;
	if (x1 == x2) return y1 > y2 ? 8 : 2;
	if (y1 < y2) return x1 < x2 ? 3 : 1;
	return x1 < x2 ? 9 : 7;
}

int target_dir(char ch)
{
	int d = 0;
	if (is_digit(ch)) {
		d = ch - '0';
	} else {
		const int mode = rogue_like_commands ? KEYMAP_MODE_ROGUE : KEYMAP_MODE_ORIG;
		cptr act = keymap_act[mode][static_cast<byte>(ch)];
		if (act)
			for (cptr s = act; *s; s++)
				if (is_digit(*s)) d = *s - '0';
	}
	return d == 5 ? 0 : d;
}

bool confuse_dir(int *dp)
{
	if (!p_ptr->confused) return false;
	int dir = *dp;
	if (dir == 5 || Rand_div(100) < 75) dir = ddd[Rand_div(8)];
	if (dir == *dp) return false;
	msg_print("You are confused.");
	*dp = dir;
	return true;
}

bool get_rep_dir(int *dp)
{
	// A stored direction that is no direction (a damaged record) is asked
	// for afresh rather than used as a table index.
	int pulled = 0;
	if (repeat_pull(&pulled) && valid_rep_dir(pulled)) {
		*dp = pulled;
		return true;
	}

	*dp = 0;
	int dir = valid_rep_dir(p_ptr->command_dir) ? p_ptr->command_dir : 0;
	while (!dir) {
		char ch = 0;
		if (!get_com("Direction (Escape to cancel)? ", &ch)) break;
		dir = target_dir(ch);
		if (!dir) bell("Illegal repeatable direction!");
	}
	if (!dir) return false;

	p_ptr->command_dir = static_cast<s16b>(dir);
	*dp = dir;
	repeat_push(dir);
	return true;
}

bool get_aim_dir(int *dp)
{
	int dir = 0;
	if (repeat_pull(&dir) && valid_aim_dir(dir)) {
		if (dir != 5 || target_okay()) {
			*dp = dir;
			return true;
		}
	}

	*dp = 0;
	dir = valid_aim_dir(p_ptr->command_dir) ? p_ptr->command_dir : 0;
	if (use_old_target && target_okay()) dir = 5;

	while (!dir) {
		cptr prompt = target_okay() ? "Direction ('5' for target, '*' to re-target, Escape to cancel)? "
		                            : "Direction ('*' to choose a target, Escape to cancel)? ";
		char ch = 0;
		if (!get_com(prompt, &ch)) {
			project_length = 0;
			return false;
		}
		if (ch == '*') {
			if (target_set_interactive(TARGET_KILL)) dir = 5;
		} else if (ch == '.' || ch == '0' || ch == '5' || ch == 't') {
			if (target_okay()) dir = 5;
		} else {
			dir = target_dir(ch);
		}
		if (!dir) bell("Illegal aim direction!");
	}

	p_ptr->command_dir = static_cast<s16b>(dir);
	if (p_ptr->confused) dir = ddd[Rand_div(8)];
	if (dir != p_ptr->command_dir) msg_print("You are confused.");

	*dp = dir;
	repeat_push(dir);
	return true;
}
