// The data files' flag, activation and blow names, and their lookup.
#include "world/flag_names.h"

#include "platform/util.h"

#include <string_view>
#include <unordered_map>
#include <vector>

// Turns a name read from a data file into its position in one of fifteen constant tables. A lookup
// goes through flag_name_find, which asks index_of for a hash index of the table and scans name by
// name when there is none. The indexes are built together on the first lookup and only read
// afterwards. Position is the meaning of an entry, so inserting or reordering names changes what
// the data files say; a spare slot can only be renamed in place.
const cptr k_info_flags1[FLAG_NAME_COUNT] = {
	"STR", "INT", "WIS", "DEX", "CON", "CHR", "XXX1", "XXX2", "STEALTH", "SEARCH", "INFRA",
	"TUNNEL", "SPEED", "BLOWS", "SHOTS", "MIGHT", "SLAY_ANIMAL", "SLAY_EVIL", "SLAY_UNDEAD",
	"SLAY_DEMON", "SLAY_SENTAI", "SLAY_TROLL", "SLAY_GIANT", "SLAY_DRAGON", "KILL_DRAGON",
	"SLAY_JELLY", "SLAY_MECHA", "BRAND_POIS", "BRAND_ACID", "BRAND_ELEC", "BRAND_FIRE",
	"BRAND_COLD",
};

// Names need to be unique only within a table: XXX1 is also in k_info_flags1, and IM_ACID is 12
// here but 16 in r_info_flags3. The caller therefore has to choose the right table.
const cptr k_info_flags2[FLAG_NAME_COUNT] = {
	"SUST_STR", "SUST_INT", "SUST_WIS", "SUST_DEX", "SUST_CON", "SUST_CHR", "XXX1", "XXX2",
	"XXX3", "XXX4", "XXX5", "XXX6", "IM_ACID", "IM_ELEC", "IM_FIRE", "IM_COLD", "RES_ACID",
	"RES_ELEC", "RES_FIRE", "RES_COLD", "RES_POIS", "RES_FEAR", "RES_LITE", "RES_DARK",
	"RES_BLIND", "RES_CONFU", "RES_SOUND", "RES_SHARD", "RES_NEXUS", "RES_NETHR",
	"RES_CHAOS", "RES_DISEN",
};

const cptr k_info_flags3[FLAG_NAME_COUNT] = {
	"SLOW_DIGEST", "FEATHER", "LITE", "REGEN", "TELEPATHY", "SEE_INVIS", "FREE_ACT",
	"HOLD_LIFE", "SUMMON", "NO_EAT", "XXX3", "DUST", "IMPACT", "TELEPORT", "AGGRAVATE",
	"DRAIN_EXP", "IGNORE_ACID", "IGNORE_ELEC", "IGNORE_FIRE", "IGNORE_COLD", "COOKABLE",
	"XXX6", "BLESSED", "ACTIVATE", "INSTA_ART", "EASY_KNOW", "HIDE_TYPE", "SHOW_MODS",
	"XXX7", "LIGHT_CURSE", "HEAVY_CURSE", "PERMA_CURSE",
};

// FRIEND (12) and FRIENDS (13) are separate entries; matching whole names, not prefixes, keeps
// them apart.
const cptr r_info_flags1[FLAG_NAME_COUNT] = {
	"UNIQUE", "QUESTOR", "MALE", "FEMALE", "CHAR_CLEAR", "CHAR_MULTI", "ATTR_CLEAR",
	"ATTR_MULTI", "FORCE_DEPTH", "FORCE_MAXHP", "FORCE_SLEEP", "FORCE_LOCATION", "FRIEND",
	"FRIENDS", "ESCORT", "ESCORTS", "NEVER_BLOW", "NEVER_MOVE", "RAND_25", "RAND_50",
	"ONLY_GOLD", "ONLY_ITEM", "DROP_60", "DROP_90", "DROP_1D2", "DROP_2D2", "DROP_3D2",
	"DROP_4D2", "DROP_GOOD", "DROP_GREAT", "DROP_USEFUL", "DROP_CHOSEN",
};

