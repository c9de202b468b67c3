// What the player knows of each monster race: l_list, one record per race,
// indexed like r_info and kept in the save file, and the ways the lore
// learns.
//
// Counters of 16 bits stop at 32767 and byte counters at 255: every count
// goes through lore_count, so a long-lived character never wraps one.
#pragma once

#include "monsters/race.h"
#include "platform/basic_types.h"

struct monster_lore {
	s16b r_sights;      // times a monster of the race came into view
	s16b r_deaths;      // characters it has killed
	s16b r_pkills;      // kills in this character's life
	s16b r_tkills;      // kills ever
	byte r_wake;        // times seen waking up
	byte r_ignore;      // times seen ignoring the player
	byte r_xtra1;
	byte r_xtra2;
	byte r_drop_gold;   // most gold drops seen at one death
	byte r_drop_item;   // most object drops seen at one death
	byte r_cast_inate;  // innate attacks seen
	byte r_cast_spell;  // spells seen
	byte r_blows[MONSTER_BLOW_MAX];  // times each blow was seen
	u32b r_flags1;      // learned race flags, the RF1_* .. RF8_* bits
	u32b r_flags2;
	u32b r_flags3;
	u32b r_flags4;
	u32b r_flags5;
	u32b r_flags6;
	u32b r_flags7;
	u32b r_flags8;
};

extern monster_lore *l_list;

// Counts one more event, stopping at the counter's cap.
void lore_count(s16b &counter);
void lore_count(byte &counter);

// The lore learns the monster race's flags1 to flags3 (a probe).
void lore_do_probe(int m_idx);
// The lore learns all eight of the race's flag words.
void lore_do_probe2(int m_idx);
// Records the drops seen at one death of the monster: the most objects and
// gold so far, and whether the race drops good or great objects.
void lore_treasure(int m_idx, int num_item, int num_gold);
