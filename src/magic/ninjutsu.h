// Ninjutsu: the techniques a ninja uses from large scrolls, paid with
// chakra (the spell points), and the technique states they leave for the
// melee code and the monsters' blows.
//
// An effect reports FALSE when the command must end without time, chakra
// or experience: a cancelled aim, a missing eye technique, a hand technique
// already held, all gates already open, or a "no" to the Death Gate.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>
#include <string>

// The number of chakra gates, "Zero" included.
inline constexpr int CHAKRA_GATES = 9;

// The gates' ordinals and names, by gate level.
extern const cptr numeric_description[CHAKRA_GATES];
extern const cptr gate_description[CHAKRA_GATES];

// Runs technique `spell` once its roll succeeded, at character level lev
// with the beam chance `beam`.
bool ninjutsu_effect(int spell, int lev, int beam);

// The short info text of a technique at character level lev (empty or
// starting with a blank).
void ninjutsu_info(char *p, std::size_t max, int spell, int lev);

// The m key of a ninja: the casting frame with the ninjutsu's words.
void do_cmd_ninjutsu();

// Test seam: when set, every call a technique makes into the effect
// library, the teleports, the timed setters and the other commands is
// reported first, as its name and numbers ("fire_ball(18,6,35,3)").
extern void (*ninjutsu_trace)(const std::string &call);
