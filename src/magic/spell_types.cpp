// The spell tables of the three realms, and the pointer to the current
// class's spells.
//
// Character creation and the save-file loader set mp_ptr whenever the class
// is set; until then it is null and no spell code may run.  The tables are
// read only through bounds-checked lookups, since realm and sval come from
// data files.
#include "magic/spell_types.h"

// Holds the fixed spell data of the realms in two tables that share one numbering: a spell index
// picks a name in spell_names and a bit in spell_flags. The same index also selects the spell's
// record in the player_magic that mp_ptr points at, so renumbering a spell means changing all of
// them together. The two lookup functions check every index before touching a table and answer
// out-of-range numbers with a harmless default. They do not read mp_ptr, so they work before a
// class is set.
const player_magic *mp_ptr = nullptr;

// A name's position is its spell index, so inserting or removing one in the middle shifts all the
// later spells. Arcane and prayer use 0 to 58, ninjutsu 0 to 59. The unused tail is written out as
// "(blank)" because omitted entries would be null pointers. Names are not unique even within a
// realm: "Cure Serious Wounds" is prayer 10 and prayer 36, so identify a spell by its index and
// not by its text.
const char *const spell_names[MAX_REALMS][PY_MAX_SPELLS] = {
	// arcane
	{
		"Magic Missile",
		"Detect Monsters",
		"Phase Door",
		"Light Area",
		"Treasure Detection",
		"Cure Light Wounds",
		"Object Detection",
		"Find Hidden Traps/Doors",
		"Stinking Cloud",
		"Confuse Monster",
		"Thunder Bolt",
		"Trap/Door Destruction",
		"Sleep I",
		"Cure Poison",
		"Teleport Self",
		"Spear of Light",
		"Frost Bolt",
		"Turn Stone to Mud",
		"Satisfy Hunger",
		"Recharge Item I",
		"Sleep II",
		"Polymorph Other",
		"Identify",
		"Sleep III",
		"Fire Bolt",
		"Slow Monster",
		"Shadow Flare",
		"Recharge Item II",
		"Teleport Other",
		"Haste",
		"Star Flare",
		"Word of Destruction",
		"Southern Cross",
		"Door Creation",
		"Stair Creation",
		"Teleport Level",
		"Smoke Bombs",
		"Word of Recall",
		"Acid Bolt",
		"Fire Ball",
		"Acid Rain",
		"Rah Tilt",
		"Dragon Slave",
		"Giga Slave",
		"Detect Evil",
		"Detect Enchantment",
		"Recharge Item III",
		"Genocide",
		"Mass Genocide",
		"Foehn",
		"Noah",
		"Protection",
		"Earthquake",
		"Anti",
		"Heroism",
		"Kamehameha",
		"Berserker",
		"Essence of Speed",
		"WRATH",
		"(blank)",
		"(blank)",
		"(blank)",
		"(blank)",
		"(blank)",
	},
	// prayer
	{
		"Detect Evil",
		"Cure Light Wounds",
		"Bless",
		"Remove Fear",
		"Call Light",
		"Find Traps",
		"Detect Doors/Stairs",
		"Slow Poison",
		"Scare Monster",
		"Portal",
		"Cure Serious Wounds",
		"Chant",
		"Sanctuary",
		"Satisfy Hunger",
		"Remove Curse",
		"Resist Heat and Cold",
		"Neutralize Poison",
		"Orb of Draining",
		"Cure Critical Wounds",
		"Sense Invisible",
		"Protection from Evil",
		"Earthquake",
		"Sense Surroundings",
		"Cure Mortal Wounds",
		"Turn Undead",
		"Prayer",
		"Dispel Undead",
		"Heal",
		"Dispel Evil",
		"Glyph of Warding",
		"Holy Word",
		"Detect Monsters",
		"Detection",
		"Perception",
		"Probing",
		"Clairvoyance",
		"Cure Serious Wounds",
		"Cure Mortal Wounds",
		"Healing",
		"Restoration",
		"Remembrance",
		"Dispel Undead",
		"Dispel Evil",
		"Banishment",
		"Armageddon",
		"Judgement Day",
		"Unbarring Ways",
		"Recharging",
		"Dispel Curse",
		"Enchant Weapon",
		"Enchant Armour",
		"Elemental Brand",
		"Blink",
		"Teleport Self",
		"Teleport Other",
		"Teleport Level",
		"Word of Recall",
		"Alter Reality",
		"Noah",
		"(blank)",
		"(blank)",
		"(blank)",
		"(blank)",
		"(blank)",
	},
	// ninjutsu
	{
		"Replacement Technique",
		"Blink",
		"Transform",
		"Bunshin",
		"Dispel",
		"Smoke Bombs",
		"Haste",
		"Shuriken Kage Bunshin",
		"Kancho",
		"Resist Fire",
		"Fire Bolt",
		"Blazing Fireball",
		"Dragon's Flame",
		"Fire Dragon Flame Missile",
		"Hellfire",
		"Water Shark Missile",
		"Water Bullet",
		"Water Dragon Bullet",
		"Wall of Water",
		"Grand Waterfall",
		"Water Wave",
		"Earth Replacement",
		"Hell Swamp",
		"Moving Land River",
		"Earth Dragon Missile",
		"Earth Wall",
		"Earth Dumpling",
		"Dust",
		"Wind Blade",
		"Teleport",
		"Air Cutter",
		"Sickling Winds",
		"Compressed Air Ball",
		"Find Hidden Traps/Doors",
		"Heroism",
		"Satisfy Hunger",
		"Identify",
		"Word of Recall",
		"Stone to Mud",
		"Detect Evil",
		"Sharingan",
		"Byakugan",
		"Kaiten Whirl",
		"Divination Field 64 strikes",
		"Kalidescope",
		"God of the Moon",
		"God of the Sun",
		"Divination Field 128 strikes",
		"Shadow Copy",
		"Poison Cloud",
		"Raining Needles",
		"Mist Concealment",
		"Murderous Intent",
		"Armor of Sand",
		"Chidori",
		"Open Chakra Gate",
		"Rasengan",
		"Divine Restoration",
		"Birth of the Trees",
		"Shiki Fuujin Sealing",
		"(blank)",
		"(blank)",
		"(blank)",
		"(blank)",
	},
};

