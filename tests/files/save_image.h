// A save file built value by value, for the reader's tests and the fuzz
// corpus: a small game in the layout of any version the reader accepts,
// written without the game's own writer, with every field a test may want
// to break at hand.
#pragma once

#include "platform/basic_types.h"

#include <string>
#include <utility>
#include <vector>

struct ImageItem {
	s16b k_idx = 0;
	byte iy = 0, ix = 0, tval = 0, sval = 0;
	s16b pval = 0;
	byte discount = 0, number = 1;
	s16b weight = 0;
	byte name1 = 0, name2 = 0;
	s16b timeout = 0, to_h = 0, to_d = 0, to_a = 0, ac = 0;
	byte dd = 0, ds = 0, ident = 0, marked = 0;
	s16b held_m_idx = 0;
	byte xtra1 = 0, xtra2 = 0;
	std::string note;
};

struct ImageMonster {
	s16b r_idx = 0;
	byte fy = 0, fx = 0;
	s16b hp = 5, maxhp = 5, csleep = 0;
	byte mspeed = 110, energy = 0, stunned = 0, confused = 0, mondust = 3, silenced = 4, monfear = 0;
};

struct ImageStore {
	byte owner = 0;
	std::vector<ImageItem> stock;
};

struct SaveImage {
	byte version[4] = {0, 6, 0, 0};

	u16b rand_place = 7;
	byte delay_factor = 2, hitpoint_warn = 3;
	bool rand_artifacts = false;
	std::vector<std::pair<std::string, u16b>> messages = {{"Hello.", 0}};
	u16b lore_count = 2, kind_count = 4, quest_count = 4, artifact_count = 3;

	std::string name = "Oldtimer";
	byte prace = 0, pclass = 0, psex = 0, hitdie = 10;
	s16b stat = 12;
	s16b lev = 15, max_lev = 15, max_depth = 4, location = 2;
	byte pgroove = 1;
	s16b wu_transform = 9;
	byte is_dead = 0;
	s32b turn = 5000;
	s16b chp = 20;
	s16b what_game_type = 1, mimic_idx = 0, max_powers = 8, duel_idx = 0;
	s16b quest_state = 2;  // every entry of normal_quests
	byte strong_bow = 1, kancho = 1, chakra_gate_level = 3;
	std::string mecha = "Steel", gun = "cannon";
	u16b hp_count = 50;
	byte spell_order = 99;

	u16b randart_count = 0;  // records written when rand_artifacts is on

	std::vector<std::pair<u16b, ImageItem>> inventory;
	u16b store_count = 11;
	std::vector<ImageStore> stores = std::vector<ImageStore>(11);

	// The level: all floor of `floor_feat`, the player at (py, px).
	u16b depth = 3, py = 5, px = 5, rows = 66, cols = 198;
	byte floor_feat = 1;
	std::vector<ImageItem> objects;
	std::vector<ImageMonster> monsters;
	int object_count = -1;   // the count written; -1: objects.size() + 1
	int monster_count = -1;

	bool wrong_value_sum = false;
	bool wrong_byte_sum = false;

	bool older_than(int x, int y, int z) const;
	std::vector<byte> values() const;
	std::vector<byte> bytes() const;
};
