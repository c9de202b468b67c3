// The names the data files use for flags, activations and blows.
//
// In a flag table the name at position n stands for bit n of its flag word;
// in the other tables the position is the stored number.  Names are matched
// exactly (case counts).  "XXX" names are place holders that a file may name
// but that mean nothing.
//
// Every name of every data file is looked up in these tables, so the tables
// declared here are searched through an index built on first use rather
// than name by name; the answer is the one a scan from position 0 gives.
#pragma once

#include "platform/basic_types.h"

inline constexpr int FLAG_NAME_COUNT = 32;
inline constexpr int ACTIVATION_NAME_COUNT = 48;
inline constexpr int BLOW_METHOD_NAME_COUNT = 25;
inline constexpr int BLOW_EFFECT_NAME_COUNT = 29;

// Names of the object flags1 (TR1_*).
extern const cptr k_info_flags1[FLAG_NAME_COUNT];
// Names of the object flags2 (TR2_*).
extern const cptr k_info_flags2[FLAG_NAME_COUNT];
// Names of the object flags3 (TR3_*).
extern const cptr k_info_flags3[FLAG_NAME_COUNT];
// Names of the monster flags1 (RF1_*).
extern const cptr r_info_flags1[FLAG_NAME_COUNT];
// Names of the monster flags2 (RF2_*).
extern const cptr r_info_flags2[FLAG_NAME_COUNT];
// Names of the monster flags3 (RF3_*).
extern const cptr r_info_flags3[FLAG_NAME_COUNT];
// Names of the monster spells flags4 (RF4_*).
extern const cptr r_info_flags4[FLAG_NAME_COUNT];
// Names of the monster spells flags5 (RF5_*).
extern const cptr r_info_flags5[FLAG_NAME_COUNT];
// Names of the monster spells flags6 (RF6_*).
extern const cptr r_info_flags6[FLAG_NAME_COUNT];
// Names of the monster spells flags7 (RF7_*).
extern const cptr r_info_flags7[FLAG_NAME_COUNT];
// Names of the monster flags8 (RF8_*).
extern const cptr r_info_flags8[FLAG_NAME_COUNT];
// Names of the class flags (CF_*).
extern const cptr c_info_flags[FLAG_NAME_COUNT];
// Names of the artifact activations, by activation number.
extern const cptr a_info_act[ACTIVATION_NAME_COUNT];
// Names of the blow methods, by method number (RBM_*).
extern const cptr r_info_blow_method[BLOW_METHOD_NAME_COUNT];
// Names of the blow effects, by effect number (RBE_*).
extern const cptr r_info_blow_effect[BLOW_EFFECT_NAME_COUNT];

// The first position of `name` among the `count` names of `names` (null
// entries name nothing), or -1 when there is none.  A table declared above
// with its own count is looked up in its index; any other is scanned.
int flag_name_find(const cptr *names, int count, cptr name);
