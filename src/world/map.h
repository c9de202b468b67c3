// The map display: what glyph each grid shows, drawing single grids and the
// whole panel, the panel that follows the player, the reduced map of the
// whole level, the projection path, and the map and locate commands.
//
// The panel is the player's wy, wx (top row and left column shown): grid
// (y, x) is on it when 0 <= y - wy < PANEL_HGT and 0 <= x - wx < PANEL_WID,
// and is drawn on the current term at column x - wx + PANEL_COL, row
// y - wy + PANEL_ROW.  Nothing here changes the level; drawing only queues
// cells, and the terminal sends those that differ.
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

// Services of other modules: redraw_stuff and handle_stuff, or a test's
// stand-ins.
extern void (*redraw_stuff_hook)();       // serves the redraw bits (PR_MAP)
extern void (*handle_stuff_hook)();       // all the deferred work

// TRUE for the features whose tiles have lit and dark variants: floors,
// traps, secret doors, veins and walls (1, 2, 16..31, 48, 50..53, 56..65).
bool feat_supports_lighting(int feat);

// Random hallucination glyphs: the colour in the high byte, the character
// in the low byte.
u16b image_object();
u16b image_monster();
u16b image_random();

// The glyph of a grid as the player knows it (a, c), and that of its
// terrain alone (ta, tc) for front ends that draw terrain beneath.
void map_info(int y, int x, byte *ap, char *cp, byte *tap, char *tcp);
// The same from the default glyphs and without tiles (screen dumps).
void map_info_default(int y, int x, byte *ap, char *cp);

// Puts the cursor on a grid of the panel; off the panel nothing happens.
void move_cursor_relative(int y, int x);
// Draws c in colour a over a grid of the panel, with no terrain beneath.
void print_rel(char c, byte a, int y, int x);
// Redraws one grid if it is on the panel.
void lite_spot(int y, int x);
// Redraws every cell of the panel.
void prt_map();

// Moves the panel origin (clamped; fixed in the no_scroll locations at
// depth 0); TRUE when it changed, and then the map and the overhead window
// are due for a redraw.
bool modify_panel(int wy, int wx);
// Moves the panel by whole panels until (y, x) is on it.
bool adjust_panel(int y, int x);
// Moves the panel by half a panel in a keypad direction.
bool change_panel(int dir);
// Places the panel so that the player is well inside it (or centred).
void verify_panel();

// The whole level shrunk into the current term, framed; with cy or cx
// given it fits the map panel (22 rows, 66 columns) and the player's cell
// is returned through them.
void display_map(int *cy, int *cx);
// Shows the reduced map until a key is pressed; takes no game time.
void do_cmd_view_map();
// Marks the projection path from the player to (y, x) (display_path).
void prt_path(int y, int x);
// Scrolls the view by map sectors until Escape, then back to the player.
void do_cmd_locate();