const cptr r_info_flags2[FLAG_NAME_COUNT] = {
	"STUPID", "SMART", "RESPAWN", "NO_SUMMON", "INVISIBLE", "COLD_BLOOD", "EMPTY_MIND",
	"WEIRD_MIND", "MULTIPLY", "REGENERATE", "WILD_ONLY", "MUTODORI", "POWERFUL",
	"CAN_SPEAK", "XXX7X2", "ALWAYS_HIT", "OPEN_DOOR", "BASH_DOOR", "PASS_WALL", "KILL_WALL",
	"MOVE_BODY", "KILL_BODY", "TAKE_ITEM", "KILL_ITEM", "BRAIN_1", "BRAIN_2", "BRAIN_3",
	"BRAIN_4", "BRAIN_5", "BRAIN_6", "BRAIN_7", "BRAIN_8",
};

const cptr r_info_flags3[FLAG_NAME_COUNT] = {
	"SENTAI", "TROLL", "GIANT", "DRAGON", "DEMON", "UNDEAD", "EVIL", "ANIMAL", "FRIENDLY",
	"MECHA", "FROG", "XXX4X3", "HURT_LITE", "HURT_ROCK", "HURT_FIRE", "HURT_COLD",
	"IM_ACID", "IM_ELEC", "IM_FIRE", "IM_COLD", "IM_POIS", "XXX5X3", "RES_NETH", "RES_WATE",
	"RES_PLAS", "RES_NEXU", "RES_DISE", "NO_DUST", "NO_FEAR", "NO_STUN", "NO_CONF",
	"NO_SLEEP",
};

const cptr r_info_flags4[FLAG_NAME_COUNT] = {
	"SHRIEK", "XXX2X4", "XXX3X4", "BULLET", "ARROW_1", "ARROW_2", "ARROW_3", "ARROW_4",
	"BR_ACID", "BR_ELEC", "BR_FIRE", "BR_COLD", "BR_POIS", "BR_NETH", "BR_LITE", "BR_DARK",
	"BR_CONF", "BR_SOUN", "BR_CHAO", "BR_DISE", "BR_NEXU", "BR_TIME", "BR_INER", "BR_GRAV",
	"BR_SHAR", "BR_PLAS", "BR_WALL", "BR_MANA", "BR_RADI", "XXX6X4", "XXX7X4", "XXX8X4",
};

const cptr r_info_flags5[FLAG_NAME_COUNT] = {
	"BA_ACID", "BA_ELEC", "BA_FIRE", "BA_COLD", "BA_POIS", "BA_NETH", "BA_WATE", "BA_MANA",
	"BA_DARK", "DRAIN_MANA", "MIND_BLAST", "BRAIN_SMASH", "CAUSE_1", "CAUSE_2", "CAUSE_3",
	"CAUSE_4", "BO_ACID", "BO_ELEC", "BO_FIRE", "BO_COLD", "BO_POIS", "BO_NETH", "BO_WATE",
	"BO_MANA", "BO_PLAS", "BO_ICEE", "MISSILE", "SCARE", "BLIND", "CONF", "SLOW", "HOLD",
};

// The S_ names fill positions 15 to 31 and go on at position 0 of r_info_flags7 with S_FROG.
const cptr r_info_flags6[FLAG_NAME_COUNT] = {
	"HASTE", "XXX1X6", "HEAL", "XXX2X6", "BLINK", "TPORT", "XXX3X6", "XXX4X6", "TELE_TO",
	"TELE_AWAY", "TELE_LEVEL", "DIVINE_COMEDY", "DARKNESS", "TRAPS", "FORGET",
	"S_DRAGON_SLAVE", "S_KIN", "S_HI_DEMON", "S_MONSTER", "S_MONSTERS", "S_GOON",
	"S_SPIDER", "S_HOUND", "S_HYDRA", "S_ANGEL", "S_DEMON", "S_UNDEAD", "S_DRAGON",
	"S_HI_UNDEAD", "S_HI_DRAGON", "S_WRAITH", "S_UNIQUE",
};

