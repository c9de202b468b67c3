// What monsters learn of the player's defences: the SM_* bits of
// monster_type::smart and the DRS_* codes that teach them.
//
// smart is not saved; the DRS codes
// follow the same element order as the SM_RES bits.
#pragma once

#include "platform/basic_types.h"

// Temporary resistances.
inline constexpr u32b SM_OPP_ACID = 0x1U;
inline constexpr u32b SM_OPP_ELEC = 0x2U;
inline constexpr u32b SM_OPP_FIRE = 0x4U;
inline constexpr u32b SM_OPP_COLD = 0x8U;
inline constexpr u32b SM_OPP_POIS = 0x10U;
inline constexpr u32b SM_NO_METER = 0x200U;
inline constexpr u32b SM_FREE_ACT = 0x400U;
inline constexpr u32b SM_NO_MANA = 0x800U;
// Immunities.
inline constexpr u32b SM_IMM_ACID = 0x1000U;
inline constexpr u32b SM_IMM_ELEC = 0x2000U;
inline constexpr u32b SM_IMM_FIRE = 0x4000U;
inline constexpr u32b SM_IMM_COLD = 0x8000U;
// Resistances.
inline constexpr u32b SM_RES_ACID = 0x10000U;
inline constexpr u32b SM_RES_ELEC = 0x20000U;
inline constexpr u32b SM_RES_FIRE = 0x40000U;
inline constexpr u32b SM_RES_COLD = 0x80000U;
inline constexpr u32b SM_RES_POIS = 0x100000U;
inline constexpr u32b SM_RES_FEAR = 0x200000U;
inline constexpr u32b SM_RES_LITE = 0x400000U;
inline constexpr u32b SM_RES_DARK = 0x800000U;
inline constexpr u32b SM_RES_BLIND = 0x1000000U;
inline constexpr u32b SM_RES_CONFU = 0x2000000U;
inline constexpr u32b SM_RES_SOUND = 0x4000000U;
inline constexpr u32b SM_RES_SHARD = 0x8000000U;
inline constexpr u32b SM_RES_NEXUS = 0x10000000U;
inline constexpr u32b SM_RES_NETHR = 0x20000000U;
inline constexpr u32b SM_RES_CHAOS = 0x40000000U;
inline constexpr u32b SM_RES_DISEN = 0x80000000U;

// Learning codes of update_smart_learn.
inline constexpr int DRS_FREE = 14;
inline constexpr int DRS_MANA = 15;
inline constexpr int DRS_RES_ACID = 16;
inline constexpr int DRS_RES_ELEC = 17;
inline constexpr int DRS_RES_FIRE = 18;
inline constexpr int DRS_RES_COLD = 19;
inline constexpr int DRS_RES_POIS = 20;
inline constexpr int DRS_RES_FEAR = 21;
inline constexpr int DRS_RES_LITE = 22;
inline constexpr int DRS_RES_DARK = 23;
inline constexpr int DRS_RES_BLIND = 24;
inline constexpr int DRS_RES_CONFU = 25;
inline constexpr int DRS_RES_SOUND = 26;
inline constexpr int DRS_RES_SHARD = 27;
inline constexpr int DRS_RES_NEXUS = 28;
inline constexpr int DRS_RES_NETHR = 29;
inline constexpr int DRS_RES_CHAOS = 30;
inline constexpr int DRS_RES_DISEN = 31;
inline constexpr int DRS_METER = 32;
