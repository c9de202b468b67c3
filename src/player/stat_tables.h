// The stat tables indexed by stat_ind, the blows table and the experience
// table.
//
// A stat table has STAT_TABLE_SIZE entries, one per stat index: 0 is a stat
// of 3, 15 is 18, 20 is 18/50, 25 is 18/100 and 37 is 18/220 and above.
// Tables noted "+ 128" hold the value biased by 128; the reader subtracts
// 128.
#pragma once

#include "platform/basic_types.h"

// Entries of every stat table, and the highest stat index.
inline constexpr int STAT_TABLE_SIZE = 38;
inline constexpr int STAT_IND_MAX = STAT_TABLE_SIZE - 1;

// The bias of the tables that can give a negative value.
inline constexpr int STAT_TABLE_BIAS = 128;

// spell stat: spells learnable per two levels.
extern const byte adj_mag_study[STAT_TABLE_SIZE];
// spell stat: spell points per two levels.
extern const byte adj_mag_mana[STAT_TABLE_SIZE];
// spell stat: lowest failure percent.
extern const byte adj_mag_fail[STAT_TABLE_SIZE];
// spell stat: failure reduction.
extern const byte adj_mag_stat[STAT_TABLE_SIZE];
// CHR: price factor percent.
extern const byte adj_chr_gold[STAT_TABLE_SIZE];
// INT: device skill bonus.
extern const byte adj_int_dev[STAT_TABLE_SIZE];
// WIS: saving-throw bonus.
extern const byte adj_wis_sav[STAT_TABLE_SIZE];
// DEX: disarming bonus.
extern const byte adj_dex_dis[STAT_TABLE_SIZE];
// INT: disarming bonus.
extern const byte adj_int_dis[STAT_TABLE_SIZE];
// DEX: armour bonus + 128.
extern const byte adj_dex_ta[STAT_TABLE_SIZE];
// STR: to-damage bonus + 128.
extern const byte adj_str_td[STAT_TABLE_SIZE];
// DEX: to-hit bonus + 128.
extern const byte adj_dex_th[STAT_TABLE_SIZE];
// STR: to-hit bonus + 128.
extern const byte adj_str_th[STAT_TABLE_SIZE];
// STR: carrying limit in tens of pounds.
extern const byte adj_str_wgt[STAT_TABLE_SIZE];
// STR: heaviest weapon or bow held without penalty, in pounds.
extern const byte adj_str_hold[STAT_TABLE_SIZE];
// STR: digging bonus.
extern const byte adj_str_dig[STAT_TABLE_SIZE];
// STR: blows strength factor.
extern const byte adj_str_blow[STAT_TABLE_SIZE];
// DEX: blows dexterity index.
extern const byte adj_dex_blow[STAT_TABLE_SIZE];
// DEX: safety percent.
extern const byte adj_dex_safe[STAT_TABLE_SIZE];
// CON: regeneration bonus.
extern const byte adj_con_fix[STAT_TABLE_SIZE];
// CON: hit points per two levels + 128.
extern const byte adj_con_mhp[STAT_TABLE_SIZE];

// Blows per turn, by strength index 0..11 and dexterity index 0..11.
inline constexpr int BLOWS_TABLE_SIZE = 12;
extern const byte blows_table[BLOWS_TABLE_SIZE][BLOWS_TABLE_SIZE];

// Base experience for level L at entry L - 2; the experience needed is
// player_exp[L - 2] * expfact / 100.
inline constexpr int PLAYER_EXP_SIZE = 50;
extern const s32b player_exp[PLAYER_EXP_SIZE];
