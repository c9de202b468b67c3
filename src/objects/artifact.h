// Artifacts: the a_info array with its name and text buffers.
//
// Records are filled by the data-file reader and written to the binary
// cache exactly as held here (52 bytes on every build).  Record 0 is never
// filled; an object's name1 indexes this array, so it holds at most 256.
#pragma once

#include <cstddef>

#include "platform/basic_types.h"
#include "world/info.h"

struct artifact_type {
	u32b name;        // offset into a_name
	u32b text;        // offset into a_text
	byte tval;
	byte sval;
	s16b pval;
	s16b to_h;
	s16b to_d;
	s16b to_a;
	s16b ac;
	byte dd;
	byte ds;
	s16b weight;
	s32b cost;        // 0 marks it broken
	u32b flags1;
	u32b flags2;
	u32b flags3;
	byte level;
	byte rarity;
	byte cur_num;     // 1 while it exists in the game
	byte max_num;     // 0 marks an unused row
	byte activation;  // ACT_* row
	u16b time;        // recharge base after an activation
	u16b randtime;    // and its random part
};

static_assert(sizeof(artifact_type) == 52, "artifact_type cache record");
static_assert(offsetof(artifact_type, cost) == 24);
static_assert(offsetof(artifact_type, level) == 40);
static_assert(offsetof(artifact_type, activation) == 44);
static_assert(offsetof(artifact_type, time) == 46);
static_assert(offsetof(artifact_type, randtime) == 48);

// Artifacts 1 .. ART_SPECIAL_LAST are made directly from their own record;
// from ART_NORMAL_FIRST up they come from ordinary drawn objects.
inline constexpr int ART_SPECIAL_LAST = 15;
inline constexpr int ART_NORMAL_FIRST = 16;
// Artifacts with a fixed role (artifact.txt must agree).
inline constexpr int ART_FIXED_13 = 13;
inline constexpr int ART_FIXED_34 = 34;    // dropped as a crown of sval 50
inline constexpr int ART_UNPLACED_41 = 41; // the quest helm, never generated
inline constexpr int ART_FIXED_73 = 73;
inline constexpr int ART_FIXED_111 = 111;  // dropped as a hafted weapon of sval 50
inline constexpr int ART_FIXED_118 = 118;

extern artifact_type *a_info;
extern char *a_name;
extern char *a_text;
extern header a_head;
