// Monster races: the r_info array with its name and text buffers, the race
// flag words and the melee blow codes.
//
// Records are filled by the data-file reader and written to the binary
// cache exactly as held here, so the field order, types and size are fixed
// (84 bytes on every build).  Race 0 is never placed: its display glyph is
// the player's.  The flag bits are numbered as the monster data file names
// them, so the file and the code mean the same thing by each name.
#pragma once

#include <cstddef>

#include "platform/basic_types.h"
#include "world/info.h"

// The line parser refuses a blow beyond this count. Raising it lengthens every record and trips
// the size and offset checks below.
inline constexpr int MONSTER_BLOW_MAX = 4;

// The parser fills the first slot whose method is 0, so used slots are contiguous from the front
// and a reader can stop at the first 0. Dice written as 3d8 are stored as 3 and 8; without a 'd'
// the sides are 0.
struct monster_blow {
	byte method;  // RBM_*; 0 ends the list
	byte effect;  // RBE_*
	byte d_dice;
	byte d_side;
};

// The byte fields are grouped so that each 16-bit and 32-bit field falls on its natural boundary.
// The 84 bytes therefore contain no padding, and a field inserted or widened in the middle moves
// everything after it.
struct monster_race {
	// place_monster_one refuses a race whose name is 0, so a gap in the numbering cannot be
	// placed.
	u32b name;        // offset into r_name (0: empty record)
	u32b text;        // offset into r_text
	// The text of an O line is appended to the description under `text`, behind an "Origin:"
	// heading, and does not come here.
	u32b origin;      // never set by the data file
	// Hit points are rolled as hdice dice of hside sides; RF1_FORCE_MAXHP takes the highest roll
	// instead.
	byte hdice;
	byte hside;
	s16b ac;
	// A base value, not a turn count: placement rolls a counter of up to 12 times this number. At
	// 0 the monster starts awake even when the caller asks for sleep.
	s16b sleep;
	byte aaf;         // range at which it notices the player
	// The base for the race. Placement varies it for each monster that is not unique and limits
	// the result to the energy table.
	byte speed;       // 110 = normal
	s32b mexp;        // experience for a kill at character level 1
	s16b extra;
	// One 1_IN_n entry on an S line sets both frequencies to 100 / n in whole numbers, so 1_IN_3
	// gives 33 and 1_IN_1 gives 100.
	byte freq_inate;  // percent chance per turn of an innate attack
	byte freq_spell;  // and of a spell
	// F lines fill flags1, flags2, flags3 and flags8, while S lines fill flags4 to flags7. A spell
	// name on an F line is thus reported as unknown.
	u32b flags1;
	u32b flags2;
	u32b flags3;
	u32b flags4;      // spells 96 + bit
	u32b flags5;      // spells 128 + bit
	u32b flags6;      // spells 160 + bit
	u32b flags7;      // spells 192 + bit
	u32b flags8;
	monster_blow blow[MONSTER_BLOW_MAX];
	// The parser accepts 0 to 127. Level 0 marks a town race, which the random draw skips whenever
	// it draws for a level above 0.
	byte level;
	byte rarity;
	byte d_attr;      // default colour and glyph
	char d_char;
	byte x_attr;      // colour and glyph in use
	char x_char;
	// Placement compares this with cur_num for RF1_UNIQUE races only; the number of other races is
	// not limited by it.
	byte max_num;     // most alive at once; 0 for a dead unique
	byte cur_num;     // alive now
};

static_assert(sizeof(monster_blow) == 4);
// A cache record is held in memory byte for byte, so a change of size would make stored records
// unreadable as this type.
static_assert(sizeof(monster_race) == 84, "monster_race cache record");
// The size check alone would miss two fields changing places, so these pin the start of several
// runs. Swapping neighbours of equal size between two pinned offsets still compiles, and needs
// care.
static_assert(offsetof(monster_race, hdice) == 12);
static_assert(offsetof(monster_race, mexp) == 20);
static_assert(offsetof(monster_race, flags1) == 28);
static_assert(offsetof(monster_race, flags8) == 56);
static_assert(offsetof(monster_race, blow) == 60);
static_assert(offsetof(monster_race, level) == 76);
static_assert(offsetof(monster_race, cur_num) == 83);

