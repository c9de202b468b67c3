// Fixed tables of the map display: the reduced map's priorities by feature,
// and the symbols hallucinations draw from.
//
// The panel itself is the player's wy, wx (top row and left column shown);
// its size and screen position are fixed here.
#pragma once

#include "platform/basic_types.h"

// The map panel: 22 rows by 66 columns of the level, on screen rows 1..22
// and columns 13..78.
inline constexpr int PANEL_HGT = 22;
inline constexpr int PANEL_WID = 66;
inline constexpr int PANEL_ROW = 1;   // screen row of the panel's top row
inline constexpr int PANEL_COL = 13;  // screen column of its left column

// Highest panel origins, and the fixed origin of the no_scroll locations.
inline constexpr int PANEL_WY_MAX = 44;
inline constexpr int PANEL_WX_MAX = 132;
inline constexpr int PANEL_FIXED_WY = 22;
inline constexpr int PANEL_FIXED_WX = 66;

// A feature and its priority on the reduced map.
struct priority_entry {
	byte feat;
	byte prio;
};

// Listed features by priority; a pair of zeros ends the table.  A glyph that
// is no listed feature's display glyph has PRIORITY_DEFAULT.
inline constexpr int PRIORITY_TABLE_SIZE = 14;
inline constexpr byte PRIORITY_DEFAULT = 20;
extern const priority_entry priority_table[PRIORITY_TABLE_SIZE];

// The symbols an hallucinating player sees for objects and for monsters.
inline constexpr int IMAGE_OBJECT_COUNT = 18;
inline constexpr int IMAGE_MONSTER_COUNT = 52;
extern const char image_object_hack[IMAGE_OBJECT_COUNT + 1];
extern const char image_monster_hack[IMAGE_MONSTER_COUNT + 1];
