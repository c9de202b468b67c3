// The debug commands: their keys, the dispatcher and the tools.
#pragma once

inline constexpr char DEBUG_KEY_SPOILERS = '"';
inline constexpr char DEBUG_KEY_HELP = '?';
inline constexpr char DEBUG_KEY_CREATE_ARTIFACT = 'C';
inline constexpr char DEBUG_KEY_JUMP_LOCATION = 'J';
inline constexpr char DEBUG_KEY_TRAIN = 'T';
inline constexpr char DEBUG_KEY_FLOW_MAP = '_';
inline constexpr char DEBUG_KEY_CURE_ALL = 'a';
inline constexpr char DEBUG_KEY_TELEPORT_TARGET = 'b';
inline constexpr char DEBUG_KEY_CREATE_ITEM = 'c';
inline constexpr char DEBUG_KEY_DETECT = 'd';
inline constexpr char DEBUG_KEY_EDIT_PLAYER = 'e';
inline constexpr char DEBUG_KEY_IDENTIFY_FULLY = 'f';
inline constexpr char DEBUG_KEY_GOOD_OBJECTS = 'g';
inline constexpr char DEBUG_KEY_REROLL_HP = 'h';
inline constexpr char DEBUG_KEY_IDENTIFY = 'i';
inline constexpr char DEBUG_KEY_JUMP_LEVEL = 'j';
inline constexpr char DEBUG_KEY_SELF_KNOWLEDGE = 'k';
inline constexpr char DEBUG_KEY_LEARN = 'l';
inline constexpr char DEBUG_KEY_MAP = 'm';
inline constexpr char DEBUG_KEY_NAMED_MONSTER = 'n';
inline constexpr char DEBUG_KEY_PLAY_OBJECT = 'o';
inline constexpr char DEBUG_KEY_PHASE = 'p';
inline constexpr char DEBUG_KEY_QUERY_GRID = 'q';
inline constexpr char DEBUG_KEY_SUMMON = 's';
inline constexpr char DEBUG_KEY_TELEPORT = 't';
inline constexpr char DEBUG_KEY_UNHIDE = 'u';
inline constexpr char DEBUG_KEY_GREAT_OBJECTS = 'v';
inline constexpr char DEBUG_KEY_WIZ_LIGHT = 'w';
inline constexpr char DEBUG_KEY_GAIN_EXP = 'x';
inline constexpr char DEBUG_KEY_ZAP = 'z';

#include "objects/object.h"
#include "platform/basic_types.h"

#include <cstddef>

// The debug command: one more key chooses the tool.
void do_cmd_debug();

// The class and kind menus; the chosen k_idx or 0.
s16b wiz_create_itemtype();
// The object's raw values and flag words on a cleared screen.
void wiz_display_item(const object_type *o_ptr);
// 32 cells of the flag word from (row, col), bit 0 first.
void prt_binary(u32b flags, int row, int col);

void do_cmd_wiz_query();
void do_cmd_wiz_hack_qal();
// Show or delete every monster within distance d.
void do_cmd_wiz_unhide(int d);
void do_cmd_wiz_zap(int d);

// The tools that take their own keys, for the dispatcher.
void wiz_create_artifact(int a_idx);
void wiz_play_object();

// The label of the i-th menu row ("a".."t", "A".."T", "0".."@"), and the
// row of a label key (-1 for none).
char wiz_menu_label(int i);
int wiz_menu_index(char key);
