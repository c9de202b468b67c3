// The player record, the player's persistent settings, the bits of the four
// deferred-work words and the handlers that serve them, and the stat scale.
//
// Code that changes the player sets bits and draws nothing; handle_stuff and
// notice_stuff do the work at the game's fixed points.  Each handler clears
// the bits it serves before serving them, so work requested while it runs is
// never lost.
// There is exactly one player_type and one player_other for the whole run,
// reached through p_ptr and op_ptr, which never change.  The member order of
// player_type is part of the game's data model (the save file walks it in a
// fixed order), so members are only ever appended to a group, never moved.
#pragma once

#include "magic/spell_types.h"
#include "objects/object.h"
#include "platform/basic_types.h"

// Stat indices.
enum : int {
	A_STR = 0,
	A_INT = 1,
	A_WIS = 2,
	A_DEX = 3,
	A_CON = 4,
	A_CHR = 5,
};
inline constexpr int A_MAX = 6;

// Game types (index into the game-type names).
enum : int {
	GAME_CLASSICAL = 0,
	GAME_QUEST = 1,
};

// Fighting styles (index into the style names).
enum : int {
	GROOVE_FIRE = 0,
	GROOVE_WATER = 1,
	GROOVE_WIND = 2,
	GROOVE_METAL = 3,
	GROOVE_DRUNK = 4,
	GROOVE_SAND = 5,
};
inline constexpr int MAX_GROOVES = 6;

// The highest character level; player_hp holds one roll per level.
inline constexpr int PY_MAX_LEVEL = 50;

// Sizes of the fixed arrays of the player records (spell_order has one
// entry per spell index, PY_MAX_SPELLS).
inline constexpr int PY_MAX_POWERS = 10;        // player_powers
inline constexpr int PY_MAX_CHI_POWERS = 30;    // chi_powers
inline constexpr int MAX_NORMAL_QUESTS = 9;     // normal_quests
inline constexpr int PY_DIED_FROM_LEN = 80;     // died_from
inline constexpr int PY_HISTORY_LINES = 4;      // history
inline constexpr int PY_HISTORY_LEN = 60;       // one history line
inline constexpr int PY_MECHA_NAME_LEN = 50;    // temp_mecha_name, temp_mecha_gun_name
inline constexpr int PY_NAME_LEN = 32;          // full_name, base_name
inline constexpr int OPT_MAX = 256;             // opt: the option slots
inline constexpr int PY_WINDOW_MAX = 8;         // window_flag: one per terminal window

// An empty entry of spell_order.
inline constexpr byte SPELL_ORDER_EMPTY = 99;

// Notice bits (handled by notice_stuff).
inline constexpr u32b PN_COMBINE = 0x00000001;
inline constexpr u32b PN_REORDER = 0x00000002;

// Update bits (handled by update_stuff, lowest bit first).
inline constexpr u32b PU_BONUS = 0x00000001;
inline constexpr u32b PU_TORCH = 0x00000002;
inline constexpr u32b PU_HP = 0x00000010;
inline constexpr u32b PU_MANA = 0x00000020;
inline constexpr u32b PU_SPELLS = 0x00000040;
inline constexpr u32b PU_UN_VIEW = 0x00010000;
inline constexpr u32b PU_VIEW = 0x00020000;
inline constexpr u32b PU_UN_FLOW = 0x00100000;
inline constexpr u32b PU_FLOW = 0x00200000;
inline constexpr u32b PU_MONSTERS = 0x10000000;
inline constexpr u32b PU_DISTANCE = 0x20000000;
inline constexpr u32b PU_PANEL = 0x80000000;

// Redraw bits (handled by redraw_stuff).
inline constexpr u32b PR_MISC = 0x00000001;
inline constexpr u32b PR_TITLE = 0x00000002;
inline constexpr u32b PR_LEV = 0x00000004;
inline constexpr u32b PR_EXP = 0x00000008;
inline constexpr u32b PR_STATS = 0x00000010;
inline constexpr u32b PR_ARMOR = 0x00000020;
inline constexpr u32b PR_HP = 0x00000040;
inline constexpr u32b PR_MANA = 0x00000080;
inline constexpr u32b PR_GOLD = 0x00000100;
inline constexpr u32b PR_DEPTH = 0x00000200;
inline constexpr u32b PR_HEALTH = 0x00000800;
inline constexpr u32b PR_CUT = 0x00001000;
inline constexpr u32b PR_STUN = 0x00002000;
inline constexpr u32b PR_HUNGER = 0x00004000;
inline constexpr u32b PR_DRUNK = 0x00008000;
inline constexpr u32b PR_STATUS = 0x00080000;
inline constexpr u32b PR_STATE = 0x00100000;
inline constexpr u32b PR_SPEED = 0x00200000;
inline constexpr u32b PR_STUDY = 0x00400000;
inline constexpr u32b PR_EXTRA = 0x01000000;
inline constexpr u32b PR_BASIC = 0x02000000;
inline constexpr u32b PR_MAP = 0x08000000;
inline constexpr u32b PR_METER = 0x10000000;

