// The race, class, sex and history tables of the player, and the pointers
// to the current rows.
//
// player_race, player_class and hist_type are records of the data-file
// caches: their layouts (sizes and field offsets) are fixed and checked here,
// and the info arrays p_info, c_info and h_info are allocated when the data
// files are loaded.  Races and classes are numbered from 0, and so are the
// history records.
#pragma once

#include "magic/spell_types.h"
#include "platform/basic_types.h"
#include "world/info.h"

#include <cstddef>

// Class indices the game tests.
enum : int {
	CLASS_PRIEST = 2,
	CLASS_SENTAI = 4,
	CLASS_MIMIC = 5,
	CLASS_MAGICAL_STUDENT = 6,
	CLASS_MAGIC_KNIGHT = 7,
	CLASS_CHI_WARRIOR = 8,
	CLASS_NINJA = 9,
};

// Race indices the game tests.
enum : int {
	RACE_SAYAJIN = 2,
	RACE_NO_HUNGER = 4,
	RACE_HENTENTMON = 6,
};

// Class flags (the flags word of player_class), in the order of the
// keywords of the class data file; bits 16..31 mean nothing.
inline constexpr u32b CF_EXTRA_SHOT = 0x00000001;
inline constexpr u32b CF_BRAVERY_30 = 0x00000002;
inline constexpr u32b CF_BLESS_WEAPON = 0x00000004;
inline constexpr u32b CF_CUMBER_GLOVE = 0x00000008;
inline constexpr u32b CF_ZERO_FAIL = 0x00000010;
inline constexpr u32b CF_BEAM = 0x00000020;
inline constexpr u32b CF_CHOOSE_SPELLS = 0x00000040;
inline constexpr u32b CF_PSEUDO_ID_HEAVY = 0x00000080;
inline constexpr u32b CF_PSEUDO_ID_IMPROV = 0x00000100;
inline constexpr u32b CF_NO_STUDY = 0x00000200;
inline constexpr u32b CF_MECHA_SENSE = 0x00000400;
inline constexpr u32b CF_STUN_HANDS = 0x00000800;
inline constexpr u32b CF_SMALL_PACK = 0x00001000;
inline constexpr u32b CF_INTERVENTION = 0x00002000;
inline constexpr u32b CF_FREE_MIMIC = 0x00004000;
inline constexpr u32b CF_SPARK = 0x00008000;

// Sizes of the arrays of the class record.
inline constexpr int PY_MAX_TITLES = 10;       // title: one per five levels
inline constexpr int MAX_CLASS_POWER_ROWS = 10; // c_p: one row per class
inline constexpr int MAX_CLASS_POWER_COLS = 5;
inline constexpr int MAX_START_ITEMS = 4;      // start_items
inline constexpr int MAX_SEXES = 2;            // sex_info

// One entry of a class's starting kit.
struct start_item {
	byte tval;
	byte sval;
	byte min;
	byte max;
};

// One row of p_info.
struct player_race {
	u32b name;
	u32b text;
	s16b r_adj[6];
	s16b r_dis;
	s16b r_dev;
	s16b r_sav;
	s16b r_stl;
	s16b r_srh;
	s16b r_fos;
	s16b r_thn;
	s16b r_thb;
	s16b r_rlb;
	byte r_mhp;
	byte r_exp;
	byte b_age;
	byte m_age;
	byte m_b_ht;
	byte m_m_ht;
	byte m_b_wt;
	byte m_m_wt;
	byte f_b_ht;
	byte f_m_ht;
	byte f_b_wt;
	byte f_m_wt;
	byte infra;
	byte choice;   // bit n: class n may be chosen (classes 0..7 only)
	s16b hist;     // first history chart
	u32b flags1;   // object flags every member of the race has
	u32b flags2;
	u32b flags3;
};

