// Fixed tables of the spoiler files: the object groups, the texts of the
// object flags, pronouns and colour names.
#pragma once

#include "platform/basic_types.h"

// An entry with a name starts a group; entries without one add their tval
// to the group above; an entry of tval 0 ends the table.
struct grouper {
	byte tval;
	cptr name;
};

inline constexpr int GROUP_ITEM_MAX = 41;
inline constexpr int GROUP_ARTIFACT_MAX = 19;
extern const grouper group_item[GROUP_ITEM_MAX];
extern const grouper group_artifact[GROUP_ARTIFACT_MAX];

// An object flag bit of one flag word and the text that names it.
struct flag_desc {
	u32b flag;
	cptr desc;
};

inline constexpr int STAT_FLAGS_DESC_MAX = 6;  // flags1
extern const flag_desc stat_flags_desc[STAT_FLAGS_DESC_MAX];
inline constexpr int PVAL_FLAGS1_DESC_MAX = 8;  // flags1
extern const flag_desc pval_flags1_desc[PVAL_FLAGS1_DESC_MAX];
inline constexpr int BRAND_FLAGS_DESC_MAX = 5;  // flags1
extern const flag_desc brand_flags_desc[BRAND_FLAGS_DESC_MAX];
inline constexpr int SLAY_FLAGS_DESC_MAX = 10;  // flags1
extern const flag_desc slay_flags_desc[SLAY_FLAGS_DESC_MAX];
inline constexpr int IMMUNE_FLAGS_DESC_MAX = 4;  // flags2
extern const flag_desc immune_flags_desc[IMMUNE_FLAGS_DESC_MAX];
inline constexpr int RESIST_FLAGS_DESC_MAX = 16;  // flags2
extern const flag_desc resist_flags_desc[RESIST_FLAGS_DESC_MAX];
inline constexpr int SUSTAIN_FLAGS_DESC_MAX = 6;  // flags2
extern const flag_desc sustain_flags_desc[SUSTAIN_FLAGS_DESC_MAX];
inline constexpr int MISC_FLAGS3_DESC_MAX = 13;  // flags3
extern const flag_desc misc_flags3_desc[MISC_FLAGS3_DESC_MAX];

// Pronouns by the race's gender: 0 it, 1 male, 2 female.
extern const cptr wd_che[3];
extern const cptr wd_lhe[3];

// Colour names of the sixteen colours; any other colour reads "Icky".
inline constexpr int ATTR_TEXT_MAX = 16;
extern const cptr attr_to_text[ATTR_TEXT_MAX];

// The spoiler menu of the debug commands.
void do_cmd_spoilers();
