// The data files' names must stand at the position of the bit or number the
// game gives them: a name one place off would give every record that uses
// it the neighbouring flag.
#include "world/flag_names.h"

#include "monsters/race.h"
#include "objects/object_flags.h"
#include "player/race_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>
#include <string>

namespace {

// One expectation: in `table`, the entry at `position` must read `name`. BIT_NAME and NUM_NAME
// fill it positionally, so the order of the fields here and the order of the values in both macros
// must change together.
struct named_value {
	// Held as a pointer to the first entry, so the array's length is lost here and has to travel
	// beside it in `table_size`.
	const cptr *table;
	// The number of entries that may be read. BIT_NAME gives the shared FLAG_NAME_COUNT, while
	// NUM_NAME measures the array itself.
	int table_size;
	// Points into the string literal made from the constant's spelling, just past its first
	// underscore. Later underscores stay, so RF6_S_DRAGON_SLAVE gives "S_DRAGON_SLAVE". A constant
	// without an underscore cannot be used, since strchr would find nothing to step past.
	const char *name;
	// For a flag this is the count of zero bits below its lowest set bit, so 0x8 gives 3. Only
	// single-bit constants make sense here: a mask of several bits would be judged by its lowest
	// one, and zero would give the full width of its type. A negative number would wrap to a huge
	// value and fail the bounds check.
	unsigned position;
	// The constant's full spelling, prefix included. Names such as IM_ACID occur under both TR2_
	// and RF3_, so the short name alone would not tell which entry failed.
	const char *label;
};

// The position a flag constant stands for is its bit number; the name is
// the constant's name without its family prefix.
#define BIT_NAME(table, constant) \
	named_value{table, FLAG_NAME_COUNT, std::strchr(#constant, '_') + 1, \
	            static_cast<unsigned>(std::countr_zero(constant)), #constant}
// For tables indexed by a plain number instead of a bit. The sizeof division counts entries only
// while `table` is a true array whose bound is visible here; given a pointer it would yield an
// unrelated number. The constant is used as the index unchanged, so RBM_HIT expects "HIT" at
// r_info_blow_method[RBM_HIT].
#define NUM_NAME(table, constant) \
	named_value{table, static_cast<int>(sizeof(table) / sizeof(table[0])), \
	            std::strchr(#constant, '_') + 1, static_cast<unsigned>(constant), #constant}

// Must return void, because ASSERT_LT leaves the function with a bare return. That return ends
// only this call: the loops in the tests go on to the next value, so one run reports every
// misplaced name.
void expect_at_position(const named_value &v)
{
	// Has to come before the comparison, which would otherwise read past the end of the table. The
	// cast keeps both sides unsigned.
	ASSERT_LT(v.position, static_cast<unsigned>(v.table_size)) << v.label;
	// Compares the characters, not the pointers. A null entry is reported as a mismatch instead of
	// being dereferenced.
	EXPECT_STREQ(v.table[v.position], v.name) << v.label;
}

// Walks a hand-kept list of flag constants and checks each name against the bit its constant
// really has. Entries of the tables with no constant in the list are not looked at here; the
// uniqueness test below at least requires them to be non-null and distinct.
TEST(FlagNames, ObjectAndMonsterFlagsStandAtTheirBits)
{
	// Each line pairs a constant with its table by hand, and nothing in BIT_NAME ties the two: an
	// RF3_ constant given r_info_flags2 would be looked up in the wrong table. The order of the
	// lines has no effect, since the position comes from the constant's value. A new flag is
	// covered only once it gets a line here.
	const named_value values[] = {
		BIT_NAME(k_info_flags1, TR1_STR),
		BIT_NAME(k_info_flags1, TR1_INT),
		BIT_NAME(k_info_flags1, TR1_WIS),
		BIT_NAME(k_info_flags1, TR1_DEX),
		BIT_NAME(k_info_flags1, TR1_CON),
		BIT_NAME(k_info_flags1, TR1_CHR),
		BIT_NAME(k_info_flags1, TR1_STEALTH),
		BIT_NAME(k_info_flags1, TR1_SEARCH),
		BIT_NAME(k_info_flags1, TR1_INFRA),
		BIT_NAME(k_info_flags1, TR1_TUNNEL),
		BIT_NAME(k_info_flags1, TR1_SPEED),
		BIT_NAME(k_info_flags1, TR1_BLOWS),
		BIT_NAME(k_info_flags1, TR1_SHOTS),
		BIT_NAME(k_info_flags1, TR1_MIGHT),
		BIT_NAME(k_info_flags1, TR1_SLAY_ANIMAL),
		BIT_NAME(k_info_flags1, TR1_SLAY_EVIL),
		BIT_NAME(k_info_flags1, TR1_SLAY_UNDEAD),
		BIT_NAME(k_info_flags1, TR1_SLAY_DEMON),
		BIT_NAME(k_info_flags1, TR1_SLAY_SENTAI),
		BIT_NAME(k_info_flags1, TR1_SLAY_TROLL),
		BIT_NAME(k_info_flags1, TR1_SLAY_GIANT),
		BIT_NAME(k_info_flags1, TR1_SLAY_DRAGON),
		BIT_NAME(k_info_flags1, TR1_KILL_DRAGON),
		BIT_NAME(k_info_flags1, TR1_SLAY_JELLY),
		BIT_NAME(k_info_flags1, TR1_SLAY_MECHA),
		BIT_NAME(k_info_flags1, TR1_BRAND_POIS),
		BIT_NAME(k_info_flags1, TR1_BRAND_ACID),
		BIT_NAME(k_info_flags1, TR1_BRAND_ELEC),
		BIT_NAME(k_info_flags1, TR1_BRAND_FIRE),
		BIT_NAME(k_info_flags1, TR1_BRAND_COLD),
		BIT_NAME(k_info_flags2, TR2_SUST_STR),
		BIT_NAME(k_info_flags2, TR2_SUST_INT),
		BIT_NAME(k_info_flags2, TR2_SUST_WIS),
		BIT_NAME(k_info_flags2, TR2_SUST_DEX),
		BIT_NAME(k_info_flags2, TR2_SUST_CON),
		BIT_NAME(k_info_flags2, TR2_SUST_CHR),
		BIT_NAME(k_info_flags2, TR2_IM_ACID),
		BIT_NAME(k_info_flags2, TR2_IM_ELEC),
		BIT_NAME(k_info_flags2, TR2_IM_FIRE),
		BIT_NAME(k_info_flags2, TR2_IM_COLD),
		BIT_NAME(k_info_flags2, TR2_RES_ACID),
		BIT_NAME(k_info_flags2, TR2_RES_ELEC),
		BIT_NAME(k_info_flags2, TR2_RES_FIRE),
		BIT_NAME(k_info_flags2, TR2_RES_COLD),
		BIT_NAME(k_info_flags2, TR2_RES_POIS),
		BIT_NAME(k_info_flags2, TR2_RES_FEAR),
		BIT_NAME(k_info_flags2, TR2_RES_LITE),
		BIT_NAME(k_info_flags2, TR2_RES_DARK),
		BIT_NAME(k_info_flags2, TR2_RES_BLIND),
		BIT_NAME(k_info_flags2, TR2_RES_CONFU),
		BIT_NAME(k_info_flags2, TR2_RES_SOUND),
		BIT_NAME(k_info_flags2, TR2_RES_SHARD),
		BIT_NAME(k_info_flags2, TR2_RES_NEXUS),
		BIT_NAME(k_info_flags2, TR2_RES_NETHR),
		BIT_NAME(k_info_flags2, TR2_RES_CHAOS),
		BIT_NAME(k_info_flags2, TR2_RES_DISEN),
		BIT_NAME(k_info_flags3, TR3_SLOW_DIGEST),
		BIT_NAME(k_info_flags3, TR3_FEATHER),
		BIT_NAME(k_info_flags3, TR3_LITE),
		BIT_NAME(k_info_flags3, TR3_REGEN),
		BIT_NAME(k_info_flags3, TR3_TELEPATHY),
		BIT_NAME(k_info_flags3, TR3_SEE_INVIS),
		BIT_NAME(k_info_flags3, TR3_FREE_ACT),
		BIT_NAME(k_info_flags3, TR3_HOLD_LIFE),
		BIT_NAME(k_info_flags3, TR3_SUMMON),
		BIT_NAME(k_info_flags3, TR3_NO_EAT),
		BIT_NAME(k_info_flags3, TR3_DUST),
		BIT_NAME(k_info_flags3, TR3_IMPACT),
		BIT_NAME(k_info_flags3, TR3_TELEPORT),
		BIT_NAME(k_info_flags3, TR3_AGGRAVATE),
		BIT_NAME(k_info_flags3, TR3_DRAIN_EXP),
		BIT_NAME(k_info_flags3, TR3_IGNORE_ACID),
		BIT_NAME(k_info_flags3, TR3_IGNORE_ELEC),
		BIT_NAME(k_info_flags3, TR3_IGNORE_FIRE),
		BIT_NAME(k_info_flags3, TR3_IGNORE_COLD),
		BIT_NAME(k_info_flags3, TR3_COOKABLE),
		BIT_NAME(k_info_flags3, TR3_BLESSED),
		BIT_NAME(k_info_flags3, TR3_ACTIVATE),
		BIT_NAME(k_info_flags3, TR3_INSTA_ART),
		BIT_NAME(k_info_flags3, TR3_EASY_KNOW),
		BIT_NAME(k_info_flags3, TR3_HIDE_TYPE),
		BIT_NAME(k_info_flags3, TR3_SHOW_MODS),
		BIT_NAME(k_info_flags3, TR3_LIGHT_CURSE),
		BIT_NAME(k_info_flags3, TR3_HEAVY_CURSE),
		BIT_NAME(k_info_flags3, TR3_PERMA_CURSE),
		BIT_NAME(r_info_flags1, RF1_UNIQUE),
		BIT_NAME(r_info_flags1, RF1_QUESTOR),
		BIT_NAME(r_info_flags1, RF1_MALE),
		BIT_NAME(r_info_flags1, RF1_FEMALE),
		BIT_NAME(r_info_flags1, RF1_CHAR_CLEAR),
		BIT_NAME(r_info_flags1, RF1_CHAR_MULTI),
		BIT_NAME(r_info_flags1, RF1_ATTR_CLEAR),
		BIT_NAME(r_info_flags1, RF1_ATTR_MULTI),
		BIT_NAME(r_info_flags1, RF1_FORCE_DEPTH),
		BIT_NAME(r_info_flags1, RF1_FORCE_MAXHP),
		BIT_NAME(r_info_flags1, RF1_FORCE_SLEEP),
		BIT_NAME(r_info_flags1, RF1_FORCE_LOCATION),
		BIT_NAME(r_info_flags1, RF1_FRIEND),
		BIT_NAME(r_info_flags1, RF1_FRIENDS),
		BIT_NAME(r_info_flags1, RF1_ESCORT),
		BIT_NAME(r_info_flags1, RF1_ESCORTS),
		BIT_NAME(r_info_flags1, RF1_NEVER_BLOW),
		BIT_NAME(r_info_flags1, RF1_NEVER_MOVE),
		BIT_NAME(r_info_flags1, RF1_RAND_25),
		BIT_NAME(r_info_flags1, RF1_RAND_50),
		BIT_NAME(r_info_flags1, RF1_ONLY_GOLD),
		BIT_NAME(r_info_flags1, RF1_ONLY_ITEM),
		BIT_NAME(r_info_flags1, RF1_DROP_60),
		BIT_NAME(r_info_flags1, RF1_DROP_90),
		BIT_NAME(r_info_flags1, RF1_DROP_1D2),
		BIT_NAME(r_info_flags1, RF1_DROP_2D2),
		BIT_NAME(r_info_flags1, RF1_DROP_3D2),
		BIT_NAME(r_info_flags1, RF1_DROP_4D2),
		BIT_NAME(r_info_flags1, RF1_DROP_GOOD),
		BIT_NAME(r_info_flags1, RF1_DROP_GREAT),
		BIT_NAME(r_info_flags1, RF1_DROP_USEFUL),
		BIT_NAME(r_info_flags1, RF1_DROP_CHOSEN),
		BIT_NAME(r_info_flags2, RF2_STUPID),
		BIT_NAME(r_info_flags2, RF2_SMART),
		BIT_NAME(r_info_flags2, RF2_RESPAWN),
		BIT_NAME(r_info_flags2, RF2_NO_SUMMON),
		BIT_NAME(r_info_flags2, RF2_INVISIBLE),
		BIT_NAME(r_info_flags2, RF2_COLD_BLOOD),
		BIT_NAME(r_info_flags2, RF2_EMPTY_MIND),
		BIT_NAME(r_info_flags2, RF2_WEIRD_MIND),
		BIT_NAME(r_info_flags2, RF2_MULTIPLY),
		BIT_NAME(r_info_flags2, RF2_REGENERATE),
		BIT_NAME(r_info_flags2, RF2_WILD_ONLY),
		BIT_NAME(r_info_flags2, RF2_MUTODORI),
		BIT_NAME(r_info_flags2, RF2_POWERFUL),
		BIT_NAME(r_info_flags2, RF2_CAN_SPEAK),
		BIT_NAME(r_info_flags2, RF2_ALWAYS_HIT),
		BIT_NAME(r_info_flags2, RF2_OPEN_DOOR),
		BIT_NAME(r_info_flags2, RF2_BASH_DOOR),
		BIT_NAME(r_info_flags2, RF2_PASS_WALL),
		BIT_NAME(r_info_flags2, RF2_KILL_WALL),
		BIT_NAME(r_info_flags2, RF2_MOVE_BODY),
		BIT_NAME(r_info_flags2, RF2_KILL_BODY),
		BIT_NAME(r_info_flags2, RF2_TAKE_ITEM),
		BIT_NAME(r_info_flags2, RF2_KILL_ITEM),
		BIT_NAME(r_info_flags2, RF2_BRAIN_1),
		BIT_NAME(r_info_flags2, RF2_BRAIN_2),
		BIT_NAME(r_info_flags2, RF2_BRAIN_3),
		BIT_NAME(r_info_flags2, RF2_BRAIN_4),
		BIT_NAME(r_info_flags2, RF2_BRAIN_5),
		BIT_NAME(r_info_flags2, RF2_BRAIN_6),
		BIT_NAME(r_info_flags2, RF2_BRAIN_7),
		BIT_NAME(r_info_flags2, RF2_BRAIN_8),
		BIT_NAME(r_info_flags3, RF3_SENTAI),
		BIT_NAME(r_info_flags3, RF3_TROLL),
		BIT_NAME(r_info_flags3, RF3_GIANT),
		BIT_NAME(r_info_flags3, RF3_DRAGON),
		BIT_NAME(r_info_flags3, RF3_DEMON),
		BIT_NAME(r_info_flags3, RF3_UNDEAD),
		BIT_NAME(r_info_flags3, RF3_EVIL),
		BIT_NAME(r_info_flags3, RF3_ANIMAL),
		BIT_NAME(r_info_flags3, RF3_FRIENDLY),
		BIT_NAME(r_info_flags3, RF3_MECHA),
		BIT_NAME(r_info_flags3, RF3_FROG),
		BIT_NAME(r_info_flags3, RF3_HURT_LITE),
		BIT_NAME(r_info_flags3, RF3_HURT_ROCK),
		BIT_NAME(r_info_flags3, RF3_HURT_FIRE),
		BIT_NAME(r_info_flags3, RF3_HURT_COLD),
		BIT_NAME(r_info_flags3, RF3_IM_ACID),
		BIT_NAME(r_info_flags3, RF3_IM_ELEC),
		BIT_NAME(r_info_flags3, RF3_IM_FIRE),
		BIT_NAME(r_info_flags3, RF3_IM_COLD),
		BIT_NAME(r_info_flags3, RF3_IM_POIS),
		BIT_NAME(r_info_flags3, RF3_RES_NETH),
		BIT_NAME(r_info_flags3, RF3_RES_WATE),
		BIT_NAME(r_info_flags3, RF3_RES_PLAS),
		BIT_NAME(r_info_flags3, RF3_RES_NEXU),
		BIT_NAME(r_info_flags3, RF3_RES_DISE),
		BIT_NAME(r_info_flags3, RF3_NO_DUST),
		BIT_NAME(r_info_flags3, RF3_NO_FEAR),
		BIT_NAME(r_info_flags3, RF3_NO_STUN),
		BIT_NAME(r_info_flags3, RF3_NO_CONF),
		BIT_NAME(r_info_flags3, RF3_NO_SLEEP),
		BIT_NAME(r_info_flags4, RF4_SHRIEK),
		BIT_NAME(r_info_flags4, RF4_BULLET),
		BIT_NAME(r_info_flags4, RF4_ARROW_1),
		BIT_NAME(r_info_flags4, RF4_ARROW_2),
		BIT_NAME(r_info_flags4, RF4_ARROW_3),
		BIT_NAME(r_info_flags4, RF4_ARROW_4),
		BIT_NAME(r_info_flags4, RF4_BR_ACID),
		BIT_NAME(r_info_flags4, RF4_BR_ELEC),
		BIT_NAME(r_info_flags4, RF4_BR_FIRE),
		BIT_NAME(r_info_flags4, RF4_BR_COLD),
		BIT_NAME(r_info_flags4, RF4_BR_POIS),
		BIT_NAME(r_info_flags4, RF4_BR_NETH),
		BIT_NAME(r_info_flags4, RF4_BR_LITE),
		BIT_NAME(r_info_flags4, RF4_BR_DARK),
		BIT_NAME(r_info_flags4, RF4_BR_CONF),
		BIT_NAME(r_info_flags4, RF4_BR_SOUN),
		BIT_NAME(r_info_flags4, RF4_BR_CHAO),
		BIT_NAME(r_info_flags4, RF4_BR_DISE),
		BIT_NAME(r_info_flags4, RF4_BR_NEXU),
		BIT_NAME(r_info_flags4, RF4_BR_TIME),
		BIT_NAME(r_info_flags4, RF4_BR_INER),
		BIT_NAME(r_info_flags4, RF4_BR_GRAV),
		BIT_NAME(r_info_flags4, RF4_BR_SHAR),
		BIT_NAME(r_info_flags4, RF4_BR_PLAS),
		BIT_NAME(r_info_flags4, RF4_BR_WALL),
		BIT_NAME(r_info_flags4, RF4_BR_MANA),
		BIT_NAME(r_info_flags4, RF4_BR_RADI),
		BIT_NAME(r_info_flags5, RF5_BA_ACID),
		BIT_NAME(r_info_flags5, RF5_BA_ELEC),
		BIT_NAME(r_info_flags5, RF5_BA_FIRE),
		BIT_NAME(r_info_flags5, RF5_BA_COLD),
		BIT_NAME(r_info_flags5, RF5_BA_POIS),
		BIT_NAME(r_info_flags5, RF5_BA_NETH),
		BIT_NAME(r_info_flags5, RF5_BA_WATE),
		BIT_NAME(r_info_flags5, RF5_BA_MANA),
		BIT_NAME(r_info_flags5, RF5_BA_DARK),
		BIT_NAME(r_info_flags5, RF5_DRAIN_MANA),
		BIT_NAME(r_info_flags5, RF5_MIND_BLAST),
		BIT_NAME(r_info_flags5, RF5_BRAIN_SMASH),
		BIT_NAME(r_info_flags5, RF5_CAUSE_1),
		BIT_NAME(r_info_flags5, RF5_CAUSE_2),
		BIT_NAME(r_info_flags5, RF5_CAUSE_3),
		BIT_NAME(r_info_flags5, RF5_CAUSE_4),
		BIT_NAME(r_info_flags5, RF5_BO_ACID),
		BIT_NAME(r_info_flags5, RF5_BO_ELEC),
		BIT_NAME(r_info_flags5, RF5_BO_FIRE),
		BIT_NAME(r_info_flags5, RF5_BO_COLD),
		BIT_NAME(r_info_flags5, RF5_BO_POIS),
		BIT_NAME(r_info_flags5, RF5_BO_NETH),
		BIT_NAME(r_info_flags5, RF5_BO_WATE),
		BIT_NAME(r_info_flags5, RF5_BO_MANA),
		BIT_NAME(r_info_flags5, RF5_BO_PLAS),
		BIT_NAME(r_info_flags5, RF5_BO_ICEE),
		BIT_NAME(r_info_flags5, RF5_MISSILE),
		BIT_NAME(r_info_flags5, RF5_SCARE),
		BIT_NAME(r_info_flags5, RF5_BLIND),
		BIT_NAME(r_info_flags5, RF5_CONF),
		BIT_NAME(r_info_flags5, RF5_SLOW),
		BIT_NAME(r_info_flags5, RF5_HOLD),
		BIT_NAME(r_info_flags6, RF6_HASTE),
		BIT_NAME(r_info_flags6, RF6_HEAL),
		BIT_NAME(r_info_flags6, RF6_BLINK),
		BIT_NAME(r_info_flags6, RF6_TPORT),
		BIT_NAME(r_info_flags6, RF6_TELE_TO),
		BIT_NAME(r_info_flags6, RF6_TELE_AWAY),
		BIT_NAME(r_info_flags6, RF6_TELE_LEVEL),
		BIT_NAME(r_info_flags6, RF6_DIVINE_COMEDY),
		BIT_NAME(r_info_flags6, RF6_DARKNESS),
		BIT_NAME(r_info_flags6, RF6_TRAPS),
		BIT_NAME(r_info_flags6, RF6_FORGET),
		BIT_NAME(r_info_flags6, RF6_S_DRAGON_SLAVE),
		BIT_NAME(r_info_flags6, RF6_S_KIN),
		BIT_NAME(r_info_flags6, RF6_S_HI_DEMON),
		BIT_NAME(r_info_flags6, RF6_S_MONSTER),
		BIT_NAME(r_info_flags6, RF6_S_MONSTERS),
		BIT_NAME(r_info_flags6, RF6_S_GOON),
		BIT_NAME(r_info_flags6, RF6_S_SPIDER),
		BIT_NAME(r_info_flags6, RF6_S_HOUND),
		BIT_NAME(r_info_flags6, RF6_S_HYDRA),
		BIT_NAME(r_info_flags6, RF6_S_ANGEL),
		BIT_NAME(r_info_flags6, RF6_S_DEMON),
		BIT_NAME(r_info_flags6, RF6_S_UNDEAD),
		BIT_NAME(r_info_flags6, RF6_S_DRAGON),
		BIT_NAME(r_info_flags6, RF6_S_HI_UNDEAD),
		BIT_NAME(r_info_flags6, RF6_S_HI_DRAGON),
		BIT_NAME(r_info_flags6, RF6_S_WRAITH),
		BIT_NAME(r_info_flags6, RF6_S_UNIQUE),
		BIT_NAME(r_info_flags7, RF7_S_FROG),
		BIT_NAME(r_info_flags7, RF7_DRAIN_METER),
		BIT_NAME(r_info_flags7, RF7_MAKE_BOMB),
		BIT_NAME(r_info_flags8, RF8_UP_QUESTOR),
		BIT_NAME(r_info_flags8, RF8_REPLACEMENT),
		BIT_NAME(r_info_flags8, RF8_DUEL_LAST),
		BIT_NAME(r_info_flags8, RF8_DUEL_MONSTER),
	};
	for (const auto &v : values)
		expect_at_position(v);
}

// Covers the whole class table in two parts: the named flags through their constants, then the
// unused rest through the pattern of its filler names.
TEST(FlagNames, ClassFlagsStandAtTheirBits)
{
	// Sixteen flags, which together take up bits 0 to 15; the loop over the filler names below
	// starts from that count.
	const named_value values[] = {
		BIT_NAME(c_info_flags, CF_EXTRA_SHOT),
		BIT_NAME(c_info_flags, CF_BRAVERY_30),
		BIT_NAME(c_info_flags, CF_BLESS_WEAPON),
		BIT_NAME(c_info_flags, CF_CUMBER_GLOVE),
		BIT_NAME(c_info_flags, CF_ZERO_FAIL),
		BIT_NAME(c_info_flags, CF_BEAM),
		BIT_NAME(c_info_flags, CF_CHOOSE_SPELLS),
		BIT_NAME(c_info_flags, CF_PSEUDO_ID_HEAVY),
		BIT_NAME(c_info_flags, CF_PSEUDO_ID_IMPROV),
		BIT_NAME(c_info_flags, CF_NO_STUDY),
		BIT_NAME(c_info_flags, CF_MECHA_SENSE),
		BIT_NAME(c_info_flags, CF_STUN_HANDS),
		BIT_NAME(c_info_flags, CF_SMALL_PACK),
		BIT_NAME(c_info_flags, CF_INTERVENTION),
		BIT_NAME(c_info_flags, CF_FREE_MIMIC),
		BIT_NAME(c_info_flags, CF_SPARK),
	};
	for (const auto &v : values)
		expect_at_position(v);
	// Filler names count from one while bits count from zero, so bit 16 must read "XXX17". A class
	// flag added at bit 16 or above takes the place of a filler: it needs a line in the list
	// above, and this loop must then start after it.
	for (int bit = 16; bit < FLAG_NAME_COUNT; bit++)
		EXPECT_EQ(std::string(c_info_flags[bit]), "XXX" + std::to_string(bit + 1));
}

// Blow methods and effects are plain numbers, not bits, so the constants index their tables
// directly. The two kinds share one list because each entry carries its own table and size.
TEST(FlagNames, BlowNamesStandAtTheirNumbers)
{
	const named_value values[] = {
		NUM_NAME(r_info_blow_method, RBM_HIT),
		NUM_NAME(r_info_blow_method, RBM_TOUCH),
		NUM_NAME(r_info_blow_method, RBM_PUNCH),
		NUM_NAME(r_info_blow_method, RBM_KICK),
		NUM_NAME(r_info_blow_method, RBM_CLAW),
		NUM_NAME(r_info_blow_method, RBM_BITE),
		NUM_NAME(r_info_blow_method, RBM_STING),
		NUM_NAME(r_info_blow_method, RBM_BUTT),
		NUM_NAME(r_info_blow_method, RBM_CRUSH),
		NUM_NAME(r_info_blow_method, RBM_ENGULF),
		NUM_NAME(r_info_blow_method, RBM_CRAWL),
		NUM_NAME(r_info_blow_method, RBM_DROOL),
		NUM_NAME(r_info_blow_method, RBM_SPIT),
		NUM_NAME(r_info_blow_method, RBM_MOLEST),
		NUM_NAME(r_info_blow_method, RBM_GAZE),
		NUM_NAME(r_info_blow_method, RBM_WAIL),
		NUM_NAME(r_info_blow_method, RBM_SPORE),
		NUM_NAME(r_info_blow_method, RBM_BEG),
		NUM_NAME(r_info_blow_method, RBM_INSULT),
		NUM_NAME(r_info_blow_method, RBM_MOAN),
		NUM_NAME(r_info_blow_effect, RBE_HURT),
		NUM_NAME(r_info_blow_effect, RBE_POISON),
		NUM_NAME(r_info_blow_effect, RBE_UN_BONUS),
		NUM_NAME(r_info_blow_effect, RBE_UN_POWER),
		NUM_NAME(r_info_blow_effect, RBE_EAT_GOLD),
		NUM_NAME(r_info_blow_effect, RBE_EAT_ITEM),
		NUM_NAME(r_info_blow_effect, RBE_EAT_FOOD),
		NUM_NAME(r_info_blow_effect, RBE_EAT_LITE),
		NUM_NAME(r_info_blow_effect, RBE_ACID),
		NUM_NAME(r_info_blow_effect, RBE_ELEC),
		NUM_NAME(r_info_blow_effect, RBE_FIRE),
		NUM_NAME(r_info_blow_effect, RBE_COLD),
		NUM_NAME(r_info_blow_effect, RBE_BLIND),
		NUM_NAME(r_info_blow_effect, RBE_CONFUSE),
		NUM_NAME(r_info_blow_effect, RBE_TERRIFY),
		NUM_NAME(r_info_blow_effect, RBE_PARALYZE),
		NUM_NAME(r_info_blow_effect, RBE_LOSE_STR),
		NUM_NAME(r_info_blow_effect, RBE_LOSE_INT),
		NUM_NAME(r_info_blow_effect, RBE_LOSE_WIS),
		NUM_NAME(r_info_blow_effect, RBE_LOSE_DEX),
		NUM_NAME(r_info_blow_effect, RBE_LOSE_CON),
		NUM_NAME(r_info_blow_effect, RBE_LOSE_CHR),
		NUM_NAME(r_info_blow_effect, RBE_LOSE_ALL),
		NUM_NAME(r_info_blow_effect, RBE_SHATTER),
		NUM_NAME(r_info_blow_effect, RBE_EXP_10),
		NUM_NAME(r_info_blow_effect, RBE_EXP_20),
		NUM_NAME(r_info_blow_effect, RBE_EXP_40),
		NUM_NAME(r_info_blow_effect, RBE_EXP_80),
	};
	for (const auto &v : values)
		expect_at_position(v);
	// Slot 0 belongs to none of the constants listed above. Pinning it, here and in the effect
	// table, shows that the names begin at index 1.
	EXPECT_STREQ(r_info_blow_method[0], "");
	EXPECT_STREQ(r_info_blow_effect[0], "");
}

// Runs over whole tables, filler names included, so two fillers with the same number fail as well.
// The blow tables are not part of this check.
TEST(FlagNames, NamesWithinATableAreUnique)
{
	// A repeated name could never reach its second position.
	const cptr *tables[] = {k_info_flags1, k_info_flags2, k_info_flags3, r_info_flags1,
	                        r_info_flags2, r_info_flags3, r_info_flags4, r_info_flags5,
	                        r_info_flags6, r_info_flags7, r_info_flags8, c_info_flags};
	for (const cptr *t : tables) {
		// A fresh set for each table: the same name may stand in two tables, as IM_ACID does in
		// k_info_flags2 and r_info_flags3, but not twice in one.
		std::set<std::string> seen;
		for (int i = 0; i < FLAG_NAME_COUNT; i++) {
			// Fatal on purpose, because the next line builds a std::string from the entry and that
			// is not allowed for a null pointer. A null ends the whole test, so later tables then
			// go unchecked.
			ASSERT_NE(t[i], nullptr);
			// insert reports in `second` whether the name was new; false means an earlier slot of
			// this table already holds it.
			EXPECT_TRUE(seen.insert(t[i]).second) << t[i];
		}
	}
	// The activation table has its own length, so it gets its own loop instead of a place in the
	// list above.
	std::set<std::string> acts;
	for (int i = 0; i < ACTIVATION_NAME_COUNT; i++)
		EXPECT_TRUE(acts.insert(a_info_act[i]).second) << a_info_act[i];
	// No constants are matched against the activation names here, so the first and the last entry
	// are pinned by hand. They catch a shift at either end or a count that is off by one, but not
	// two names swapped in the middle.
	EXPECT_STREQ(a_info_act[0], "ILLUMINATION");
	EXPECT_STREQ(a_info_act[ACTIVATION_NAME_COUNT - 1], "IAI");
}

// Checks flag_name_find against a plain front-to-back scan that serves as the reference. Whatever
// way the lookup finds its answer, it must return the same index as the scan, and -1 for a name
// the table lacks.
TEST(FlagNames, LookupFindsWhatAScanFinds)
{
	// Pairs a table with its own length, since the activation and blow tables have counts of their
	// own.
	struct table {
		const cptr *names;
		int count;
	};
	// Every table used in this file is listed. A new table is compared with the scan only if it is
	// added here with its matching count.
	const table tables[] = {
		{k_info_flags1, FLAG_NAME_COUNT}, {k_info_flags2, FLAG_NAME_COUNT},
		{k_info_flags3, FLAG_NAME_COUNT}, {r_info_flags1, FLAG_NAME_COUNT},
		{r_info_flags2, FLAG_NAME_COUNT}, {r_info_flags3, FLAG_NAME_COUNT},
		{r_info_flags4, FLAG_NAME_COUNT}, {r_info_flags5, FLAG_NAME_COUNT},
		{r_info_flags6, FLAG_NAME_COUNT}, {r_info_flags7, FLAG_NAME_COUNT},
		{r_info_flags8, FLAG_NAME_COUNT}, {c_info_flags, FLAG_NAME_COUNT},
		{a_info_act, ACTIVATION_NAME_COUNT}, {r_info_blow_method, BLOW_METHOD_NAME_COUNT},
		{r_info_blow_effect, BLOW_EFFECT_NAME_COUNT},
	};
	// Returns the lowest matching index, so that is what the lookup must give if a name were
	// repeated. Null entries are skipped first, because comparing a std::string with a null
	// pointer is not allowed.
	auto scan = [](const table &t, const std::string &name) {
		for (int i = 0; i < t.count; i++)
			if (t.names[i] && name == t.names[i]) return i;
		return -1;
	};
	for (const table &t : tables) {
		for (int i = 0; i < t.count; i++) {
			// Copied into a std::string so the altered probes below can be built from it.
			const std::string name = t.names[i];
			// Tries the exact name and three near misses: one character too long, cut to half, and
			// shifted by a leading letter. "STR" gives "STR", "STRX", "S" and "xSTR". They catch a
			// lookup that compares only a prefix or only part of the name. All four must be
			// std::string, or the element type of the braced list could not be deduced.
			for (const std::string &probe : {name, name + "X", name.substr(0, name.size() / 2), std::string("x") + name}) {
				// The expected value comes from the scan and not from a fixed -1, because an
				// altered probe might happen to be another real name in the same table.
				EXPECT_EQ(flag_name_find(t.names, t.count, probe.c_str()), scan(t, probe)) << probe;
			}
		}
		// A miss that is not derived from any entry, with the -1 written out so the result does
		// not rest on the scan as well.
		EXPECT_EQ(flag_name_find(t.names, t.count, "NO_SUCH_NAME"), -1);
	}
}

// Covers the two ways a table can resemble one already looked up: another array with nearly the
// same entries, and the same array with a smaller count.
TEST(FlagNames, LookupOfAnotherTableReadsItsOwnNames)
{
	// A copy with one name changed must not be answered from the index of
	// the table it was copied from.
	cptr copy[FLAG_NAME_COUNT];
	// Copies the pointers, not the text, so apart from the two slots changed next, the copy holds
	// the very same string addresses as the original. Only its own address and those two slots set
	// it apart.
	std::copy(k_info_flags1, k_info_flags1 + FLAG_NAME_COUNT, copy);
	copy[0] = "OTHER";
	// A gap in the table: the lookup has to step over it without reading through the pointer, and
	// still reach the names behind it.
	copy[1] = nullptr;
	// STR and INT are names of k_info_flags1 and stood in the two slots just overwritten. If
	// either is still found, the answer came from the original table.
	EXPECT_EQ(flag_name_find(copy, FLAG_NAME_COUNT, "STR"), -1);
	EXPECT_EQ(flag_name_find(copy, FLAG_NAME_COUNT, "INT"), -1);
	// The replacement must be found at its new place, so a lookup that simply reported a miss for
	// an unfamiliar table would fail here.
	EXPECT_EQ(flag_name_find(copy, FLAG_NAME_COUNT, "OTHER"), 0);
	// An unchanged name far behind the null entry keeps its index, which shows that the null does
	// not end the search.
	EXPECT_EQ(flag_name_find(copy, FLAG_NAME_COUNT, "BRAND_COLD"), 31);
	// The first eight names of the table alone are not the whole table.
	EXPECT_EQ(flag_name_find(k_info_flags1, 8, "STEALTH"), -1);
	// Index 7 is the last one a count of 8 allows, so this name must still be found. With the
	// STEALTH miss above it fixes the limit from both sides: the count is respected, yet its last
	// entry is not cut off.
	EXPECT_EQ(flag_name_find(k_info_flags1, 8, "XXX2"), 7);
}

}  // namespace
