// The spoiler files' fixed tables.
#include "files/spoilers.h"

#include "objects/object_flags.h"
#include "objects/tval.h"

const grouper group_item[GROUP_ITEM_MAX] = {
	{TV_SHOTS, "Ammo"},
	{TV_ARROWS, nullptr},
	{TV_BOLTS, nullptr},
	{TV_BOW, "Bows"},
	{TV_SWORD, "Weapons"},
	{TV_POLEARM, nullptr},
	{TV_HAFTED_WEAPON, nullptr},
	{TV_DIGGER, nullptr},
	{TV_THROWING_WEAPONS, nullptr},
	{TV_SOFT_ARMOR, "Armour (Body)"},
	{TV_HARD_ARMOR, nullptr},
	{TV_DRAGON_SCALE_MAIL, nullptr},
	{TV_CLOAK, "Armour (Misc)"},
	{TV_SHIELD, nullptr},
	{TV_HELM, nullptr},
	{TV_CROWN, nullptr},
	{TV_GLOVES, nullptr},
	{TV_BOOTS, nullptr},
	{TV_MECHAS, nullptr},
	{TV_COSTUME, nullptr},
	{TV_AMULET, "Amulets"},
	{TV_RING, "Rings"},
	{TV_SCROLL, "Scrolls"},
	{TV_POTION, "Potions"},
	{TV_FOOD, "Food"},
	{TV_ROD, "Rods"},
	{TV_WAND, "Wands"},
	{TV_STAFF, "Staffs"},
	{TV_MAGIC_BOOK, "Books (Mage)"},
	{TV_PRIEST_BOOK, "Books (Priest)"},
	{TV_LARGE_SCROLL, "Large Scroll (Ninja)"},
	{TV_CHEST, "Chests"},
	{TV_SPIKES, "Various"},
	{TV_LITE, nullptr},
	{TV_FLASK, nullptr},
	{TV_JUNK, nullptr},
	{TV_EMPTY_BOTTLE, nullptr},
	{TV_SKELETONS, nullptr},
	{TV_QUEST_ITEM, nullptr},
	{TV_PARCHMENT, "Parchments"},
	{0, ""},
};

const grouper group_artifact[GROUP_ARTIFACT_MAX] = {
	{TV_SWORD, "Edged Weapons"},
	{TV_POLEARM, "Polearms"},
	{TV_HAFTED_WEAPON, "Hafted Weapons"},
	{TV_BOW, "Bows"},
	{TV_DIGGER, "Diggers"},
	{TV_SOFT_ARMOR, "Body Armor"},
	{TV_HARD_ARMOR, nullptr},
	{TV_DRAGON_SCALE_MAIL, nullptr},
	{TV_CLOAK, "Cloaks"},
	{TV_SHIELD, "Shields"},
	{TV_HELM, "Helms/Crowns"},
	{TV_CROWN, nullptr},
	{TV_GLOVES, "Gloves"},
	{TV_BOOTS, "Boots"},
	{TV_MECHAS, "Mechas"},
	{TV_LITE, "Light Sources"},
	{TV_AMULET, "Amulets"},
	{TV_RING, "Rings"},
	{0, nullptr},
};

const flag_desc stat_flags_desc[STAT_FLAGS_DESC_MAX] = {
	{TR1_STR, "STR"},
	{TR1_INT, "INT"},
	{TR1_WIS, "WIS"},
	{TR1_DEX, "DEX"},
	{TR1_CON, "CON"},
	{TR1_CHR, "CHR"},
};

const flag_desc pval_flags1_desc[PVAL_FLAGS1_DESC_MAX] = {
	{TR1_STEALTH, "Stealth"},
	{TR1_SEARCH, "Searching"},
	{TR1_INFRA, "Infravision"},
	{TR1_TUNNEL, "Tunneling"},
	{TR1_SPEED, "Speed"},
	{TR1_BLOWS, "Attacks"},
	{TR1_SHOTS, "Shots"},
	{TR1_MIGHT, "Might"},
};