// Window bits (handled by window_stuff; one mask per window in window_flag).
inline constexpr u32b PW_INVEN = 0x00000001;
inline constexpr u32b PW_EQUIP = 0x00000002;
inline constexpr u32b PW_PLAYER_0 = 0x00000004;
inline constexpr u32b PW_PLAYER_1 = 0x00000008;
inline constexpr u32b PW_MESSAGE = 0x00000040;
inline constexpr u32b PW_OVERHEAD = 0x00000080;
inline constexpr u32b PW_MONSTER = 0x00000100;
inline constexpr u32b PW_OBJECT = 0x00000200;
inline constexpr u32b PW_SNAPSHOT = 0x00000800;
inline constexpr u32b PW_BORG_1 = 0x00004000;
inline constexpr u32b PW_BORG_2 = 0x00008000;

// The character: identity, play state and the values derived from them.
struct player_type {
	// Identity and birth values.
	s16b what_game_type;
	s16b py;
	s16b px;
	byte psex;
	byte prace;
	byte pclass;
	byte oops;
	byte hitdie;
	byte expfact;
	s16b age;
	s16b ht;
	s16b wt;
	s16b sc;
	s32b au;
	s16b max_depth;
	s16b depth;
	s16b location;
	s16b max_lev;
	s16b lev;
	s32b max_exp;
	s32b exp;
	u16b exp_frac;
	s16b mhp;
	s16b chp;
	u16b chp_frac;
	s16b msp;
	s16b csp;
	u16b csp_frac;
	s16b m_meter;
	s16b c_meter;
	s16b mstudent;
	s16b l_break;
	s16b c_alcohol;
	byte pgroove;
	s16b stat_max[A_MAX];
	s16b stat_cur[A_MAX];

	// Timed states: turns left, 0 when off.
	s16b fast;
	s16b slow;
	s16b blind;
	s16b paralyzed;
	s16b confused;
	s16b afraid;
	s16b image;
	s16b poisoned;
	s16b cut;
	s16b stun;
	s16b protevil;
	s16b invuln;
	s16b hero;
	s16b shero;
	s16b s_sayian;
	s16b shield;
	s16b blessed;
	s16b tim_invis;
	s16b tim_infra;
	s16b kekkai;
	s16b geneijin;
	s16b ouroborous;
	s16b wu_transform;
	s16b oppose_acid;
	s16b oppose_elec;
	s16b oppose_fire;
	s16b oppose_cold;
	s16b oppose_pois;
	s16b word_recall;
	s16b energy;
	s16b food;

	// Flags, spells and lists.
	byte confusing;
	byte searching;
	byte mag_student;
	u32b spell_learned1;
	u32b spell_learned2;
	u32b spell_worked1;
	u32b spell_worked2;
	u32b spell_forgotten1;
	u32b spell_forgotten2;
	byte spell_order[PY_MAX_SPELLS];
	s16b player_hp[PY_MAX_LEVEL];
	s16b player_powers[PY_MAX_POWERS];
	s16b max_powers;
	char died_from[PY_DIED_FROM_LEN];
	char history[PY_HISTORY_LINES][PY_HISTORY_LEN];
	u16b total_winner;
	u16b panic_save;
	u16b noscore;
	bool is_dead;
	bool wizard;
	byte strong_bow;
	byte replacement;
	byte banish_evil;
	byte backstab;
	byte findme;
	s16b mimic_idx;
	byte mimic;
	byte chi_powers[PY_MAX_CHI_POWERS];
	s16b normal_quests[MAX_NORMAL_QUESTS];
	s16b duel_idx;
	byte pending_duel;
	byte blur;
	byte bakusai_tengetsu;
	s16b kaioken;
	s16b double_team;
	s16b defense;
	byte elemental_aura;
	byte amaguri_ken;
	byte cross_counter;
	byte ume_shoryu;
	byte super_punch;
	byte kancho;
	byte chidori;
	byte rasengan;
	byte sharingan;
	byte byakugan;
	byte jyuken;
	byte jyuken2;
	s16b chakra_gate;
	byte chakra_gate_level;
	s16b armor_of_sand;
	s16b delivery_time;
	bool allow_delivery;
	object_type *delivery_ptr;
	object_type delivery_type;
	char temp_mecha_name[PY_MECHA_NAME_LEN];
	char temp_mecha_gun_name[PY_MECHA_NAME_LEN];