// Indexed by race number. The pointers are null until the loader has run, and name and text
// offsets mean something only together with the two buffers below.
extern monster_race *r_info;
extern char *r_name;
extern char *r_text;
extern header r_head;

// Race flags, bit n of each word being name n of the data file's table.
// flags1
inline constexpr u32b RF1_UNIQUE = 1U << 0;
inline constexpr u32b RF1_QUESTOR = 1U << 1;
inline constexpr u32b RF1_MALE = 1U << 2;
inline constexpr u32b RF1_FEMALE = 1U << 3;
inline constexpr u32b RF1_CHAR_CLEAR = 1U << 4;
inline constexpr u32b RF1_CHAR_MULTI = 1U << 5;
inline constexpr u32b RF1_ATTR_CLEAR = 1U << 6;
inline constexpr u32b RF1_ATTR_MULTI = 1U << 7;
// Tested against the player's depth both in the random draw and on placement, so choosing the race
// by hand does not get round it.
inline constexpr u32b RF1_FORCE_DEPTH = 1U << 8;
inline constexpr u32b RF1_FORCE_MAXHP = 1U << 9;
// Does not put the monster to sleep: placement answers it with MFLAG_NICE. Sleep comes from the
// caller's request and the race's sleep value.
inline constexpr u32b RF1_FORCE_SLEEP = 1U << 10;
// Switches on the location rules in place.cpp, which go by race number. A race with this bit but
// no rule there is allowed everywhere.
inline constexpr u32b RF1_FORCE_LOCATION = 1U << 11;
inline constexpr u32b RF1_FRIEND = 1U << 12;
// Brings a group of the same race when the leader is placed with its company. The group roll can
// still come out at 1 or less, leaving the leader alone.
inline constexpr u32b RF1_FRIENDS = 1U << 13;
inline constexpr u32b RF1_ESCORT = 1U << 14;
// Gives every escort race a group of its own. Placement reads it only inside the RF1_ESCORT
// branch, so alone it brings nobody.
inline constexpr u32b RF1_ESCORTS = 1U << 15;
inline constexpr u32b RF1_NEVER_BLOW = 1U << 16;
inline constexpr u32b RF1_NEVER_MOVE = 1U << 17;
inline constexpr u32b RF1_RAND_25 = 1U << 18;
inline constexpr u32b RF1_RAND_50 = 1U << 19;
inline constexpr u32b RF1_ONLY_GOLD = 1U << 20;
inline constexpr u32b RF1_ONLY_ITEM = 1U << 21;
inline constexpr u32b RF1_DROP_60 = 1U << 22;
inline constexpr u32b RF1_DROP_90 = 1U << 23;
inline constexpr u32b RF1_DROP_1D2 = 1U << 24;
inline constexpr u32b RF1_DROP_2D2 = 1U << 25;
inline constexpr u32b RF1_DROP_3D2 = 1U << 26;
inline constexpr u32b RF1_DROP_4D2 = 1U << 27;
inline constexpr u32b RF1_DROP_GOOD = 1U << 28;
inline constexpr u32b RF1_DROP_GREAT = 1U << 29;
inline constexpr u32b RF1_DROP_USEFUL = 1U << 30;
// The unsigned literal matters for bit 31, which does not fit the positive range of a signed
// 32-bit int.
inline constexpr u32b RF1_DROP_CHOSEN = 1U << 31;

