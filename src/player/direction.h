// Directions asked of the player: the direction of a key, the direction
// prompts of walking-type and aiming commands, and confusion, which turns a
// chosen direction into a random one.
//
// Every direction handed back is a keypad digit 1..9 (5 only when aiming at
// the target), so a caller may index ddx and ddy with it directly.
#pragma once

#include "platform/basic_types.h"

// The range an aimed projection may have; a cancelled aim resets it to 0.
extern s16b project_length;

// The direction from the first grid toward the second: 5 when they are the
// same grid.
int motion_dir(int y1, int x1, int y2, int x2);

// The direction a key stands for: a digit itself, any other key the last
// digit of its keymap action in the active key set; 0 for none, and 5 is
// never a direction here.
int target_dir(char ch);

// While confused: a direction of 5, or three times in four any other, is
// replaced by a random one; TRUE (with "You are confused.") when it changed.
bool confuse_dir(int *dp);

// A direction for a command that may repeat: the stored one while the
// command is being repeated, else command_dir, else asked for.  FALSE when
// cancelled.  Confusion is the caller's business.
bool get_rep_dir(int *dp);

// A direction to aim in, 5 meaning the target.  Confusion always scrambles
// the answer.  FALSE when cancelled.
bool get_aim_dir(int *dp);
