// The option switches: their indices, names, descriptions, defaults and
// menu pages, and the sub-window flag texts.
//
// An option is one byte of op_ptr->opt, addressed by index; the indices are
// stored in save files and named in preference files, so they never change.
// Each named option is also reachable by its name, a reference to its byte.
//
// Every option is one row of a single table (options.cpp); the tables by
// index and the menu pages below are derived from it when the program is
// compiled, so a name, its text, its default and its page cannot drift apart.
#pragma once

#include "platform/basic_types.h"
#include "player/player.h"

#include <array>

// Index ranges: 0..75 normal options, then birth, cheat, adult (the birth
// options frozen at birth) and score options (set by their cheat option).
inline constexpr int OPT_BIRTH_START = 128;
inline constexpr int OPT_CHEAT_START = 160;
inline constexpr int OPT_ADULT_START = 192;
inline constexpr int OPT_SCORE_START = 224;

// Menu pages and the slots of one page; OPT_PAGE_EMPTY marks an empty slot.
inline constexpr int OPT_PAGE_MAX = 6;
inline constexpr int OPT_PAGE_PER = 20;
inline constexpr byte OPT_PAGE_EMPTY = 255;

// Option indices.
inline constexpr int OPT_rogue_like_commands = 0;
inline constexpr int OPT_quick_messages = 1;
inline constexpr int OPT_floor_query_flag = 2;
inline constexpr int OPT_carry_query_flag = 3;
inline constexpr int OPT_use_old_target = 4;
inline constexpr int OPT_always_pickup = 5;
inline constexpr int OPT_always_repeat = 6;
inline constexpr int OPT_depth_in_feet = 7;
inline constexpr int OPT_stack_force_notes = 8;
inline constexpr int OPT_stack_force_costs = 9;
inline constexpr int OPT_show_labels = 10;
inline constexpr int OPT_show_weights = 11;
inline constexpr int OPT_show_choices = 12;
inline constexpr int OPT_show_details = 13;
inline constexpr int OPT_ring_bell = 14;
inline constexpr int OPT_show_flavors = 15;
inline constexpr int OPT_run_ignore_stairs = 16;
inline constexpr int OPT_run_ignore_doors = 17;
inline constexpr int OPT_run_cut_corners = 18;
inline constexpr int OPT_run_use_corners = 19;
inline constexpr int OPT_disturb_move = 20;
inline constexpr int OPT_disturb_near = 21;
inline constexpr int OPT_disturb_panel = 22;
inline constexpr int OPT_disturb_state = 23;
inline constexpr int OPT_disturb_minor = 24;
inline constexpr int OPT_disturb_other = 25;
inline constexpr int OPT_alert_hitpoint = 26;
inline constexpr int OPT_alert_failure = 27;
inline constexpr int OPT_verify_destroy = 28;
inline constexpr int OPT_verify_special = 29;
inline constexpr int OPT_allow_quantity = 30;
inline constexpr int OPT_auto_haggle = 32;
inline constexpr int OPT_auto_scum = 33;
inline constexpr int OPT_expand_look = 36;
inline constexpr int OPT_expand_list = 37;
inline constexpr int OPT_view_perma_grids = 38;
inline constexpr int OPT_view_torch_grids = 39;
inline constexpr int OPT_dungeon_align = 40;
inline constexpr int OPT_dungeon_stair = 41;
inline constexpr int OPT_flow_by_sound = 42;
inline constexpr int OPT_flow_by_smell = 43;
inline constexpr int OPT_smart_learn = 46;
inline constexpr int OPT_smart_cheat = 47;
inline constexpr int OPT_view_reduce_lite = 48;
inline constexpr int OPT_hidden_player = 49;
inline constexpr int OPT_avoid_abort = 50;
inline constexpr int OPT_avoid_other = 51;
inline constexpr int OPT_flush_failure = 52;
inline constexpr int OPT_flush_disturb = 53;
inline constexpr int OPT_fresh_before = 55;
inline constexpr int OPT_fresh_after = 56;
inline constexpr int OPT_compress_savefile = 58;
inline constexpr int OPT_hilite_player = 59;
inline constexpr int OPT_view_yellow_lite = 60;
inline constexpr int OPT_view_bright_lite = 61;
inline constexpr int OPT_view_granite_lite = 62;
inline constexpr int OPT_view_special_lite = 63;
inline constexpr int OPT_easy_open = 64;
inline constexpr int OPT_easy_alter = 65;
inline constexpr int OPT_easy_floor = 66;
inline constexpr int OPT_show_piles = 67;
inline constexpr int OPT_center_player = 68;
inline constexpr int OPT_run_avoid_center = 69;
inline constexpr int OPT_scroll_target = 70;
inline constexpr int OPT_auto_more = 71;
inline constexpr int OPT_smart_monsters = 72;
inline constexpr int OPT_smart_packs = 73;
inline constexpr int OPT_too_much_junk = 74;
inline constexpr int OPT_display_path = 75;
inline constexpr int OPT_birth_point_based = 128;
inline constexpr int OPT_birth_auto_roller = 129;
inline constexpr int OPT_birth_maximize = 130;
inline constexpr int OPT_birth_preserve = 131;
inline constexpr int OPT_birth_ironman = 132;
inline constexpr int OPT_birth_no_stores = 133;
inline constexpr int OPT_birth_no_artifacts = 134;
inline constexpr int OPT_birth_rand_artifacts = 135;
inline constexpr int OPT_cheat_peek = 160;
inline constexpr int OPT_cheat_hear = 161;
inline constexpr int OPT_cheat_room = 162;
inline constexpr int OPT_cheat_xtra = 163;
inline constexpr int OPT_cheat_know = 164;
inline constexpr int OPT_cheat_live = 165;
inline constexpr int OPT_adult_point_based = 192;
inline constexpr int OPT_adult_auto_roller = 193;
inline constexpr int OPT_adult_maximize = 194;
inline constexpr int OPT_adult_preserve = 195;
inline constexpr int OPT_adult_ironman = 196;
inline constexpr int OPT_adult_no_stores = 197;
inline constexpr int OPT_adult_no_artifacts = 198;
inline constexpr int OPT_adult_rand_artifacts = 199;
inline constexpr int OPT_score_peek = 224;
inline constexpr int OPT_score_hear = 225;
inline constexpr int OPT_score_room = 226;
inline constexpr int OPT_score_xtra = 227;
inline constexpr int OPT_score_know = 228;
inline constexpr int OPT_score_live = 229;