// flags2
inline constexpr u32b RF2_STUPID = 1U << 0;
inline constexpr u32b RF2_SMART = 1U << 1;
inline constexpr u32b RF2_RESPAWN = 1U << 2;
// Consulted only for the SUMMON_UNIQUE kind, and even there a roll may override it. Kinds such as
// SUMMON_ANY or SUMMON_HI_UNDEAD can still bring such a race.
inline constexpr u32b RF2_NO_SUMMON = 1U << 3;
inline constexpr u32b RF2_INVISIBLE = 1U << 4;
inline constexpr u32b RF2_COLD_BLOOD = 1U << 5;
inline constexpr u32b RF2_EMPTY_MIND = 1U << 6;
inline constexpr u32b RF2_WEIRD_MIND = 1U << 7;
inline constexpr u32b RF2_MULTIPLY = 1U << 8;
inline constexpr u32b RF2_REGENERATE = 1U << 9;
inline constexpr u32b RF2_WILD_ONLY = 1U << 10;
inline constexpr u32b RF2_MUTODORI = 1U << 11;
inline constexpr u32b RF2_POWERFUL = 1U << 12;
inline constexpr u32b RF2_CAN_SPEAK = 1U << 13;
// Bit 14 has no constant. Gaps like this must stay open, because closing one would shift the later
// bits away from their places in the name table.
inline constexpr u32b RF2_ALWAYS_HIT = 1U << 15;
inline constexpr u32b RF2_OPEN_DOOR = 1U << 16;
inline constexpr u32b RF2_BASH_DOOR = 1U << 17;
inline constexpr u32b RF2_PASS_WALL = 1U << 18;
inline constexpr u32b RF2_KILL_WALL = 1U << 19;
inline constexpr u32b RF2_MOVE_BODY = 1U << 20;
inline constexpr u32b RF2_KILL_BODY = 1U << 21;
inline constexpr u32b RF2_TAKE_ITEM = 1U << 22;
inline constexpr u32b RF2_KILL_ITEM = 1U << 23;
inline constexpr u32b RF2_BRAIN_1 = 1U << 24;
inline constexpr u32b RF2_BRAIN_2 = 1U << 25;
inline constexpr u32b RF2_BRAIN_3 = 1U << 26;
inline constexpr u32b RF2_BRAIN_4 = 1U << 27;
inline constexpr u32b RF2_BRAIN_5 = 1U << 28;
inline constexpr u32b RF2_BRAIN_6 = 1U << 29;
inline constexpr u32b RF2_BRAIN_7 = 1U << 30;
inline constexpr u32b RF2_BRAIN_8 = 1U << 31;

// flags3
inline constexpr u32b RF3_SENTAI = 1U << 0;
inline constexpr u32b RF3_TROLL = 1U << 1;
inline constexpr u32b RF3_GIANT = 1U << 2;
// The dragon, demon and undead summon kinds go by these three bits, while the matching SUMMON_HI_
// kinds go by glyph. A race can therefore answer one kind and not the other.
inline constexpr u32b RF3_DRAGON = 1U << 3;
inline constexpr u32b RF3_DEMON = 1U << 4;
inline constexpr u32b RF3_UNDEAD = 1U << 5;
inline constexpr u32b RF3_EVIL = 1U << 6;
inline constexpr u32b RF3_ANIMAL = 1U << 7;
inline constexpr u32b RF3_FRIENDLY = 1U << 8;
inline constexpr u32b RF3_MECHA = 1U << 9;
// The frog summon wants this bit and the glyph 'R' together.
inline constexpr u32b RF3_FROG = 1U << 10;
inline constexpr u32b RF3_HURT_LITE = 1U << 12;
inline constexpr u32b RF3_HURT_ROCK = 1U << 13;
inline constexpr u32b RF3_HURT_FIRE = 1U << 14;
inline constexpr u32b RF3_HURT_COLD = 1U << 15;
inline constexpr u32b RF3_IM_ACID = 1U << 16;
inline constexpr u32b RF3_IM_ELEC = 1U << 17;
inline constexpr u32b RF3_IM_FIRE = 1U << 18;
inline constexpr u32b RF3_IM_COLD = 1U << 19;
inline constexpr u32b RF3_IM_POIS = 1U << 20;
inline constexpr u32b RF3_RES_NETH = 1U << 22;
inline constexpr u32b RF3_RES_WATE = 1U << 23;
inline constexpr u32b RF3_RES_PLAS = 1U << 24;
inline constexpr u32b RF3_RES_NEXU = 1U << 25;
inline constexpr u32b RF3_RES_DISE = 1U << 26;
inline constexpr u32b RF3_NO_DUST = 1U << 27;
inline constexpr u32b RF3_NO_FEAR = 1U << 28;
inline constexpr u32b RF3_NO_STUN = 1U << 29;
inline constexpr u32b RF3_NO_CONF = 1U << 30;
inline constexpr u32b RF3_NO_SLEEP = 1U << 31;

