// The descriptor of an info array (header), the limits record (maxima),
// the data version, and the parse error codes of the data files.
//
// The first 36 bytes of a cache file are a header_block.  A header is that
// block plus the array's buffers and its line parser, which are never
// written, so the pointers' width never reaches the file.
#pragma once

#include "platform/basic_types.h"

#include <cstddef>

// The data version: every data file opens with V:0.6.0, and every cache
// header starts with these four bytes.
inline constexpr byte VERSION_MAJOR = 0;
inline constexpr byte VERSION_MINOR = 6;
inline constexpr byte VERSION_PATCH = 0;
inline constexpr byte VERSION_EXTRA = 0;

// The game's name and version text, as shown to the player and written into
// score records, dumps and spoiler files.
inline constexpr char VERSION_NAME[] = "Mirethorn";
inline constexpr char VERSION_STRING[] = "0.6.0a2";

// Bytes of the header block at the start of every cache file; the first
// HEADER_COMPARED_BYTES of them must match for a cache to be used.
inline constexpr u16b HEADER_BLOCK_SIZE = 36;
inline constexpr int HEADER_COMPARED_BYTES = 12;

struct header;

// A data file's line parser: 0, or a parse error that stops the file.
using parse_info_txt_func = errr (*)(char *buf, header *head);

// The first block of a cache file, as the program holds it: the fields
// that describe an info array, then four reserved words that carry nothing.
struct header_block {
	byte v_major;
	byte v_minor;
	byte v_patch;
	byte v_extra;
	u16b info_num;   // records
	u16b info_len;   // bytes per record
	u16b head_size;  // always HEADER_BLOCK_SIZE
	u16b info_size;  // info_num * info_len, kept to 16 bits
	u32b name_size;  // bytes of the name buffer in use
	u32b text_size;  // bytes of the text buffer in use
	u32b reserved[4];
};

static_assert(sizeof(header_block) == HEADER_BLOCK_SIZE, "cache header block");
static_assert(offsetof(header_block, info_num) == 4);
static_assert(offsetof(header_block, head_size) == 8);
static_assert(offsetof(header_block, info_size) == 10);
static_assert(offsetof(header_block, name_size) == 12);
static_assert(offsetof(header_block, text_size) == 16);
static_assert(offsetof(header_block, reserved) == 20);

// One info array: its cache header block, then its storage, which is never
// written to the cache.
struct header : header_block {
	vptr info_ptr;
	char *name_ptr;
	char *text_ptr;
	parse_info_txt_func parse_info_txt;
};

// The limits record: sizes of every info array and list, from "limits".
struct maxima {
	u32b fake_text_size;  // text buffer bytes while parsing
	u32b fake_name_size;  // name buffer bytes while parsing
	u16b f_max;           // terrain features
	u16b k_max;           // object kinds
	u16b a_max;           // artifacts
	u16b e_max;           // ego types
	u16b r_max;           // monster races
	u16b v_max;           // vaults
	u16b p_max;           // player races
	u16b h_max;           // history records
	u16b b_max;           // shopkeepers per store
	u16b c_max;           // player classes
	u16b w_max;           // location maps
	u16b o_max;           // object list slots
	u16b m_max;           // monster list slots
};

static_assert(sizeof(maxima) == 36, "limits cache record");
static_assert(offsetof(maxima, f_max) == 8);
static_assert(offsetof(maxima, r_max) == 16);
static_assert(offsetof(maxima, c_max) == 26);
static_assert(offsetof(maxima, m_max) == 32);

// The limits record and its header; z_info has no name or text buffer.
extern header z_head;
extern maxima *z_info;

// Parse error codes of the data files; err_str holds their texts.
enum : errr {
	PARSE_ERROR_GENERIC = 1,
	PARSE_ERROR_OBSOLETE_FILE = 2,
	PARSE_ERROR_MISSING_RECORD_HEADER = 3,
	PARSE_ERROR_NON_SEQUENTIAL_RECORDS = 4,
	PARSE_ERROR_INVALID_FLAG = 5,
	PARSE_ERROR_UNDEFINED_DIRECTIVE = 6,
	PARSE_ERROR_OUT_OF_MEMORY = 7,
	PARSE_ERROR_OUT_OF_BOUNDS = 8,
	PARSE_ERROR_TOO_FEW_ARGUMENTS = 9,
	PARSE_ERROR_TOO_MANY_ARGUMENTS = 10,
	PARSE_ERROR_TOO_MANY_ALLOCATIONS = 11,
	PARSE_ERROR_INVALID_SPELL_FREQ = 12,
	PARSE_ERROR_INVALID_ITEM_NUMBER = 13,
	PARSE_ERROR_TOO_MANY_ENTRIES = 14,
};
inline constexpr int PARSE_ERROR_MAX = 15;

// Texts of the parse errors, by code; entry 0 has none.
extern const cptr err_str[PARSE_ERROR_MAX];

// Where the data-file reader is: the record being filled (-1 before the
// first) and the line being read (from 1).
extern int error_idx;
extern int error_line;