// Within a realm each named spell belongs to exactly one book and the blank indices to none; keep
// the masks disjoint when moving a spell. Books need not follow spell order: arcane book 4 holds
// 49-53 while book 5 holds 33-37. A range may cross the word boundary, as in arcane book 3, where
// 0xFC000000 covers 26-31 and bit 0 of the second word is spell 32.
const u32b spell_flags[MAX_REALMS][BOOK_SVALS][2] = {
	// arcane
	{
		{0x000001FFU, 0x00000000U},  // 0: 0-8
		{0x0003FE00U, 0x00000000U},  // 1: 9-17
		{0x03FC0000U, 0x00000000U},  // 2: 18-25
		{0xFC000000U, 0x00000001U},  // 3: 26-32
		{0x00000000U, 0x003E0000U},  // 4: 49-53
		{0x00000000U, 0x0000003EU},  // 5: 33-37
		{0x00000000U, 0x0001F000U},  // 6: 44-48
		{0x00000000U, 0x07C00000U},  // 7: 54-58
		{0x00000000U, 0x00000FC0U},  // 8: 38-43
	},
	// prayer
	{
		{0x000000FFU, 0x00000000U},  // 0: 0-7
		{0x0000FF00U, 0x00000000U},  // 1: 8-15
		{0x01FF0000U, 0x00000000U},  // 2: 16-24
		{0x7E000000U, 0x00000000U},  // 3: 25-30
		{0x00000000U, 0x03F00000U},  // 4: 52-57
		{0x80000000U, 0x0000000FU},  // 5: 31-35
		{0x00000000U, 0x000001F0U},  // 6: 36-40
		{0x00000000U, 0x000FC000U},  // 7: 46-51
		{0x00000000U, 0x04003E00U},  // 8: 41-45 and 58
	},
	// ninjutsu
	{
		{0x000001FFU, 0x00000000U},  // 0: 0-8
		{0x00007E00U, 0x00000000U},  // 1: 9-14
		{0x001F8000U, 0x00000000U},  // 2: 15-20
		{0x07E00000U, 0x00000000U},  // 3: 21-26
		{0xF8000000U, 0x00000001U},  // 4: 27-32
		{0x00000000U, 0x000000FEU},  // 5: 33-39
		{0x00000000U, 0x0000FF00U},  // 6: 40-47
		{0x00000000U, 0x003F0000U},  // 7: 48-53
		{0x00000000U, 0x0FC00000U},  // 8: 54-59
	},
};

// Finds the spell's word by dividing by 32 and its bit by the remainder. For prayer book 8 and
// spell 58 that is word 1, bit 26, or 0x04000000, which is set in 0x04003E00, so the answer is
// true.
bool book_has_spell(int realm, int sval, int spell)
{
	if (realm < 0 || realm >= MAX_REALMS || sval < 0 || sval >= BOOK_SVALS) return false;
	// Must come before the lookup: spell 64 would select a third word that does not exist, and a
	// negative spell would give a negative shift.
	if (spell < 0 || spell >= PY_MAX_SPELLS) return false;
	// The unsigned 1U keeps the shift well defined up to bit 31, which spell 31 in prayer book 5
	// needs.
	return (spell_flags[realm][sval][spell / 32] & (1U << (spell % 32))) != 0;
}

// Returns a pointer to constant text that lasts for the whole program, so callers must not free or
// modify it.
const char *spell_name_of(int realm, int spell)
{
	// The fallback is the same text as the unused table entries, so a caller cannot tell a number
	// outside the tables from an index without a spell, and can print either without a null check.
	if (realm < 0 || realm >= MAX_REALMS || spell < 0 || spell >= PY_MAX_SPELLS) return "(blank)";
	return spell_names[realm][spell];
}
