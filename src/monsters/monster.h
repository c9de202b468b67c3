// The live monsters of the level: the monster record, the list m_list and
// every way a record enters or leaves it, the exchange of two grid occupants,
// the player's mark on the grid and the objects a monster carries.
//
// m_list holds z_info->m_max records (allocated at start-up); slot 0 never
// holds a monster, m_max is one past the highest slot in use and m_cnt
// counts the live ones.  A live monster's grid holds its index in cave_m_idx
// and its race's cur_num counts it; the player's grid holds -1.
#pragma once

#include "platform/basic_types.h"

struct monster_type {
	s16b r_idx;      // race index into r_info; 0 marks a free slot
	byte fy;         // grid
	byte fx;
	s16b hp;         // dies when hp falls below 0
	s16b maxhp;
	s16b csleep;     // 0 = awake
	byte mspeed;     // index into extract_energy (110 = normal)
	byte energy;     // acts at 100 or more
	byte stunned;
	byte confused;
	byte monfear;    // nonzero = afraid
	byte mondust;    // turns still airborne after a launching blow
	byte silenced;   // sealing counter, at most 200
	byte poisoned;
	byte cdis;       // distance to the player
	byte mflag;      // MFLAG_* bits
	bool ml;         // the player can see it now
	s16b hold_o_idx; // first object it carries (0: none)
	u32b smart;      // learned-defence bits SM_*
};

// Bits of monster_type::mflag.  Never saved, so the numbers are free.
inline constexpr byte MFLAG_VIEW = 0x01; // in the player's line of sight
inline constexpr byte MFLAG_BORN = 0x02; // newborn: does not act this turn
inline constexpr byte MFLAG_NICE = 0x04; // does not cast in its first turn
inline constexpr byte MFLAG_SHOW = 0x08; // detection mark set this turn
inline constexpr byte MFLAG_MARK = 0x10; // detected: shown though unseen

// Naming modes of monster_desc (bits, combinable).
inline constexpr int MDESC_OBJECTIVE = 0x01;
inline constexpr int MDESC_POSSESSIVE = 0x02;
inline constexpr int MDESC_INDEF_HIDDEN = 0x04;
inline constexpr int MDESC_INDEF_VISIBLE = 0x08;
inline constexpr int MDESC_PRONOUN_HIDDEN = 0x10;
inline constexpr int MDESC_PRONOUN_VISIBLE = 0x20;
inline constexpr int MDESC_ASSUME_HIDDEN = 0x40;
inline constexpr int MDESC_ASSUME_VISIBLE = 0x80;

extern monster_type *m_list;
extern s16b m_max;
extern s16b m_cnt;

// Live monsters of breeding races on the level.
extern s16b num_repro;

// Visibility and distance, update_mon unless a test puts its own in place.
extern void (*update_mon_hook)(int m_idx, bool full);

// A free slot (m_cnt counts it at once), or 0 with "Too many monsters!"
// once the level exists.
s16b m_pop();

// Stores a prepared record in a new slot on an unoccupied grid; the slot,
// or 0 when the grid is taken, outside the level, the race unusable or the
// list full.
s16b monster_place(int y, int x, monster_type *n_ptr);

// Removes a monster with everything it carries.
void delete_monster_idx(int i);
// Removes the monster on a grid, if any (grids off the level are ignored).
void delete_monster(int y, int x);

// Empties the list between levels; carried objects are left to the object
// list's own wipe.
void wipe_m_list();

// Deletes about `size` monsters (never more than are alive), far and
// shallow ones first, then packs the list into slots 1..m_cnt.
void compact_monsters(int size);

// Exchanges the occupants (monster, player or none) of two grids.
void monster_swap(int y1, int x1, int y2, int x2);

// Puts the player's mark on a grid: -1 on success, 0 when a monster stands
// there.
s16b player_place(int y, int x);

struct object_type;
// Gives the monster a copy of the object, merged into a similar held one
// when it can be; the object index, or 0 when the object list is full.
s16b monster_carry(int m_idx, object_type *j_ptr);

// The level used for random monsters and the main loop's repair flags
// (shimmer_monsters, repair_mflag_*) are main-loop state: world/dungeon.h.
