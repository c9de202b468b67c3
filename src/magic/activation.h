// Activations and dragon armour breaths.
//
// An artifact's activation byte is one of the ACT_* rows; the artifact data
// file names them by the matching entry of its activation-name table, in
// the same order.  Rows 48 and up do nothing.  Dragon scale mail
// breathes by its sval, one of the DRAGON_BREATH_* values; other svals do
// nothing.
#pragma once

inline constexpr int ACT_ILLUMINATION = 0;
inline constexpr int ACT_MAGIC_MAPPING = 1;
inline constexpr int ACT_CLAIRVOYANCE = 2;
inline constexpr int ACT_PROTECTION_FROM_EVIL = 3;
inline constexpr int ACT_DISPEL_EVIL_X5 = 4;
inline constexpr int ACT_HEAL_500 = 5;
inline constexpr int ACT_HEAL_1000 = 6;
inline constexpr int ACT_CURE_WOUNDS_4D7 = 7;
inline constexpr int ACT_HASTE_SELF_20_D20_TURNS = 8;
inline constexpr int ACT_HASTE_SELF_75_D75_TURNS = 9;
inline constexpr int ACT_FIRE_BOLT_9D8 = 10;
inline constexpr int ACT_FIRE_BALL_72 = 11;
inline constexpr int ACT_LARGE_FIRE_BALL_120 = 12;
inline constexpr int ACT_FROST_BOLT_6D8 = 13;
inline constexpr int ACT_FROST_BALL_48 = 14;
inline constexpr int ACT_FROST_BALL_100 = 15;
inline constexpr int ACT_FROST_BOLT_12D8 = 16;
inline constexpr int ACT_TYPHOONS_100 = 17;
inline constexpr int ACT_ACID_BOLT_5D8 = 18;
inline constexpr int ACT_RECHARGE_ITEM_I = 19;
inline constexpr int ACT_SLEEP_II = 20;
inline constexpr int ACT_LIGHTNING_BOLT_4D8 = 21;
inline constexpr int ACT_LARGE_LIGHTNING_BALL_250 = 22;
inline constexpr int ACT_GENOCIDE = 23;
inline constexpr int ACT_MASS_GENOCIDE = 24;
inline constexpr int ACT_IDENTIFY = 25;
inline constexpr int ACT_SEPPUKU = 26;
inline constexpr int ACT_DRAIN_LIFE_120 = 27;
inline constexpr int ACT_BIZARRE_THINGS = 28;
inline constexpr int ACT_STAR_BALL_150 = 29;
inline constexpr int ACT_BERSERK_RAGE_BLESS_AND_RESISTANCE = 30;
inline constexpr int ACT_PHASE_DOOR = 31;
inline constexpr int ACT_DOOR_AND_TRAP_DESTRUCTION = 32;
inline constexpr int ACT_DETECTION = 33;
inline constexpr int ACT_RESISTANCE_20_D20_TURNS = 34;
inline constexpr int ACT_TELEPORT = 35;
inline constexpr int ACT_RESTORE_LIFE_LEVELS = 36;
inline constexpr int ACT_MAGIC_MISSILE_2D6 = 37;
inline constexpr int ACT_A_MAGICAL_ARROW_150 = 38;
inline constexpr int ACT_REMOVE_FEAR_AND_CURE_POISON = 39;
inline constexpr int ACT_SHI_O_OSONERU_KOKORO_NARI_200 = 40;
inline constexpr int ACT_STONE_TO_MUD = 41;
inline constexpr int ACT_TELEPORT_AWAY = 42;
inline constexpr int ACT_WORD_OF_RECALL = 43;
inline constexpr int ACT_CONFUSE_MONSTER = 44;
inline constexpr int ACT_PROBING = 45;
inline constexpr int ACT_FIRE_BRANDING_OF_BOLTS = 46;
inline constexpr int ACT_IAI_120 = 47;
// The number of activation rows that do something.
inline constexpr int ACT_MAX = 48;

// Svals of TV_DRAGON_SCALE_MAIL.
inline constexpr int DRAGON_BREATH_ACID = 1;
inline constexpr int DRAGON_BREATH_ELEC = 2;
inline constexpr int DRAGON_BREATH_COLD = 3;
inline constexpr int DRAGON_BREATH_FIRE = 4;
inline constexpr int DRAGON_BREATH_POIS = 5;
inline constexpr int DRAGON_BREATH_MULTI = 6;
inline constexpr int DRAGON_BREATH_LITE_DARK = 10;
inline constexpr int DRAGON_BREATH_SOUND_SHARDS = 12;
inline constexpr int DRAGON_BREATH_CONF = 14;
inline constexpr int DRAGON_BREATH_SOUND = 16;
inline constexpr int DRAGON_BREATH_CHAOS_DISEN = 18;
inline constexpr int DRAGON_BREATH_BALANCE = 20;
inline constexpr int DRAGON_BREATH_ELEMENTS = 30;
