// The object record and the level's object list.
//
// Every object in the game, wherever it lies, is one flat object_type; the
// save file and the floor piles depend on its fields and their order.  The
// list o_list holds z_info->o_max records (allocated at start-up); slot 0 is
// never given out, o_max is one past the highest slot in use and o_cnt counts
// the live objects.  Floor piles hang from cave_o_idx and a monster's
// possessions from its hold_o_idx, chained through next_o_idx, newest
// first; slot indices stay stable until the list is compacted.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>

struct object_type {
	s16b k_idx;      // kind index into k_info; 0 marks an empty slot
	byte iy;         // grid of a floor object
	byte ix;
	byte tval;
	byte sval;
	s16b pval;
	byte discount;   // 0-99 percent off; 100 and above a feeling code
	byte number;
	s16b weight;     // of one item, in tenths of a pound
	byte name1;      // artifact index (0: none)
	byte name2;      // ego type index (0: none)
	byte xtra1;      // family of the random extra power (0: none)
	byte xtra2;      // which power of that family
	s16b to_h;
	s16b to_d;
	s16b to_a;
	s16b ac;
	byte dd;
	byte ds;
	s16b timeout;    // recharge counter; 0 = ready
	byte ident;      // IDENT_* bits
	byte marked;     // the player has noticed this floor object
	u16b note;       // inscription quark (0: none)
	byte inscrip;    // reserved: nothing sets or reads it and it is not saved
	s16b next_o_idx; // next object of the same pile or possession list
	s16b held_m_idx; // monster carrying it (0: none)
};

static_assert(sizeof(object_type) == 38, "object_type layout");

// Knowledge bits of object_type::ident.
inline constexpr byte IDENT_SENSE = 0x01;
inline constexpr byte IDENT_FIXED = 0x02;
inline constexpr byte IDENT_EMPTY = 0x04;
inline constexpr byte IDENT_KNOWN = 0x08;
inline constexpr byte IDENT_SPARE = 0x10;
inline constexpr byte IDENT_FULLY = 0x20;
inline constexpr byte IDENT_CURSED = 0x40;
inline constexpr byte IDENT_BROKEN = 0x80;

// Feeling codes held in object_type::discount (100 + word of inscrip_text).
inline constexpr int INSCRIP_NULL = 100;
inline constexpr int INSCRIP_TERRIBLE = 101;
inline constexpr int INSCRIP_WORTHLESS = 102;
inline constexpr int INSCRIP_CURSED = 103;
inline constexpr int INSCRIP_BROKEN = 104;
inline constexpr int INSCRIP_AVERAGE = 105;
inline constexpr int INSCRIP_GOOD = 106;
inline constexpr int INSCRIP_EXCELLENT = 107;
inline constexpr int INSCRIP_SPECIAL = 108;
inline constexpr int INSCRIP_UNCURSED = 109;
inline constexpr int INSCRIP_INDESTRUCTIBLE = 110;

// Words of the feeling codes; entry 0 has no text.
inline constexpr int MAX_INSCRIP = 11;
extern const cptr inscrip_text[MAX_INSCRIP];

// Naming modes of object_desc; each adds the parts of the ones below it.
inline constexpr int ODESC_NAME = 0;
inline constexpr int ODESC_COMBAT = 1;
inline constexpr int ODESC_PVAL = 2;
inline constexpr int ODESC_FULL = 3;

// The level's object list.
extern object_type *o_list;
extern s16b o_max;
extern s16b o_cnt;

// Services of modules that build on this one.
// Names an object into buf (at most max bytes with the end): object_desc, or
// a test's stand-in; while empty the object is called "object" or "objects".
extern void (*object_desc_hook)(char *buf, std::size_t max, const object_type *o_ptr, int pref, int mode);

// Record helpers.  object_prep with a kind outside 1..k_max-1 leaves a
// wiped record (an empty slot), never a half-made object.
void object_wipe(object_type *o_ptr);
void object_copy(object_type *o_ptr, const object_type *j_ptr);
void object_prep(object_type *o_ptr, int k_idx);
// The first kind with this class and sub-kind; none: "No object (%d,%d)"
// and 0.
s16b lookup_kind(int tval, int sval);

// A free slot of o_list (counted live), or 0 with "Too many objects!" once
// the level is built.
s16b o_pop();
// Unlinks an object from the pile or possession list that holds it.
void excise_object_idx(int o_idx);
// Excises, redraws a floor object's grid, wipes the slot and counts it gone.
void delete_object_idx(int o_idx);
// Deletes the whole pile of a grid.
void delete_object(int y, int x);
// Empties the list between levels; unknown artifacts can be found again
// when the level was never finished or adult_preserve is on.
void wipe_o_list();
// Deletes objects until `size` are gone or none is left (0: none), then
// closes the holes so that slots 1..o_max-1 are all live.
void compact_objects(int size);

// Puts a copy of j_ptr on a grid, stacking with a similar object of its
// pile; the slot used, or 0 when the list is full or j_ptr is no object.
s16b floor_carry(int y, int x, const object_type *j_ptr);
// Drops an object near a grid: `chance` percent that a non-artifact breaks;
// 0 also marks a drop by the player (no "roll beneath your feet").
void drop_near(object_type *j_ptr, int chance, int y, int x);
// Gold on an empty floor grid.
void place_gold(int y, int x);

// Stacking: whether j_ptr may merge into o_ptr, and the merge.
bool object_similar(const object_type *o_ptr, const object_type *j_ptr);
void object_absorb(object_type *o_ptr, const object_type *j_ptr);

// Counts of floor objects change in two steps: the count (clipped to
// 0..255, the object stays even at 0), then the removal of an emptied slot.
void floor_item_increase(int item, int num);
void floor_item_optimize(int item);
