// The room-type table and the vault table.
#include "world/room.h"

const room_data room[ROOM_MAX] = {
	{0, 0, 0, 0, 0},
	{0, 0, -1, 1, 1},   // normal
	{0, 0, -1, 1, 1},   // overlapping
	{0, 0, -1, 1, 3},   // cross
	{0, 0, -1, 1, 3},   // large
	{0, 0, -1, 1, 5},   // nest
	{0, 0, -1, 1, 5},   // pit
	{0, 1, -1, 1, 5},   // lesser vault
	{-1, 2, -2, 3, 10}, // greater vault
};

u32b vault_aux_dragon_mask4 = 0;

header v_head;
vault_type *v_info = nullptr;
char *v_name = nullptr;
char *v_text = nullptr;
