// The side panel, the bottom status row and the sub-windows.
//
// Everything here is drawn from the player record at the moment of drawing;
// nothing is remembered between calls.  redraw_stuff serves the redraw bits
// on the current window (the main one), window_stuff the window bits on the
// sub-windows that ask for them; each clears a bit before serving it.
// Drawing never reaches outside the window, and a missing class, race,
// monster or window draws blanks or nothing rather than failing.
#pragma once

#include "platform/basic_types.h"

// Side-panel rows and columns.
inline constexpr int ROW_RACE = 1;
inline constexpr int ROW_CLASS = 2;
inline constexpr int ROW_TITLE = 3;
inline constexpr int ROW_LEVEL = 4;
inline constexpr int ROW_EXP = 5;
inline constexpr int ROW_GOLD = 6;
inline constexpr int ROW_DRUNK = 7;
inline constexpr int ROW_STAT = 8;  // stat i is on row ROW_STAT + i
inline constexpr int ROW_METER = 14;
inline constexpr int ROW_AC = 15;
inline constexpr int ROW_MAXHP = 16;
inline constexpr int ROW_CURHP = 17;
inline constexpr int ROW_MAXSP = 18;
inline constexpr int ROW_CURSP = 19;
inline constexpr int ROW_INFO = 20;  // the health bar
inline constexpr int ROW_CUT = 21;
inline constexpr int ROW_STUN = 22;
inline constexpr int ROW_HUNGER = 23;
inline constexpr int ROW_STATE = 23;
inline constexpr int COL_STATE = 38;

// One state of the status bar; a row of zeros ends the table.
struct status_bar_entry {
	s32b attr;
	cptr short_name;
	cptr long_name;
};
inline constexpr int STATUS_BAR_ROWS = 29;
extern const status_bar_entry bar[STATUS_BAR_ROWS + 1];

// A stat value as six characters: "    17", " 18/50", "18/100".
void cnv_stat(int val, char *out_val);

// The field drawers (see the row constants for their places).
void prt_field(cptr info, int row, int col);
void prt_title();
void prt_level();
void prt_exp();
void prt_gold();
void prt_drunk();
void prt_stat(int stat);
void prt_meter();
void prt_ac();
void prt_hp();
void prt_sp();
void health_redraw();
void prt_cut();
void prt_stun();
void prt_hunger();
void prt_state();
void prt_status();
void prt_speed();
void prt_study();
void prt_depth();

// The redraw bits, each with what it draws, in the order redraw_stuff serves
// them.
struct redraw_step {
	u32b bit;
	void (*draw)();
};
inline constexpr int REDRAW_STEPS = 23;
extern const redraw_step redraw_order[REDRAW_STEPS];

// Serves the redraw bits in redraw_order; nothing while no character exists
// or while a screen covers the map (the bits then wait).
void redraw_stuff();

// The sub-window kinds: each draws its contents into every window whose
// window_flag mask asks for it, and refreshes it.
void fix_inven();
void fix_equip();
void fix_player_0();
void fix_player_1();
void fix_message();
void fix_overhead();
void fix_monster();
void fix_object();

// Serves the window bits that some existing window asks for, in the order
// of the kinds above; bits no window asks for are dropped.
void window_stuff();