	// Play state.
	bool playing;
	bool leaving;
	bool create_up_stair;
	bool create_down_stair;
	s16b wy;
	s16b wx;
	s32b total_weight;
	s16b inven_cnt;
	s16b equip_cnt;
	s16b target_set;
	s16b target_who;
	s16b target_row;
	s16b target_col;
	s16b health_who;
	s16b monster_race_idx;
	s16b object_kind_idx;
	s16b energy_use;
	s16b resting;
	s16b running;
	s16b run_cur_dir;
	s16b run_old_dir;
	bool run_unused;
	bool run_open_area;
	bool run_break_right;
	bool run_break_left;
	s16b command_cmd;
	s16b command_arg;
	s16b command_rep;
	s16b command_dir;
	s16b command_see;
	s16b command_wrk;
	s16b command_new;
	s16b new_spells;
	s16b old_spells;
	bool old_cumber_armor;
	bool old_cumber_glove;
	bool old_heavy_wield;
	bool old_heavy_shoot;
	bool old_icky_wield;
	s16b old_lite;
	s16b old_view;
	s16b old_food_aux;
	bool cumber_armor;
	bool cumber_glove;
	bool heavy_wield;
	bool heavy_shoot;
	bool icky_wield;
	s16b cur_lite;
	u32b notice;
	u32b update;
	u32b redraw;
	u32b window;

	// Derived values, written only by the bonus recomputation.
	s16b stat_use[A_MAX];
	s16b stat_top[A_MAX];
	s16b stat_add[A_MAX];
	s16b stat_ind[A_MAX];
	bool immune_acid;
	bool immune_elec;
	bool immune_fire;
	bool immune_cold;
	bool resist_acid;
	bool resist_elec;
	bool resist_fire;
	bool resist_cold;
	bool resist_pois;
	bool resist_fear;
	bool resist_lite;
	bool resist_dark;
	bool resist_blind;
	bool resist_confu;
	bool resist_sound;
	bool resist_shard;
	bool resist_nexus;
	bool resist_nethr;
	bool resist_chaos;
	bool resist_disen;
	bool sustain_str;
	bool sustain_int;
	bool sustain_wis;
	bool sustain_dex;
	bool sustain_con;
	bool sustain_chr;
	bool slow_digest;
	bool ffall;
	bool lite;
	bool regenerate;
	bool telepathy;
	bool see_inv;
	bool free_act;
	bool hold_life;
	bool summon;
	bool impact;
	bool aggravate;
	bool teleport;
	bool exp_drain;
	bool bless_blade;
	s16b dis_to_h;
	s16b dis_to_d;
	s16b dis_to_a;
	s16b dis_ac;
	s16b to_h;
	s16b to_d;
	s16b to_a;
	s16b ac;
	s16b see_infra;
	s16b skill_dis;
	s16b skill_dev;
	s16b skill_sav;
	s16b skill_stl;
	s16b skill_srh;
	s16b skill_fos;
	s16b skill_thn;
	s16b skill_thb;
	s16b skill_tht;
	s16b skill_dig;
	u32b noise;
	s16b num_blow;
	s16b num_fire;
	byte ammo_mult;
	byte ammo_tval;
	s16b pspeed;
};

// The player's names and settings; they survive the creation of a new
// character.
struct player_other {
	char full_name[PY_NAME_LEN];
	char base_name[PY_NAME_LEN];
	bool opt[OPT_MAX];
	u32b window_flag[PY_WINDOW_MAX];
	byte hitpoint_warn;
	byte delay_factor;
};

// Names of the game types, the fighting styles and the stats.
extern const cptr game_type[2];
extern const cptr Grooves[MAX_GROOVES];
extern const cptr stat_names[A_MAX];          // "STR: " ..
extern const cptr stat_names_reduced[A_MAX];  // "Str: " .., for a drained stat

// The single player record and the single settings record.
extern player_type *const p_ptr;
extern player_other *const op_ptr;

// Stat values: 3..18 stand for themselves, 18 + xx for 18/xx.
// Applies `amount` steps to a stat: a step up adds 1 below 18 and 10 from
// 18 on; a step down takes 10 above 27, brings 19..27 to 18 and takes 1 at
// 18 or below, never going under 3.
s16b modify_stat_value(int value, int amount);
// The stat-table index (0..37) of a stat value: value - 3 up to 18, then one
// index per ten points, 37 from 18/220 on.
s16b stat_index(int value);

// Runs update_stuff, the redraw handler and the window handler, each only
// while its word is non-zero.  The notice word is left alone.
void handle_stuff();
// Pack upkeep: combining, then reordering.
void notice_stuff();
// The recomputations first (bonuses, light, hit points, mana, spells); the
// view, the sound map, the monsters and the panel only once a character
// exists and no screen covers the map.
void update_stuff();

// Monster visibility starts as update_monsters; an empty one does nothing.
// The redraw and window handlers are redraw_stuff_hook (world/map.h) and
// window_stuff_hook (platform/message.h), the panel is kept by
// verify_panel_hook (world/cave.h); tests may replace any of them to see the
// order in which the deferred work is served.
extern void (*update_monsters_hook)(bool full);  // monster visibility; full: distances too
