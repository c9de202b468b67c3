// Room types of the level generator, their extents, the vault plans v_info
// with their buffers, and the builders that lay rooms, vaults, nests and pits
// into a level under construction.
//
// vault_type is a record of the vault cache, so its layout is fixed.  A
// vault's typ is a room type: ROOM_LESSER_VAULT or ROOM_GREATER_VAULT.
// The builders write only inside the level arrays, whatever the position or
// the plan they are given, and read a plan's text no further than its end.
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

struct dun_data;

// The generator state the room builders work on (set by cave_gen, or by a
// test, for the time of one level).
extern dun_data *dun;

// Builds a room of the type around block (by0, bx0) when the depth allows
// it and its blocks are free; true when the room was made (also when a nest
// or pit found no monsters for it).
bool room_build(int by0, int bx0, int typ);

// The large room with an inner room of one of five kinds.
void build_type4(int yval, int xval);

// A lesser or greater vault (typ) of a plan drawn at random; false when
// the table holds no plan of that kind.
bool build_vault_room(int yval, int xval, int typ);

// Lays the plan of ymax rows of xmax characters centred on (yval, xval),
// then its monsters and treasure.
void build_vault(int yval, int xval, int ymax, int xmax, cptr data);

// Rectangles, inclusive of both corners.
void generate_room(int y1, int x1, int y2, int x2, bool light);  // CAVE_ROOM (and CAVE_GLOW)
void generate_fill(int y1, int x1, int y2, int x2, int feat);
void generate_draw(int y1, int x1, int y2, int x2, int feat);    // the outline
void generate_plus(int y1, int x1, int y2, int x2, int feat);    // the middle row and column
void generate_hole(int y1, int x1, int y2, int x2, int feat);    // the middle of one side

// Monsters, objects and traps scattered around a grid of a room.
void vault_monsters(int y, int x, int num);
void vault_objects(int y, int x, int num);
void vault_traps(int y, int x, int yd, int xd, int num);

// Race filters of nests and pits for get_mon_num_hook; none accepts a
// unique.
bool vault_aux_animal(int r_idx);
bool vault_aux_undead(int r_idx);
bool vault_aux_demon(int r_idx);
bool vault_aux_giant(int r_idx);
bool vault_aux_vortex(int r_idx);
bool vault_aux_feline(int r_idx);
bool vault_aux_brothel(int r_idx);
bool vault_aux_troll(int r_idx);
bool vault_aux_hententmon(int r_idx);
bool vault_aux_rodent(int r_idx);
bool vault_aux_eye(int r_idx);
bool vault_aux_sentai(int r_idx);
bool vault_aux_jelly(int r_idx);
// Dragons whose whole spell word 4 is vault_aux_dragon_mask4.
bool vault_aux_dragon(int r_idx);
