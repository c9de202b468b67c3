// The effect library shared by spells, devices, consumables and traps.
#pragma once

#include "platform/basic_types.h"

// A bolt from the player in direction dir (5: at the target).
bool fire_bolt(int typ, int dir, int dam);
// A ball from the player in direction dir (5: at the target).
bool fire_ball(int typ, int dir, int dam, int rad);
// One stat loss with its message, unless sustained.
bool do_dec_stat(int stat);