const cptr r_info_flags7[FLAG_NAME_COUNT] = {
	"S_FROG", "DRAIN_METER", "MAKE_BOMB", "XXX3X7", "XXX4X7", "XXX5X7", "XXX6X7", "XXX7X7",
	"XXX8X7", "XXX9X7", "XXX10X7", "XXX11X7", "XXX12X7", "XXX13X7", "XXX14X7", "XXX15X7",
	"XXX16X7", "XXX17X7", "XXX18X7", "XXX19X7", "XXX20X7", "XXX21X7", "XXX22X7", "XXX23X7",
	"XXX24X7", "XXX25X7", "XXX26X7", "XXX27X7", "XXX28X7", "XXX29X7", "XXX30X7", "XXX31X7",
};

const cptr r_info_flags8[FLAG_NAME_COUNT] = {
	"UP_QUESTOR", "REPLACEMENT", "DUEL_LAST", "DUEL_MONSTER", "XXX4X8", "XXX5X8", "XXX6X8",
	"XXX7X8", "XXX8X8", "XXX9X8", "XXX10X8", "XXX11X8", "XXX12X8", "XXX13X8", "XXX14X8",
	"XXX15X8", "XXX16X8", "XXX17X8", "XXX18X8", "XXX19X8", "XXX20X8", "XXX21X8", "XXX22X8",
	"XXX23X8", "XXX24X8", "XXX25X8", "XXX26X8", "XXX27X8", "XXX28X8", "XXX29X8", "XXX30X8",
	"XXX31X8",
};

// The place holders here count from one, so XXX17 is at position 16; in r_info_flags8 they count
// from zero, and XXX4X8 is at position 4.
const cptr c_info_flags[FLAG_NAME_COUNT] = {
	"EXTRA_SHOT", "BRAVERY_30", "BLESS_WEAPON", "CUMBER_GLOVE", "ZERO_FAIL", "BEAM",
	"CHOOSE_SPELLS", "PSEUDO_ID_HEAVY", "PSEUDO_ID_IMPROV", "NO_STUDY", "MECHA_SENSE",
	"STUN_HANDS", "SMALL_PACK", "INTERVENTION", "FREE_MIMIC", "SPARK", "XXX17", "XXX18",
	"XXX19", "XXX20", "XXX21", "XXX22", "XXX23", "XXX24", "XXX25", "XXX26", "XXX27",
	"XXX28", "XXX29", "XXX30", "XXX31", "XXX32",
};

// The array size is fixed by the header: a name too many fails to compile, while a name too few
// leaves a null entry at the end, which the lookups skip.
const cptr a_info_act[ACTIVATION_NAME_COUNT] = {
	"ILLUMINATION", "MAGIC_MAP", "CLAIRVOYANCE", "PROT_EVIL", "DISP_EVIL", "HEAL1", "HEAL2",
	"CURE_WOUNDS", "HASTE1", "HASTE2", "FIRE1", "FIRE2", "FIRE3", "FROST1", "FROST2",
	"TYPHOON", "FROST4", "FROST5", "ACID1", "RECHARGE1", "SLEEP", "LIGHTNING_BOLT", "ELEC2",
	"GENOCIDE", "MASS_GENOCIDE", "IDENTIFY", "SEPPUKU", "DRAIN_LIFE2", "BIZZARE",
	"STAR_BALL", "RAGE_BLESS_RESIST", "PHASE", "TRAP_DOOR_DEST", "DETECT", "RESIST",
	"TELEPORT", "RESTORE_LIFE", "MISSILE", "ARROW", "REM_FEAR_POIS", "SOKN", "STONE_TO_MUD",
	"TELE_AWAY", "WOR", "CONFUSE", "PROBE", "FIREBRAND", "IAI",
};

const cptr r_info_blow_method[BLOW_METHOD_NAME_COUNT] = {
	"", "HIT", "TOUCH", "PUNCH", "KICK", "CLAW", "BITE", "STING", "XXX1", "BUTT", "CRUSH",
	"ENGULF", "XXX2", "CRAWL", "DROOL", "SPIT", "MOLEST", "GAZE", "WAIL", "SPORE", "XXX4",
	"BEG", "INSULT", "MOAN", "XXX5",
};

