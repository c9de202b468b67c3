// Object flag words: the TR1_*, TR2_* and TR3_* bits of the flags1, flags2
// and flags3 words of kinds, ego types and artifacts.
//
// Bit n of each word is name n of the object data files' flag tables, so
// the files and the code mean the same thing by each name.  The XXX
// positions of those tables have no use and no constant.
#pragma once

#include "platform/basic_types.h"

// flags1
inline constexpr u32b TR1_STR = 1U << 0;
inline constexpr u32b TR1_INT = 1U << 1;
inline constexpr u32b TR1_WIS = 1U << 2;
inline constexpr u32b TR1_DEX = 1U << 3;
inline constexpr u32b TR1_CON = 1U << 4;
inline constexpr u32b TR1_CHR = 1U << 5;
// Bits 6 and 7 are skipped, so the value jumps from 0x20 to 0x100. Closing the gap would move this
// and every later name off its row in the data files' table.
inline constexpr u32b TR1_STEALTH = 1U << 8;
inline constexpr u32b TR1_SEARCH = 1U << 9;
inline constexpr u32b TR1_INFRA = 1U << 10;
inline constexpr u32b TR1_TUNNEL = 1U << 11;
inline constexpr u32b TR1_SPEED = 1U << 12;
inline constexpr u32b TR1_BLOWS = 1U << 13;
inline constexpr u32b TR1_SHOTS = 1U << 14;
inline constexpr u32b TR1_MIGHT = 1U << 15;
inline constexpr u32b TR1_SLAY_ANIMAL = 1U << 16;
inline constexpr u32b TR1_SLAY_EVIL = 1U << 17;
inline constexpr u32b TR1_SLAY_UNDEAD = 1U << 18;
inline constexpr u32b TR1_SLAY_DEMON = 1U << 19;
inline constexpr u32b TR1_SLAY_SENTAI = 1U << 20;
inline constexpr u32b TR1_SLAY_TROLL = 1U << 21;
inline constexpr u32b TR1_SLAY_GIANT = 1U << 22;
inline constexpr u32b TR1_SLAY_DRAGON = 1U << 23;
inline constexpr u32b TR1_KILL_DRAGON = 1U << 24;
inline constexpr u32b TR1_SLAY_JELLY = 1U << 25;
inline constexpr u32b TR1_SLAY_MECHA = 1U << 26;
inline constexpr u32b TR1_BRAND_POIS = 1U << 27;
inline constexpr u32b TR1_BRAND_ACID = 1U << 28;
inline constexpr u32b TR1_BRAND_ELEC = 1U << 29;
inline constexpr u32b TR1_BRAND_FIRE = 1U << 30;
// This is the top bit, 0x80000000. A word holding it turns negative if copied to a signed 32-bit
// type, so test with & against zero, not with > 0.
inline constexpr u32b TR1_BRAND_COLD = 1U << 31;

