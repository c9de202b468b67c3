// Object classes (tval), the kinds within a class (sval) that the game
// tests by number, and the table of classes the object menus offer.
//
// The data file of object kinds uses these same numbers; a kind's class and
// sub-kind mean in the file exactly what they mean here.  Every tval is below
// 128, because the class colour table and the preference lines index by tval.
#pragma once

#include "platform/basic_types.h"

// Classes.
inline constexpr int TV_SKELETONS = 1;
inline constexpr int TV_EMPTY_BOTTLE = 2;
inline constexpr int TV_JUNK = 3;
inline constexpr int TV_SPIKES = 5;
inline constexpr int TV_CHEST = 7;
inline constexpr int TV_THROWING_WEAPONS = 15;
inline constexpr int TV_SHOTS = 16;
inline constexpr int TV_ARROWS = 17;
inline constexpr int TV_BOLTS = 18;
inline constexpr int TV_BOW = 19;
inline constexpr int TV_DIGGER = 20;
inline constexpr int TV_HAFTED_WEAPON = 21;
inline constexpr int TV_POLEARM = 22;
inline constexpr int TV_SWORD = 23;
inline constexpr int TV_BOOTS = 30;
inline constexpr int TV_GLOVES = 31;
inline constexpr int TV_HELM = 32;
inline constexpr int TV_CROWN = 33;
inline constexpr int TV_SHIELD = 34;
inline constexpr int TV_CLOAK = 35;
inline constexpr int TV_SOFT_ARMOR = 36;
inline constexpr int TV_HARD_ARMOR = 37;
inline constexpr int TV_DRAGON_SCALE_MAIL = 38;
inline constexpr int TV_LITE = 39;
inline constexpr int TV_AMULET = 40;
inline constexpr int TV_COSTUME = 41;
inline constexpr int TV_RING = 45;
inline constexpr int TV_STAFF = 55;
inline constexpr int TV_WAND = 65;
inline constexpr int TV_ROD = 66;
inline constexpr int TV_SCROLL = 70;
inline constexpr int TV_POTION = 75;
inline constexpr int TV_FLASK = 77;
inline constexpr int TV_FOOD = 80;
inline constexpr int TV_MAGIC_BOOK = 90;
inline constexpr int TV_PRIEST_BOOK = 91;
inline constexpr int TV_MECHAS = 93;
inline constexpr int TV_QUEST_ITEM = 94;
inline constexpr int TV_PARCHMENT = 95;
// The sentai's summoned mecha; object.txt must hold one kind of sval 0.
inline constexpr int TV_TEMP_MECHA = 96;
inline constexpr int TV_LARGE_SCROLL = 97;
// Coins; object.txt holds them as kinds 480-497.
inline constexpr int TV_GOLD = 100;

// Sub-kinds the game tests.
inline constexpr int SV_LITE_TORCH = 0;
inline constexpr int SV_LITE_LANTERN = 1;
inline constexpr int SV_AMULET_8 = 8;
inline constexpr int SV_RING_31 = 31;
inline constexpr int SV_SWORD_31 = 31;
inline constexpr int SV_SWORD_40 = 40;
inline constexpr int SV_FOOD_MUSHROOM_LAST = 31;
inline constexpr int SV_FOOD_35 = 35;
inline constexpr int SV_FOOD_38 = 38;
inline constexpr int SV_BOOK_TOWN_LAST = 3;
inline constexpr int SV_QUEST_ITEM_0 = 0;
inline constexpr int SV_QUEST_ITEM_1 = 1;
inline constexpr int SV_QUEST_ITEM_2 = 2;
inline constexpr int SV_QUEST_ITEM_4 = 4;
// object.txt must hold a TV_JUNK kind of this sval.
inline constexpr int SV_JUNK_REPLACEMENT = 10;

// One row of the class menus: the class, its name, and whether the black
// market takes requests for it.  The table ends with a row of tval 0.
struct tval_desc {
	int tval;
	cptr desc;
	bool requestable;
};

inline constexpr int TVAL_DESC_MAX = 41;
extern const tval_desc tvals[TVAL_DESC_MAX];
