// The recomputations of the player's derived values: stats with bonuses and
// their table indices, abilities and resistances, armour, to-hit and
// to-damage, skills, speed, blows and shots (calc_bonuses), the light radius
// (calc_torch), maximum hit points (calc_hitpoints), maximum spell points
// with the casting handicaps (calc_mana) and the spells that may be learned
// (calc_spells).
//
// These are the only writers of the derived members of player_type.  Each
// derives its values afresh from race, class, level, stats, equipment, the
// taken form and the timed states; none keeps state of its own beyond the
// old_ members of the record.  They request further work only by setting
// bits, and print a message only when a handicap or the spell count changes.
#pragma once

#include "platform/basic_types.h"

// The flags the character has without equipment, in the layout of the
// object flag words: the race's, fearlessness for a brave class from level
// 30, and those of a taken monster form.
void player_flags(u32b *f1, u32b *f2, u32b *f3);

void calc_bonuses();
void calc_torch();
void calc_hitpoints();
void calc_mana();
void calc_spells();

