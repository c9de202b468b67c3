// The object record and the level's object list.
//
// Every object in the game, wherever it lies, is one flat object_type; the
// save file and the floor piles depend on its fields and their order.  The
// list o_list holds z_info->o_max records (allocated at start-up); slot 0 is
// never given out, o_max is one past the highest slot in use and o_cnt counts
// the live objects.
#pragma once

#include "platform/basic_types.h"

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