// One row of c_info.
struct player_class {
	u32b name;
	u32b title[PY_MAX_TITLES];  // offsets into the text buffer
	s16b c_adj[6];
	s16b c_dis;
	s16b c_dev;
	s16b c_sav;
	s16b c_stl;
	s16b c_srh;
	s16b c_fos;
	s16b c_thn;
	s16b c_thb;
	s16b c_mmt;
	s16b mstudent;
	s16b x_dis;
	s16b x_dev;
	s16b x_sav;
	s16b x_stl;
	s16b x_srh;
	s16b x_fos;
	s16b x_thn;
	s16b x_thb;
	s16b c_mhp;
	s16b c_exp;
	u32b flags;
	u16b max_attacks;
	u16b min_weight;
	u16b att_multiply;
	byte spell_book;
	u16b spell_stat;
	byte spell_type;
	u16b spell_first;
	u16b spell_weight;
	u32b sense_base;
	u16b sense_div;
	byte c_p[MAX_CLASS_POWER_ROWS][MAX_CLASS_POWER_COLS];
	start_item start_items[MAX_START_ITEMS];
	player_magic spells;
};

// One row of sex_info.
struct player_sex {
	cptr title;   // the sex's name
	cptr winner;  // the title of a winner of that sex
};

// One record of h_info: a piece of history text within a chart.
struct hist_type {
	u32b text;
	byte roll;    // 1..100, ascending within a chart
	byte chart;
	byte next;    // following chart, 0 ends the history
	byte bonus;   // social-class bonus + 50
};

static_assert(sizeof(start_item) == 4);

static_assert(sizeof(player_race) == 68, "p_race cache record");
static_assert(offsetof(player_race, r_adj) == 8);
static_assert(offsetof(player_race, r_rlb) == 36);
static_assert(offsetof(player_race, r_mhp) == 38);
static_assert(offsetof(player_race, choice) == 51);
static_assert(offsetof(player_race, hist) == 52);
static_assert(offsetof(player_race, flags1) == 56);
static_assert(offsetof(player_race, flags3) == 64);

static_assert(sizeof(player_class) == 444, "p_class cache record");
static_assert(offsetof(player_class, title) == 4);
static_assert(offsetof(player_class, c_adj) == 44);
static_assert(offsetof(player_class, c_dis) == 56);
static_assert(offsetof(player_class, c_mmt) == 72);
static_assert(offsetof(player_class, x_dis) == 76);
static_assert(offsetof(player_class, c_mhp) == 92);
static_assert(offsetof(player_class, flags) == 96);
static_assert(offsetof(player_class, spell_book) == 106);
static_assert(offsetof(player_class, spell_stat) == 108);
static_assert(offsetof(player_class, spell_type) == 110);
static_assert(offsetof(player_class, spell_first) == 112);
static_assert(offsetof(player_class, sense_base) == 116);
static_assert(offsetof(player_class, sense_div) == 120);
static_assert(offsetof(player_class, c_p) == 122);
static_assert(offsetof(player_class, start_items) == 172);
static_assert(offsetof(player_class, spells) == 188);

static_assert(sizeof(hist_type) == 8, "p_hist cache record");
static_assert(offsetof(hist_type, roll) == 4);
static_assert(offsetof(hist_type, bonus) == 7);

// The race table and its buffers (p_max rows, from 0).
extern header p_head;
extern player_race *p_info;
extern char *p_name;
extern char *p_text;

// The class table and its buffers (c_max rows, from 0).
extern header c_head;
extern player_class *c_info;
extern char *c_name;
extern char *c_text;

// The history records and their text (h_max records, from 0; no names).
extern header h_head;
extern hist_type *h_info;
extern char *h_text;

// The two sexes: 0 female, 1 male.
extern const player_sex sex_info[MAX_SEXES];

// The current race, class and sex rows; null until they are chosen or loaded.
extern const player_race *rp_ptr;
extern const player_class *cp_ptr;
extern const player_sex *sp_ptr;