const flag_desc brand_flags_desc[BRAND_FLAGS_DESC_MAX] = {
	{TR1_BRAND_ACID, "Acid Brand"},
	{TR1_BRAND_ELEC, "Lightning Brand"},
	{TR1_BRAND_FIRE, "Flame Tongue"},
	{TR1_BRAND_COLD, "Frost Brand"},
	{TR1_BRAND_POIS, "Venom"},
};

const flag_desc slay_flags_desc[SLAY_FLAGS_DESC_MAX] = {
	{TR1_SLAY_ANIMAL, "Animal"},
	{TR1_SLAY_EVIL, "Evil"},
	{TR1_SLAY_UNDEAD, "Undead"},
	{TR1_SLAY_DEMON, "Demon"},
	{TR1_SLAY_SENTAI, "Sentai"},
	{TR1_SLAY_TROLL, "Troll"},
	{TR1_SLAY_GIANT, "Giant"},
	{TR1_SLAY_MECHA, "Mecha"},
	{TR1_SLAY_DRAGON, "Dragon"},
	{TR1_KILL_DRAGON, "Xdragon"},
};

const flag_desc immune_flags_desc[IMMUNE_FLAGS_DESC_MAX] = {
	{TR2_IM_ACID, "Acid"},
	{TR2_IM_ELEC, "Lightning"},
	{TR2_IM_FIRE, "Fire"},
	{TR2_IM_COLD, "Cold"},
};

const flag_desc resist_flags_desc[RESIST_FLAGS_DESC_MAX] = {
	{TR2_RES_ACID, "Acid"},
	{TR2_RES_ELEC, "Lightning"},
	{TR2_RES_FIRE, "Fire"},
	{TR2_RES_COLD, "Cold"},
	{TR2_RES_POIS, "Poison"},
	{TR2_RES_FEAR, "Fear"},
	{TR2_RES_LITE, "Light"},
	{TR2_RES_DARK, "Dark"},
	{TR2_RES_BLIND, "Blindness"},
	{TR2_RES_CONFU, "Confusion"},
	{TR2_RES_SOUND, "Sound"},
	{TR2_RES_SHARD, "Shards"},
	{TR2_RES_NEXUS, "Nexus"},
	{TR2_RES_NETHR, "Nether"},
	{TR2_RES_CHAOS, "Chaos"},
	{TR2_RES_DISEN, "Disenchantment"},
};

const flag_desc sustain_flags_desc[SUSTAIN_FLAGS_DESC_MAX] = {
	{TR2_SUST_STR, "STR"},
	{TR2_SUST_INT, "INT"},
	{TR2_SUST_WIS, "WIS"},
	{TR2_SUST_DEX, "DEX"},
	{TR2_SUST_CON, "CON"},
	{TR2_SUST_CHR, "CHR"},
};

const flag_desc misc_flags3_desc[MISC_FLAGS3_DESC_MAX] = {
	{TR3_SLOW_DIGEST, "Slow Digestion"},
	{TR3_FEATHER, "Feather Falling"},
	{TR3_LITE, "Permanent Light"},
	{TR3_REGEN, "Regeneration"},
	{TR3_TELEPATHY, "ESP"},
	{TR3_SEE_INVIS, "See Invisible"},
	{TR3_FREE_ACT, "Free Action"},
	{TR3_HOLD_LIFE, "Hold Life"},
	{TR3_BLESSED, "Blessed Blade"},
	{TR3_IMPACT, "Earthquake impact on hit"},
	{TR3_AGGRAVATE, "Aggravates"},
	{TR3_DRAIN_EXP, "Drains Experience"},
	{TR3_DUST, "Floats Monsters"},
};

const cptr wd_che[3] = {"It", "He", "She"};
const cptr wd_lhe[3] = {"it", "he", "she"};

const cptr attr_to_text[ATTR_TEXT_MAX] = {
	"xxx", "White", "Slate", "Orange", "Red", "Green", "Blue", "Umber",
	"L.Dark", "L.Slate", "Violet", "Yellow", "L.Red", "L.Green", "L.Blue", "L.Umber",
};
