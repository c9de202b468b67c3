// The powers paid with the fighting meter: the sentai's ten powers, every
// class's five intrinsic powers, the super move that spends a full meter,
// the Raging Demon dash, and the commands of a ridden mecha.
//
// Every refusal (confusion, Escape, too little meter, a cancelled target,
// direction or prompt, a target that is no monster or too far) spends
// neither energy nor meter; a power whose effect found nothing to act on is
// still paid.  A super move outside 0-13, and the move SUPER_RANDOM draws
// as 12, does nothing.
#pragma once

#include "platform/basic_types.h"

inline constexpr int SUPER_INVULNERABLE = 0;
inline constexpr int SUPER_FAIRY_HEAL = 1;
inline constexpr int SUPER_SAYIAN = 2;
inline constexpr int SUPER_SHIELD = 3;
inline constexpr int SUPER_NUKE = 4;
inline constexpr int SUPER_FURY_SWIPES = 5;
inline constexpr int SUPER_FRENZY = 6;
inline constexpr int SUPER_WU_TRANSFORM = 7;
inline constexpr int SUPER_KEKKAI = 8;
inline constexpr int SUPER_BEAM = 9;
inline constexpr int SUPER_NOTHING = 10;
inline constexpr int SUPER_GENEI_JIN = 11;
inline constexpr int SUPER_RANDOM = 12;     // a fresh move each time
inline constexpr int SUPER_MOOGLE_DANCE = 13;

// Rows of the mecha menu (keys a, b, c).
inline constexpr int MECHA_CMD_FIRE = 0;
inline constexpr int MECHA_CMD_SCUTTLE = 1;
inline constexpr int MECHA_CMD_RENAME = 2;

inline constexpr int INTRINSIC_POWERS = 16;  // power numbers 0-15
inline constexpr int INTRINSIC_SLOTS = 5;    // rows of a class's menu
inline constexpr int MECHA_QUOTES = 5;

extern const cptr intrinsic_desc[INTRINSIC_POWERS];
extern const int intrinsic_cost[INTRINSIC_SLOTS];  // by menu slot
extern const cptr mecha_summon_quotes[MECHA_QUOTES];

void do_cmd_sentai_power();
void do_cmd_taunt();
void do_cmd_pose();
void do_cmd_intrinsic();
void do_cmd_super();
void moogle_dance();
void raging_demon(int dir);

void do_cmd_mecha();
// TRUE when the mecha's weapon was used (the turn is spent).
bool do_cmd_mechfire();
