// Monster melee: the blows of a monster that moves into the player, with
// every method's message, every effect and the player's defences.
//
// A monster that dies in its own blows (a counter-attack) is never touched
// afterwards, and nothing a thief steals is lost when the object list is
// full.
#pragma once

// FALSE for a race that never attacks; otherwise the blows are delivered
// (or turned aside) and the result is TRUE.
bool make_attack_normal(int m_idx);

// How critical a blow of dice x sides that did dam is: 0 for no critical,
// else a severity 1 and up.
int monster_critical(int dice, int sides, int dam);