// Plain numbers, not bits: HURT is 1 and EXP_80, the last, is 28.
const cptr r_info_blow_effect[BLOW_EFFECT_NAME_COUNT] = {
	"", "HURT", "POISON", "UN_BONUS", "UN_POWER", "EAT_GOLD", "EAT_ITEM", "EAT_FOOD",
	"EAT_LITE", "ACID", "ELEC", "FIRE", "COLD", "BLIND", "CONFUSE", "TERRIFY", "PARALYZE",
	"LOSE_STR", "LOSE_INT", "LOSE_WIS", "LOSE_DEX", "LOSE_CON", "LOSE_CHR", "LOSE_ALL",
	"SHATTER", "EXP_10", "EXP_20", "EXP_40", "EXP_80",
};

namespace {

// One table's names by position, the first position of each name kept.
struct name_index {
	// The table's address and count together identify the index; index_of compares both.
	const cptr *names;
	int count;
	// The keys are views into the table's own strings, not copies, so those strings must outlive
	// the index. String literals do.
	std::unordered_map<std::string_view, int> positions;
};

name_index index_table(const cptr *names, int count)
{
	name_index index{names, count, {}};
	index.positions.reserve(static_cast<std::size_t>(count));
	for (int i = 0; i < count; ++i) {
		// A null entry must be skipped, since a string_view cannot be made from a null pointer.
		// emplace leaves an existing key alone, so a repeated name keeps its lowest position, as a
		// scan from 0 would find it.
		if (names[i]) index.positions.emplace(names[i], i);
	}
	return index;
}

// Only the constant tables are indexed: another table (a test's, on the
// stack) may hold other names at the same address next time.
const name_index *index_of(const cptr *names, int count)
{
	// Built once, on the first call, and never changed, so the pointers handed out stay valid. A
	// table missing from this list is still searched correctly, only by the slower scan.
	static const std::vector<name_index> indexes = {
		index_table(k_info_flags1, FLAG_NAME_COUNT), index_table(k_info_flags2, FLAG_NAME_COUNT),
		index_table(k_info_flags3, FLAG_NAME_COUNT), index_table(r_info_flags1, FLAG_NAME_COUNT),
		index_table(r_info_flags2, FLAG_NAME_COUNT), index_table(r_info_flags3, FLAG_NAME_COUNT),
		index_table(r_info_flags4, FLAG_NAME_COUNT), index_table(r_info_flags5, FLAG_NAME_COUNT),
		index_table(r_info_flags6, FLAG_NAME_COUNT), index_table(r_info_flags7, FLAG_NAME_COUNT),
		index_table(r_info_flags8, FLAG_NAME_COUNT), index_table(c_info_flags, FLAG_NAME_COUNT),
		index_table(a_info_act, ACTIVATION_NAME_COUNT),
		index_table(r_info_blow_method, BLOW_METHOD_NAME_COUNT),
		index_table(r_info_blow_effect, BLOW_EFFECT_NAME_COUNT),
	};
	for (const name_index &index : indexes) {
		// The count must match too: with k_info_flags1 and a count of 16, SLAY_ANIMAL at position
		// 16 has to give -1, but the full index would return 16.
		if (index.names == names && index.count == count) return &index;
	}
	return nullptr;
}

}  // namespace

// The name must not be null: the indexed path makes a string_view of it, which reads up to its
// terminating zero.
int flag_name_find(const cptr *names, int count, cptr name)
{
	if (const name_index *index = index_of(names, count)) {
		auto found = index->positions.find(name);
		return found == index->positions.end() ? -1 : found->second;
	}
	// Reached for a table without an index, or for an indexed one passed with a different count.
	// Going upwards returns the first of any repeated names, which is the answer the index gives
	// as well.
	for (int i = 0; i < count; ++i) {
		if (names[i] && streq(name, names[i])) return i;
	}
	return -1;
}
