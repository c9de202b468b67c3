// The setters of the player's timed states: the only way a timed counter,
// a graded state (food, cuts, stun, alcohol), a spell-point-ended form, the
// fighting meter or the courier's countdown changes.
//
// Every setter takes the new total, never a difference.  It clamps it and,
// only when the state was noticed to change (turned on or off, or changed
// grade), prints at most one message of its own (an end effect may add its
// own), requests the recomputations and redraws the state affects, disturbs
// the player when `disturb_state` is on, runs the deferred work and returns
// TRUE.  Lengthening or shortening a running state is silent and returns
// FALSE.  The meter is the exception: every call counts as a change.
#pragma once

#include "platform/basic_types.h"


// The standard timed states, in the order of the setter table.
enum : int {
	TMD_BLIND,
	TMD_CONFUSED,
	TMD_POISONED,
	TMD_AFRAID,
	TMD_PARALYZED,
	TMD_IMAGE,
	TMD_FAST,
	TMD_SLOW,
	TMD_SHIELD,
	TMD_BLESSED,
	TMD_HERO,
	TMD_SHERO,
	TMD_PROTEVIL,
	TMD_INVULN,
	TMD_TIM_INVIS,
	TMD_TIM_INFRA,
	TMD_OPP_ACID,
	TMD_OPP_ELEC,
	TMD_OPP_FIRE,
	TMD_OPP_COLD,
	TMD_OPP_POIS,
	TMD_S_SAYIAN,
	TMD_KEKKAI,
	TMD_GENEIJIN,
	TMD_OUROBOROUS,
	TMD_DEFENSE,
	TMD_DOUBLE_TEAM,
	TMD_ARMOR_OF_SAND,
	TMD_KAIOKEN,
	TMD_WU_TRANSFORM,
	TMD_CHAKRA_GATE,
	TMD_MAX
};

// The highest value of a standard counter, of cut and of stun.
inline constexpr int TIMED_MAX = 10000;
// The highest value of food and of alcohol.
inline constexpr int FOOD_MAX = 20000;

// Food grades: below 500 faint, then weak, hungry, normal, full and from
// 15000 gorged.
inline constexpr int PY_FOOD_FAINT = 500;
inline constexpr int PY_FOOD_WEAK = 1000;
inline constexpr int PY_FOOD_ALERT = 2000;
inline constexpr int PY_FOOD_FULL = 10000;
inline constexpr int PY_FOOD_MAX = 15000;
// Alcohol from this value on makes the character drunk.
inline constexpr int PY_DRUNK = 1000;

// The setter of a standard state by its TMD_ index.
bool set_timed(int idx, int v);

bool set_blind(int v);
bool set_confused(int v);
bool set_poisoned(int v);
bool set_afraid(int v);
bool set_paralyzed(int v);
bool set_image(int v);
bool set_fast(int v);
bool set_slow(int v);
bool set_shield(int v);
bool set_blessed(int v);
bool set_hero(int v);
bool set_shero(int v);
bool set_protevil(int v);
bool set_invuln(int v);
bool set_tim_invis(int v);
bool set_tim_infra(int v);
bool set_oppose_acid(int v);
bool set_oppose_elec(int v);
bool set_oppose_fire(int v);
bool set_oppose_cold(int v);
bool set_oppose_pois(int v);
bool set_s_sayian(int v);
bool set_kekkai(int v);
bool set_geneijin(int v);
bool set_ouroborous(int v);
bool set_defense(int v);
bool set_double_team(int v);
bool set_armor_of_sand(int v);
bool set_kaioken(int v);
bool set_wu_transform(int v);
bool set_chakra_gate(int v);

// Graded states: TRUE when the grade changes.
bool set_food(int v);
bool set_cut(int v);
bool set_stun(int v);
bool set_drunk(int v);

// Forms that end when the spell points run out: with spell points left (or
// the form not held) they do nothing and return FALSE.
bool set_mag_student();
bool set_byakugan();
bool set_sharingan();
bool set_mimic();

// The fighting meter, limited to 0..m_meter; always a change.
bool set_meter(int v);

// The courier's countdown.  Reaching 0 brings the courier next to the
// player; when no grid (or no monster slot) can take it, the counter keeps
// its value and the next call tries again.
bool set_delivery_time(int v);
