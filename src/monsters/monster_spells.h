// Monster spells and innate ranged attacks: whether a monster uses one this
// turn, which (weighed against what it has learned of the player's
// defences), and what each does; the monsters' memory of those defences;
// and the line-of-fire test the movement code shares with them.
//
// Every random choice goes through Rand_div in a fixed order, so a scripted
// stream of results replays a cast exactly.
#pragma once

#include "platform/basic_types.h"

struct monster_race;

// First spell number of each spell word: bit b of flags4 is spell 96 + b,
// of flags5 128 + b, of flags6 160 + b, of flags7 192 + b.  Spells below
// SPELL_CAST_FIRST are innate and never fail.
inline constexpr int SPELL_INNATE_FIRST = 96;
inline constexpr int SPELL_CAST_FIRST = 128;
inline constexpr int SPELL_WORD6_FIRST = 160;
inline constexpr int SPELL_WORD7_FIRST = 192;

// TRUE when the monster used a spell or innate attack this turn, or tried
// to cast and failed.
bool make_attack_spell(int m_idx);

// Performs one spell (a spell number) of the monster at the player, with
// its messages and learning, but without the choice, failure or lore.
void cast_monster_spell(int m_idx, int spell);

// Teaches the monster one of the player's defences (a DRS_* code).
void update_smart_learn(int m_idx, int what);

// A chance of prob percent for a clever race, half that for any other.
bool int_outof(const monster_race *r_ptr, int prob);

// A bolt from (y1, x1) would reach (y2, x2) without first stopping on a
// monster or a wall.
bool clean_shot(int y1, int x1, int y2, int x2);

// The monster's breath or ball at the player (radius 3 for a powerful race,
// 2 otherwise), and its bolt.
void breath(int m_idx, int typ, int dam_hp);
void bolt(int m_idx, int typ, int dam_hp);

// Test seam: when set, breath and bolt hand their projection to it instead
// of project.  The game never sets it.
extern bool (*monster_spell_project_hook)(int who, int rad, int y, int x, int dam, int typ, int flg);
