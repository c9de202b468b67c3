// The monster recall: what the player has learned of a race, told in
// English sentences, on the main screen or in the recall sub-window.
//
// Only what the race's lore marks as known is told (everything under
// cheat_know, without the lore record changing).  File text (the race's
// name and description) is never used as a format.
#pragma once

#include "platform/basic_types.h"

#include <string>

// The recall text of race `r_idx` as roff_aux writes it, ending with a
// newline.
std::string monster_recall_text(int r_idx);

// Writes the recall text of race `r_idx` from the cursor.
void roff_aux(int r_idx);
// Erases row 0 and writes the header: the name and both glyphs.
void roff_top(int r_idx);
// Fills the current term (the recall sub-window) with the recall.
void display_roff(int r_idx);
// The recall over the main screen from row 1, after the pending messages.
void screen_roff(int r_idx);

// Words the recall and the monster spoilers share.
// Breaths, the flags4 bits 8 to 31 in bit order.
extern const cptr recall_breath_words[24];
// Abilities, the flags2 bits 16 to 23.
extern const cptr recall_ability_words[8];
// Spells of flags5, flags6 and flags7, each table by bit.
extern const cptr recall_spell5_words[32];
extern const cptr recall_spell6_words[32];
extern const cptr recall_spell7_words[3];
// Weaknesses, immunities, resistances and protections: each entry a flags3
// bit and its word, in the order the sentences list them.
struct recall_flag_word {
	u32b flag;
	cptr word;
};
extern const recall_flag_word recall_weakness_words[4];
extern const recall_flag_word recall_immunity_words[5];
extern const recall_flag_word recall_resistance_words[5];
extern const recall_flag_word recall_protection_words[4];
// The word of a blow's method or effect; nullptr when it has none.
cptr blow_method_word(int method);
cptr blow_effect_word(int effect);
// The phrase of a race's alertness by its `sleep` value.
cptr alertness_phrase(int sleep);
// 2 for a female race, 1 for a male one, else 0.
int race_gender(u32b flags1);