// flags2
inline constexpr u32b TR2_SUST_STR = 1U << 0;
// The six sustain bits keep the stat order of TR1_STR to TR1_CHR, so 1U << n means the same stat
// in both words: 1U << 1 is TR1_INT in flags1 and this one in flags2.
inline constexpr u32b TR2_SUST_INT = 1U << 1;
inline constexpr u32b TR2_SUST_WIS = 1U << 2;
inline constexpr u32b TR2_SUST_DEX = 1U << 3;
inline constexpr u32b TR2_SUST_CON = 1U << 4;
inline constexpr u32b TR2_SUST_CHR = 1U << 5;
// Immunities at bits 12-15 run in the same order as the resistances at 16-19, four places lower:
// 0x1000 << 4 is 0x10000, TR2_RES_ACID.
inline constexpr u32b TR2_IM_ACID = 1U << 12;
inline constexpr u32b TR2_IM_ELEC = 1U << 13;
inline constexpr u32b TR2_IM_FIRE = 1U << 14;
inline constexpr u32b TR2_IM_COLD = 1U << 15;
inline constexpr u32b TR2_RES_ACID = 1U << 16;
inline constexpr u32b TR2_RES_ELEC = 1U << 17;
inline constexpr u32b TR2_RES_FIRE = 1U << 18;
inline constexpr u32b TR2_RES_COLD = 1U << 19;
inline constexpr u32b TR2_RES_POIS = 1U << 20;
inline constexpr u32b TR2_RES_FEAR = 1U << 21;
inline constexpr u32b TR2_RES_LITE = 1U << 22;
inline constexpr u32b TR2_RES_DARK = 1U << 23;
inline constexpr u32b TR2_RES_BLIND = 1U << 24;
inline constexpr u32b TR2_RES_CONFU = 1U << 25;
inline constexpr u32b TR2_RES_SOUND = 1U << 26;
inline constexpr u32b TR2_RES_SHARD = 1U << 27;
inline constexpr u32b TR2_RES_NEXUS = 1U << 28;
inline constexpr u32b TR2_RES_NETHR = 1U << 29;
inline constexpr u32b TR2_RES_CHAOS = 1U << 30;
inline constexpr u32b TR2_RES_DISEN = 1U << 31;

// flags3
inline constexpr u32b TR3_SLOW_DIGEST = 1U << 0;
inline constexpr u32b TR3_FEATHER = 1U << 1;
inline constexpr u32b TR3_LITE = 1U << 2;
inline constexpr u32b TR3_REGEN = 1U << 3;
inline constexpr u32b TR3_TELEPATHY = 1U << 4;
inline constexpr u32b TR3_SEE_INVIS = 1U << 5;
inline constexpr u32b TR3_FREE_ACT = 1U << 6;
inline constexpr u32b TR3_HOLD_LIFE = 1U << 7;
inline constexpr u32b TR3_SUMMON = 1U << 8;
inline constexpr u32b TR3_NO_EAT = 1U << 9;
inline constexpr u32b TR3_DUST = 1U << 11;
inline constexpr u32b TR3_IMPACT = 1U << 12;
inline constexpr u32b TR3_TELEPORT = 1U << 13;
inline constexpr u32b TR3_AGGRAVATE = 1U << 14;
inline constexpr u32b TR3_DRAIN_EXP = 1U << 15;
// This has the same value as TR2_RES_ACID and TR1_SLAY_ANIMAL, 0x10000. All are plain u32b, so the
// compiler accepts a test against the wrong word; the prefix alone tells which word to use.
inline constexpr u32b TR3_IGNORE_ACID = 1U << 16;
inline constexpr u32b TR3_IGNORE_ELEC = 1U << 17;
inline constexpr u32b TR3_IGNORE_FIRE = 1U << 18;
inline constexpr u32b TR3_IGNORE_COLD = 1U << 19;
inline constexpr u32b TR3_COOKABLE = 1U << 20;
inline constexpr u32b TR3_BLESSED = 1U << 22;
inline constexpr u32b TR3_ACTIVATE = 1U << 23;
inline constexpr u32b TR3_INSTA_ART = 1U << 24;
inline constexpr u32b TR3_EASY_KNOW = 1U << 25;
inline constexpr u32b TR3_HIDE_TYPE = 1U << 26;
inline constexpr u32b TR3_SHOW_MODS = 1U << 27;
// apply_magic turns this bit into IDENT_CURSED, reading one record only: the artifact's, else the
// ego type's, else the kind's. On an ego type it also makes the random boosts losses, so a
// max_to_h of 4 takes 1 to 4 off to_h.
inline constexpr u32b TR3_LIGHT_CURSE = 1U << 29;
// That test in apply_magic reads TR3_LIGHT_CURSE alone, so a record with just this bit or the next
// gets no IDENT_CURSED from it.
inline constexpr u32b TR3_HEAVY_CURSE = 1U << 30;
inline constexpr u32b TR3_PERMA_CURSE = 1U << 31;