// flags4 (spells, numbered 96 + bit)
inline constexpr u32b RF4_SHRIEK = 1U << 0;
// A spell's number is the word's base plus its bit, so this one is 96 + 3 = 99. Moving a bit
// changes the spell number as well as the flag.
inline constexpr u32b RF4_BULLET = 1U << 3;
inline constexpr u32b RF4_ARROW_1 = 1U << 4;
inline constexpr u32b RF4_ARROW_2 = 1U << 5;
inline constexpr u32b RF4_ARROW_3 = 1U << 6;
inline constexpr u32b RF4_ARROW_4 = 1U << 7;
inline constexpr u32b RF4_BR_ACID = 1U << 8;
inline constexpr u32b RF4_BR_ELEC = 1U << 9;
inline constexpr u32b RF4_BR_FIRE = 1U << 10;
inline constexpr u32b RF4_BR_COLD = 1U << 11;
inline constexpr u32b RF4_BR_POIS = 1U << 12;
inline constexpr u32b RF4_BR_NETH = 1U << 13;
inline constexpr u32b RF4_BR_LITE = 1U << 14;
inline constexpr u32b RF4_BR_DARK = 1U << 15;
inline constexpr u32b RF4_BR_CONF = 1U << 16;
inline constexpr u32b RF4_BR_SOUN = 1U << 17;
inline constexpr u32b RF4_BR_CHAO = 1U << 18;
inline constexpr u32b RF4_BR_DISE = 1U << 19;
inline constexpr u32b RF4_BR_NEXU = 1U << 20;
inline constexpr u32b RF4_BR_TIME = 1U << 21;
inline constexpr u32b RF4_BR_INER = 1U << 22;
inline constexpr u32b RF4_BR_GRAV = 1U << 23;
inline constexpr u32b RF4_BR_SHAR = 1U << 24;
inline constexpr u32b RF4_BR_PLAS = 1U << 25;
inline constexpr u32b RF4_BR_WALL = 1U << 26;
inline constexpr u32b RF4_BR_MANA = 1U << 27;
inline constexpr u32b RF4_BR_RADI = 1U << 28;

// flags5 (spells, numbered 128 + bit)
inline constexpr u32b RF5_BA_ACID = 1U << 0;
// Spell 129. The four spell words hold 32 numbers each and follow one another without a break,
// from 96 up.
inline constexpr u32b RF5_BA_ELEC = 1U << 1;
inline constexpr u32b RF5_BA_FIRE = 1U << 2;
inline constexpr u32b RF5_BA_COLD = 1U << 3;
inline constexpr u32b RF5_BA_POIS = 1U << 4;
inline constexpr u32b RF5_BA_NETH = 1U << 5;
inline constexpr u32b RF5_BA_WATE = 1U << 6;
inline constexpr u32b RF5_BA_MANA = 1U << 7;
inline constexpr u32b RF5_BA_DARK = 1U << 8;
inline constexpr u32b RF5_DRAIN_MANA = 1U << 9;
inline constexpr u32b RF5_MIND_BLAST = 1U << 10;
inline constexpr u32b RF5_BRAIN_SMASH = 1U << 11;
inline constexpr u32b RF5_CAUSE_1 = 1U << 12;
inline constexpr u32b RF5_CAUSE_2 = 1U << 13;
inline constexpr u32b RF5_CAUSE_3 = 1U << 14;
inline constexpr u32b RF5_CAUSE_4 = 1U << 15;
inline constexpr u32b RF5_BO_ACID = 1U << 16;
inline constexpr u32b RF5_BO_ELEC = 1U << 17;
inline constexpr u32b RF5_BO_FIRE = 1U << 18;
inline constexpr u32b RF5_BO_COLD = 1U << 19;
inline constexpr u32b RF5_BO_POIS = 1U << 20;
inline constexpr u32b RF5_BO_NETH = 1U << 21;
inline constexpr u32b RF5_BO_WATE = 1U << 22;
inline constexpr u32b RF5_BO_MANA = 1U << 23;
inline constexpr u32b RF5_BO_PLAS = 1U << 24;
inline constexpr u32b RF5_BO_ICEE = 1U << 25;
inline constexpr u32b RF5_MISSILE = 1U << 26;
inline constexpr u32b RF5_SCARE = 1U << 27;
inline constexpr u32b RF5_BLIND = 1U << 28;
inline constexpr u32b RF5_CONF = 1U << 29;
inline constexpr u32b RF5_SLOW = 1U << 30;
inline constexpr u32b RF5_HOLD = 1U << 31;

