// The spoiler files: reference texts of the game data as the data files
// define it, whatever the player has learned, written into the user
// directory; their fixed tables (the object groups, the texts of the object
// flags, pronouns and colour names) and the writers' text helpers.
//
// A file that cannot be opened, written or closed is reported as such, never
// as created.  Lists grow as the data needs, and no race's figures are ever
// divided by zero.
#pragma once

#include "platform/basic_types.h"

#include <cstdio>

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

// Colour names of the sixteen colours.
inline constexpr int ATTR_TEXT_MAX = 16;
extern const cptr attr_names[ATTR_TEXT_MAX];
// The name of colour `a`; any colour beyond the sixteen reads "Icky".
cptr attr_to_text(byte a);

// The menu of spoiler files (a debug command).
void do_cmd_spoilers();
// Each writes its file under `fname` in the user directory and says how it
// went.
void spoil_obj_desc(cptr fname);
void spoil_artifact(cptr fname);
void spoil_mon_desc(cptr fname);
void spoil_mon_info(cptr fname);

// The stream the helpers below write to while a file is being written.
extern FILE *spoil_fff;
// Adds text to the paragraph being wrapped at 75 columns; nullptr ends it
// (its last line and one empty line).
void spoil_out(cptr str);
// Writes the items of `list` (ended by nullptr) after four blanks and the
// header, wrapped at 75 columns; nothing for an empty list.
void spoiler_outlist(cptr header, const cptr *list, char separator);
// `str`, a newline, one '-' per character, a newline.
void spoiler_underline(cptr str);
void spoiler_blanklines(int n);
void spoiler_out_n_chars(int n, char c);
// Appends to `list` the text of each of the n table entries whose bit is in
// `flags`, in table order; returns the position after the last one.
cptr *spoiler_flag_aux(u32b flags, const flag_desc *table, cptr *list, int n);
// The figures of base kind k: its name (buf, 80 bytes), damage or armour
// (dam, 80 bytes), weight (wgt, 80 bytes), level and value.  Without buf,
// dam or wgt only the level and value are given.
void kind_info(char *buf, char *dam, char *wgt, int *lev, s32b *val, int k);
