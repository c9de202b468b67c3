// Room types of the level generator, their extents, and the vault plans
// v_info with their buffers.
//
// vault_type is a record of the vault cache, so its layout is fixed.  A
// vault's typ is a room type: ROOM_LESSER_VAULT or ROOM_GREATER_VAULT.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

#include <cstddef>

// Room types (index into room).
enum : int {
	ROOM_NORMAL = 1,
	ROOM_OVERLAP = 2,
	ROOM_CROSS = 3,
	ROOM_LARGE = 4,
	ROOM_NEST = 5,
	ROOM_PIT = 6,
	ROOM_LESSER_VAULT = 7,
	ROOM_GREATER_VAULT = 8,
};
inline constexpr int ROOM_MAX = 9;

// Rooms are placed on blocks of this many rows and columns.
inline constexpr int BLOCK_HGT = 11;
inline constexpr int BLOCK_WID = 11;

// A room type's extent in blocks around the chosen block, and its least
// depth.
struct room_data {
	s16b dy1;
	s16b dy2;
	s16b dx1;
	s16b dx2;
	s16b level;
};

// The room types, by type (row 0 is unused).
extern const room_data room[ROOM_MAX];

// The breath mask chosen for the dragon pit being built.
extern u32b vault_aux_dragon_mask4;

// One vault plan (a row of v_info): text holds hgt rows of wid characters.
struct vault_type {
	u32b name;
	u32b text;
	byte typ;  // room type
	byte rat;  // added to the level's rating
	byte hgt;
	byte wid;
};

static_assert(sizeof(vault_type) == 12, "vault cache record");
static_assert(offsetof(vault_type, typ) == 8);
static_assert(offsetof(vault_type, wid) == 11);

// The vault plans and their buffers (v_max rows).
extern header v_head;
extern vault_type *v_info;
extern char *v_name;
extern char *v_text;