// flags6 (spells, numbered 160 + bit)
inline constexpr u32b RF6_HASTE = 1U << 0;
// Spell 162; bits 1 and 3 on either side of it have no constant.
inline constexpr u32b RF6_HEAL = 1U << 2;
inline constexpr u32b RF6_BLINK = 1U << 4;
inline constexpr u32b RF6_TPORT = 1U << 5;
inline constexpr u32b RF6_TELE_TO = 1U << 8;
inline constexpr u32b RF6_TELE_AWAY = 1U << 9;
inline constexpr u32b RF6_TELE_LEVEL = 1U << 10;
inline constexpr u32b RF6_DIVINE_COMEDY = 1U << 11;
inline constexpr u32b RF6_DARKNESS = 1U << 12;
inline constexpr u32b RF6_TRAPS = 1U << 13;
inline constexpr u32b RF6_FORGET = 1U << 14;
inline constexpr u32b RF6_S_DRAGON_SLAVE = 1U << 15;
inline constexpr u32b RF6_S_KIN = 1U << 16;
inline constexpr u32b RF6_S_HI_DEMON = 1U << 17;
inline constexpr u32b RF6_S_MONSTER = 1U << 18;
inline constexpr u32b RF6_S_MONSTERS = 1U << 19;
inline constexpr u32b RF6_S_GOON = 1U << 20;
inline constexpr u32b RF6_S_SPIDER = 1U << 21;
inline constexpr u32b RF6_S_HOUND = 1U << 22;
inline constexpr u32b RF6_S_HYDRA = 1U << 23;
inline constexpr u32b RF6_S_ANGEL = 1U << 24;
inline constexpr u32b RF6_S_DEMON = 1U << 25;
inline constexpr u32b RF6_S_UNDEAD = 1U << 26;
inline constexpr u32b RF6_S_DRAGON = 1U << 27;
inline constexpr u32b RF6_S_HI_UNDEAD = 1U << 28;
inline constexpr u32b RF6_S_HI_DRAGON = 1U << 29;
inline constexpr u32b RF6_S_WRAITH = 1U << 30;
// Spell 191, the last number of this word; the next word carries on at 192.
inline constexpr u32b RF6_S_UNIQUE = 1U << 31;

// flags7 (spells, numbered 192 + bit)
inline constexpr u32b RF7_S_FROG = 1U << 0;
inline constexpr u32b RF7_DRAIN_METER = 1U << 1;
inline constexpr u32b RF7_MAKE_BOMB = 1U << 2;

// flags8
inline constexpr u32b RF8_UP_QUESTOR = 1U << 0;
// This word holds race traits and not spells, although it follows the spell words: it is read from
// F lines and has no spell numbers.
inline constexpr u32b RF8_REPLACEMENT = 1U << 1;
inline constexpr u32b RF8_DUEL_LAST = 1U << 2;
// Such a race is refused outside LOC_DUEL_ARENA, whether it was drawn at random or chosen by
// number.
inline constexpr u32b RF8_DUEL_MONSTER = 1U << 3;
// Blow methods (monster_blow::method).
inline constexpr int RBM_HIT = 1;
// The parser stores the result of its name lookup directly as the method, so these values must
// agree with the method name table. They start at 1 because 0 marks a free slot, and 8, 12 and 20
// have no constant.
inline constexpr int RBM_TOUCH = 2;
inline constexpr int RBM_PUNCH = 3;
inline constexpr int RBM_KICK = 4;
inline constexpr int RBM_CLAW = 5;
inline constexpr int RBM_BITE = 6;
inline constexpr int RBM_STING = 7;
inline constexpr int RBM_BUTT = 9;
inline constexpr int RBM_CRUSH = 10;
inline constexpr int RBM_ENGULF = 11;
inline constexpr int RBM_CRAWL = 13;
inline constexpr int RBM_DROOL = 14;
inline constexpr int RBM_SPIT = 15;
inline constexpr int RBM_MOLEST = 16;
inline constexpr int RBM_GAZE = 17;
inline constexpr int RBM_WAIL = 18;
inline constexpr int RBM_SPORE = 19;
inline constexpr int RBM_BEG = 21;
inline constexpr int RBM_INSULT = 22;
inline constexpr int RBM_MOAN = 23;