// Names (null for an unused index), descriptions and defaults, by index.
extern const std::array<cptr, OPT_MAX> option_text;
extern const std::array<cptr, OPT_MAX> option_desc;
extern const std::array<bool, OPT_MAX> option_norm;

// The indices shown on each menu page, in display order.
extern const std::array<std::array<byte, OPT_PAGE_PER>, OPT_PAGE_MAX> option_page;

// Texts of the sub-window flags (null for a bit without one).
inline constexpr int WINDOW_FLAG_MAX = 32;
extern const cptr window_flag_desc[WINDOW_FLAG_MAX];

// The named options, each a reference to its byte of op_ptr->opt.
extern bool &rogue_like_commands;
extern bool &quick_messages;
extern bool &floor_query_flag;
extern bool &carry_query_flag;
extern bool &use_old_target;
extern bool &always_pickup;
extern bool &always_repeat;
extern bool &depth_in_feet;
extern bool &stack_force_notes;
extern bool &stack_force_costs;
extern bool &show_labels;
extern bool &show_weights;
extern bool &show_choices;
extern bool &show_details;
extern bool &ring_bell;
extern bool &show_flavors;
extern bool &run_ignore_stairs;
extern bool &run_ignore_doors;
extern bool &run_cut_corners;
extern bool &run_use_corners;
extern bool &disturb_move;
extern bool &disturb_near;
extern bool &disturb_panel;
extern bool &disturb_state;
extern bool &disturb_minor;
extern bool &disturb_other;
extern bool &alert_hitpoint;
extern bool &alert_failure;
extern bool &verify_destroy;
extern bool &verify_special;
extern bool &allow_quantity;
extern bool &auto_haggle;
extern bool &auto_scum;
extern bool &expand_look;
extern bool &expand_list;
extern bool &view_perma_grids;
extern bool &view_torch_grids;
extern bool &dungeon_align;
extern bool &dungeon_stair;
extern bool &flow_by_sound;
extern bool &flow_by_smell;
extern bool &smart_learn;
extern bool &smart_cheat;
extern bool &view_reduce_lite;
extern bool &hidden_player;
extern bool &avoid_abort;
extern bool &avoid_other;
extern bool &flush_failure;
extern bool &flush_disturb;
extern bool &fresh_before;
extern bool &fresh_after;
extern bool &compress_savefile;
extern bool &hilite_player;
extern bool &view_yellow_lite;
extern bool &view_bright_lite;
extern bool &view_granite_lite;
extern bool &view_special_lite;
extern bool &easy_open;
extern bool &easy_alter;
extern bool &easy_floor;
extern bool &show_piles;
extern bool &center_player;
extern bool &run_avoid_center;
extern bool &scroll_target;
extern bool &auto_more;
extern bool &smart_monsters;
extern bool &smart_packs;
extern bool &too_much_junk;
extern bool &display_path;
extern bool &birth_point_based;
extern bool &birth_auto_roller;
extern bool &birth_maximize;
extern bool &birth_preserve;
extern bool &birth_ironman;
extern bool &birth_no_stores;
extern bool &birth_no_artifacts;
extern bool &birth_rand_artifacts;
extern bool &cheat_peek;
extern bool &cheat_hear;
extern bool &cheat_room;
extern bool &cheat_xtra;
extern bool &cheat_know;
extern bool &cheat_live;
extern bool &adult_point_based;
extern bool &adult_auto_roller;
extern bool &adult_maximize;
extern bool &adult_preserve;
extern bool &adult_ironman;
extern bool &adult_no_stores;
extern bool &adult_no_artifacts;
extern bool &adult_rand_artifacts;
extern bool &score_peek;
extern bool &score_hear;
extern bool &score_room;
extern bool &score_xtra;
extern bool &score_know;
extern bool &score_live;