// Blow effects (monster_blow::effect).
inline constexpr int RBE_HURT = 1;
// Tied to the effect name table in the same way, with the values running from 1 to 28 without a
// gap.
inline constexpr int RBE_POISON = 2;
inline constexpr int RBE_UN_BONUS = 3;
inline constexpr int RBE_UN_POWER = 4;
inline constexpr int RBE_EAT_GOLD = 5;
inline constexpr int RBE_EAT_ITEM = 6;
inline constexpr int RBE_EAT_FOOD = 7;
inline constexpr int RBE_EAT_LITE = 8;
inline constexpr int RBE_ACID = 9;
inline constexpr int RBE_ELEC = 10;
inline constexpr int RBE_FIRE = 11;
inline constexpr int RBE_COLD = 12;
inline constexpr int RBE_BLIND = 13;
inline constexpr int RBE_CONFUSE = 14;
inline constexpr int RBE_TERRIFY = 15;
inline constexpr int RBE_PARALYZE = 16;
inline constexpr int RBE_LOSE_STR = 17;
inline constexpr int RBE_LOSE_INT = 18;
inline constexpr int RBE_LOSE_WIS = 19;
inline constexpr int RBE_LOSE_DEX = 20;
inline constexpr int RBE_LOSE_CON = 21;
inline constexpr int RBE_LOSE_CHR = 22;
inline constexpr int RBE_LOSE_ALL = 23;
inline constexpr int RBE_SHATTER = 24;
inline constexpr int RBE_EXP_10 = 25;
inline constexpr int RBE_EXP_20 = 26;
inline constexpr int RBE_EXP_40 = 27;
inline constexpr int RBE_EXP_80 = 28;

// Races the game places, tests or talks to by number; monster.txt must
// agree.  The last race (r_max - 1 = 609) is a placeholder never placed.
inline constexpr int MON_QUEST_DROP_B = 211;
// Bound to location 1. This and the other location rules below take effect only when the race also
// carries RF1_FORCE_LOCATION.
inline constexpr int MON_QUEST_DROP_A = 249;
inline constexpr int MON_LOCATION13_BOSS = 532;
// Allowed in the town and also anywhere at depth 0.
inline constexpr int MON_TOWN_MENACE = 539;
// The random draw offers it at location 1 only, but a caller that names the race may place it
// elsewhere.
inline constexpr int MON_WILD_GUARD = 548;
inline constexpr int MON_RETAINERS = 549;
inline constexpr int MON_GUIDE = 553;
inline constexpr int MON_ITEM_SEEKER = 554;
inline constexpr int MON_GREETER = 555;
inline constexpr int MON_FOREST_SEEKER = 560;
// Placed only while a delivery is allowed and delivery_time is 0, and placing it uses up that
// permission.
inline constexpr int MON_COURIER = 562;
// Both ends belong to the range, so races 575 to 581 share the rule that the location must be
// above 27. A race given a number in between inherits that rule.
inline constexpr int MON_LATE_BOSS_FIRST = 575;
inline constexpr int MON_LATE_BOSS_LAST = 581;
inline constexpr int MON_DOOR_MIMIC = 582;
inline constexpr int MON_TREASURE_RASCAL = 583;
// Wilderness 'M' draws races 0 .. MON_WILD_RANDOM_MAX - 1.
inline constexpr int MON_WILD_RANDOM_MAX = 606;
// Puzzle markers: above every race 'M' can draw.
inline constexpr int MON_TRIGGER_A = 606;
// The limit above is exclusive: 'M' stops at race 605, and 606 to 608 stay out of its reach.
// Raising the limit without renumbering the markers would let 'M' draw them.
inline constexpr int MON_TRIGGER_B = 607;
inline constexpr int MON_TRIGGER_C = 608;
