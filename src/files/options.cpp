// The option tables and the references to the named option bytes.
//
// Each table has one entry per index; unused indices have no name and are
// off by default.
#include "files/options.h"

const cptr option_text[OPT_MAX] = {
	"rogue_like_commands",  // 0
	"quick_messages",  // 1
	"floor_query_flag",  // 2
	"carry_query_flag",  // 3
	"use_old_target",  // 4
	"always_pickup",  // 5
	"always_repeat",  // 6
	"depth_in_feet",  // 7
	"stack_force_notes",  // 8
	"stack_force_costs",  // 9
	"show_labels",  // 10
	"show_weights",  // 11
	"show_choices",  // 12
	"show_details",  // 13
	"ring_bell",  // 14
	"show_flavors",  // 15
	"run_ignore_stairs",  // 16
	"run_ignore_doors",  // 17
	"run_cut_corners",  // 18
	"run_use_corners",  // 19
	"disturb_move",  // 20
	"disturb_near",  // 21
	"disturb_panel",  // 22
	"disturb_state",  // 23
	"disturb_minor",  // 24
	"disturb_other",  // 25
	"alert_hitpoint",  // 26
	"alert_failure",  // 27
	"verify_destroy",  // 28
	"verify_special",  // 29
	"allow_quantity",  // 30
	nullptr,  // 31 unused
	"auto_haggle",  // 32
	"auto_scum",  // 33
	nullptr, nullptr,  // 34-35 unused
	"expand_look",  // 36
	"expand_list",  // 37
	"view_perma_grids",  // 38
	"view_torch_grids",  // 39
	"dungeon_align",  // 40
	"dungeon_stair",  // 41
	"flow_by_sound",  // 42
	"flow_by_smell",  // 43
	nullptr, nullptr,  // 44-45 unused
	"smart_learn",  // 46
	"smart_cheat",  // 47
	"view_reduce_lite",  // 48
	"hidden_player",  // 49
	"avoid_abort",  // 50
	"avoid_other",  // 51
	"flush_failure",  // 52
	"flush_disturb",  // 53
	nullptr,  // 54 unused
	"fresh_before",  // 55
	"fresh_after",  // 56
	nullptr,  // 57 unused
	"compress_savefile",  // 58
	"hilite_player",  // 59
	"view_yellow_lite",  // 60
	"view_bright_lite",  // 61
	"view_granite_lite",  // 62
	"view_special_lite",  // 63
	"easy_open",  // 64
	"easy_alter",  // 65
	"easy_floor",  // 66
	"show_piles",  // 67
	"center_player",  // 68
	"run_avoid_center",  // 69
	"scroll_target",  // 70
	"auto_more",  // 71
	"smart_monsters",  // 72
	"smart_packs",  // 73
	"too_much_junk",  // 74
	"display_path",  // 75
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 76-83 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 84-91 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 92-99 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 100-107 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 108-115 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 116-123 unused
	nullptr, nullptr, nullptr, nullptr,  // 124-127 unused
	"birth_point_based",  // 128
	"birth_auto_roller",  // 129
	"birth_maximize",  // 130
	"birth_preserve",  // 131
	"birth_ironman",  // 132
	"birth_no_stores",  // 133
	"birth_no_artifacts",  // 134
	"birth_rand_artifacts",  // 135
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 136-143 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 144-151 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 152-159 unused
	"cheat_peek",  // 160
	"cheat_hear",  // 161
	"cheat_room",  // 162
	"cheat_xtra",  // 163
	"cheat_know",  // 164
	"cheat_live",  // 165
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 166-173 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 174-181 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 182-189 unused
	nullptr, nullptr,  // 190-191 unused
	"adult_point_based",  // 192
	"adult_auto_roller",  // 193
	"adult_maximize",  // 194
	"adult_preserve",  // 195
	"adult_ironman",  // 196
	"adult_no_stores",  // 197
	"adult_no_artifacts",  // 198
	"adult_rand_artifacts",  // 199
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 200-207 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 208-215 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 216-223 unused
	"score_peek",  // 224
	"score_hear",  // 225
	"score_room",  // 226
	"score_xtra",  // 227
	"score_know",  // 228
	"score_live",  // 229
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 230-237 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 238-245 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 246-253 unused
	nullptr, nullptr,  // 254-255 unused
};

const cptr option_desc[OPT_MAX] = {
	"Rogue-like commands",  // 0
	"Activate quick messages",  // 1
	"Prompt for floor item selection",  // 2
	"Prompt before picking things up",  // 3
	"Use old target by default",  // 4
	"Pick things up by default",  // 5
	"Repeat obvious commands",  // 6
	"Show dungeon level in feet",  // 7
	"Merge inscriptions when stacking",  // 8
	"Merge discounts when stacking",  // 9
	"Show labels in equipment listings",  // 10
	"Show weights in all object listings",  // 11
	"Show choices in inven/equip windows",  // 12
	"Show details in monster descriptions",  // 13
	"Audible bell (on errors, etc)",  // 14
	"Show flavors in object descriptions",  // 15
	"When running, ignore stairs",  // 16
	"When running, ignore doors",  // 17
	"When running, cut corners",  // 18
	"When running, use corners",  // 19
	"Disturb whenever any monster moves",  // 20
	"Disturb whenever viewable monster moves",  // 21
	"Disturb whenever map panel changes",  // 22
	"Disturb whenever player state changes",  // 23
	"Disturb whenever boring things happen",  // 24
	"Disturb whenever various things happen",  // 25
	"Alert user to critical hitpoints",  // 26
	"Alert user to various failures",  // 27
	"Verify destruction of objects",  // 28
	"Verify use of special commands",  // 29
	"Allow quantity specification",  // 30
	nullptr,  // 31 unused
	"Auto-haggle in stores",  // 32
	"Auto-scum for good levels",  // 33
	nullptr, nullptr,  // 34-35 unused
	"Expand the power of the look command",  // 36
	"Expand the power of the list commands",  // 37
	"Map remembers all perma-lit grids",  // 38
	"Map remembers all torch-lit grids",  // 39
	"Generate dungeons with aligned rooms",  // 40
	"Generate dungeons with connected stairs",  // 41
	"Monsters chase current location (v.slow)",  // 42
	"Monsters chase recent locations (v.slow)",  // 43
	nullptr, nullptr,  // 44-45 unused
	"Monsters learn from their mistakes",  // 46
	"Monsters exploit players weaknesses",  // 47
	"Reduce lite-radius when running",  // 48
	"Hide player symbol when running",  // 49
	"Avoid checking for user abort",  // 50
	"Avoid processing special colors",  // 51
	"Flush input on various failures",  // 52
	"Flush input whenever disturbed",  // 53
	nullptr,  // 54 unused
	"Flush output before every command",  // 55
	"Flush output after various things",  // 56
	nullptr,  // 57 unused
	"Compress messages in savefiles",  // 58
	"Hilite the player with the cursor",  // 59
	"Use special colors for torch lite",  // 60
	"Use special colors for field of view",  // 61
	"Use special colors for wall grids",  // 62
	"Use special colors for floor grids",  // 63
	"Open/Disarm/Close without direction",  // 64
	"Open/Disarm doors/traps on movement",  // 65
	"Display floor stacks in a list",  // 66
	"Show stacks using special attr/char",  // 67
	"Center map continuously (very slow)",  // 68
	"Avoid centering while running",  // 69
	"Scroll map while targetting",  // 70
	"Automatically clear '-more-' prompts",  // 71
	"Monsters behave more intelligently",  // 72
	"Monsters act smarter in groups (v.slow)",  // 73
	"Beta: Solve the 'Too Much Junk' problem",  // 74
	"Beta: Quillmar style targeting system",  // 75
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 76-83 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 84-91 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 92-99 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 100-107 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 108-115 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 116-123 unused
	nullptr, nullptr, nullptr, nullptr,  // 124-127 unused
	"Birth: Allow purchase of stats using points",  // 128
	"Birth: Allow specification of minimal stats",  // 129
	"Birth: Maximize effect of race/class bonuses",  // 130
	"Birth: Preserve artifacts when leaving level",  // 131
	"Birth: Restrict the use of stairs/recall",  // 132
	"Birth: Restrict the use of stores/home",  // 133
	"Birth: Restrict creation of artifacts",  // 134
	"Birth: Randomize some of the artifacts (beta)",  // 135
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 136-143 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 144-151 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 152-159 unused
	"Cheat: Peek into object creation",  // 160
	"Cheat: Peek into monster creation",  // 161
	"Cheat: Peek into dungeon creation",  // 162
	"Cheat: Peek into something else",  // 163
	"Cheat: Know complete monster info",  // 164
	"Cheat: Allow player to avoid death",  // 165
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 166-173 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 174-181 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 182-189 unused
	nullptr, nullptr,  // 190-191 unused
	"Adult: Allow purchase of stats using points",  // 192
	"Adult: Allow specification of minimal stats",  // 193
	"Adult: Maximize effect of race/class bonuses",  // 194
	"Adult: Preserve artifacts when leaving level",  // 195
	"Adult: Restrict the use of stairs/recall",  // 196
	"Adult: Restrict the use of stores/home",  // 197
	"Adult: Restrict creation of artifacts",  // 198
	"Adult: Randomize some of the artifacts (beta)",  // 199
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 200-207 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 208-215 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 216-223 unused
	"Score: Peek into object creation",  // 224
	"Score: Peek into monster creation",  // 225
	"Score: Peek into dungeon creation",  // 226
	"Score: Peek into something else",  // 227
	"Score: Know complete monster info",  // 228
	"Score: Allow player to avoid death",  // 229
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 230-237 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 238-245 unused
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 246-253 unused
	nullptr, nullptr,  // 254-255 unused
};

const bool option_norm[OPT_MAX] = {
	false,  // 0
	true,  // 1
	false,  // 2
	true,  // 3
	false,  // 4
	true,  // 5
	false,  // 6
	false,  // 7
	false,  // 8
	false,  // 9
	true,  // 10
	true,  // 11
	true,  // 12
	true,  // 13
	true,  // 14
	true,  // 15
	true,  // 16
	true,  // 17
	true,  // 18
	true,  // 19
	true,  // 20
	true,  // 21
	true,  // 22
	true,  // 23
	true,  // 24
	true,  // 25
	false,  // 26
	false,  // 27
	true,  // 28
	true,  // 29
	true,  // 30
	false,  // 31 unused
	true,  // 32
	true,  // 33
	false, false,  // 34-35 unused
	true,  // 36
	true,  // 37
	true,  // 38
	false,  // 39
	true,  // 40
	true,  // 41
	false,  // 42
	false,  // 43
	false, false,  // 44-45 unused
	false,  // 46
	false,  // 47
	false,  // 48
	false,  // 49
	false,  // 50
	false,  // 51
	true,  // 52
	false,  // 53
	false,  // 54 unused
	true,  // 55
	false,  // 56
	false,  // 57 unused
	true,  // 58
	false,  // 59
	false,  // 60
	false,  // 61
	false,  // 62
	false,  // 63
	false,  // 64
	false,  // 65
	false,  // 66
	false,  // 67
	false,  // 68
	false,  // 69
	false,  // 70
	false,  // 71
	false,  // 72
	false,  // 73
	false,  // 74
	true,  // 75
	false, false, false, false, false, false, false, false,  // 76-83 unused
	false, false, false, false, false, false, false, false,  // 84-91 unused
	false, false, false, false, false, false, false, false,  // 92-99 unused
	false, false, false, false, false, false, false, false,  // 100-107 unused
	false, false, false, false, false, false, false, false,  // 108-115 unused
	false, false, false, false, false, false, false, false,  // 116-123 unused
	false, false, false, false,  // 124-127 unused
	false,  // 128
	false,  // 129
	true,  // 130
	true,  // 131
	false,  // 132
	false,  // 133
	false,  // 134
	false,  // 135
	false, false, false, false, false, false, false, false,  // 136-143 unused
	false, false, false, false, false, false, false, false,  // 144-151 unused
	false, false, false, false, false, false, false, false,  // 152-159 unused
	false,  // 160
	false,  // 161
	false,  // 162
	false,  // 163
	false,  // 164
	false,  // 165
	false, false, false, false, false, false, false, false,  // 166-173 unused
	false, false, false, false, false, false, false, false,  // 174-181 unused
	false, false, false, false, false, false, false, false,  // 182-189 unused
	false, false,  // 190-191 unused
	false,  // 192
	false,  // 193
	true,  // 194
	true,  // 195
	false,  // 196
	false,  // 197
	false,  // 198
	false,  // 199
	false, false, false, false, false, false, false, false,  // 200-207 unused
	false, false, false, false, false, false, false, false,  // 208-215 unused
	false, false, false, false, false, false, false, false,  // 216-223 unused
	false,  // 224
	false,  // 225
	false,  // 226
	false,  // 227
	false,  // 228
	false,  // 229
	false, false, false, false, false, false, false, false,  // 230-237 unused
	false, false, false, false, false, false, false, false,  // 238-245 unused
	false, false, false, false, false, false, false, false,  // 246-253 unused
	false, false,  // 254-255 unused
};

const byte option_page[OPT_PAGE_MAX][OPT_PAGE_PER] = {
	{
		OPT_rogue_like_commands, OPT_quick_messages, OPT_floor_query_flag, OPT_carry_query_flag,
		OPT_use_old_target, OPT_always_pickup, OPT_always_repeat, OPT_depth_in_feet,
		OPT_stack_force_notes, OPT_stack_force_costs, OPT_show_labels, OPT_show_weights,
		OPT_show_choices, OPT_show_details, OPT_show_flavors, OPT_ring_bell,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
	},
	{
		OPT_run_ignore_stairs, OPT_run_ignore_doors, OPT_run_cut_corners, OPT_run_use_corners,
		OPT_disturb_move, OPT_disturb_near, OPT_disturb_panel, OPT_disturb_state,
		OPT_disturb_minor, OPT_disturb_other, OPT_alert_hitpoint, OPT_alert_failure,
		OPT_verify_destroy, OPT_verify_special, OPT_allow_quantity, OPT_auto_more,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
	},
	{
		OPT_auto_haggle, OPT_auto_scum, OPT_expand_look, OPT_expand_list,
		OPT_view_perma_grids, OPT_view_torch_grids, OPT_dungeon_align, OPT_dungeon_stair,
		OPT_flow_by_sound, OPT_flow_by_smell, OPT_smart_monsters, OPT_smart_packs,
		OPT_smart_learn, OPT_smart_cheat, OPT_easy_open, OPT_easy_alter,
		OPT_easy_floor, OPT_show_piles, OPT_too_much_junk, OPT_PAGE_EMPTY,
	},
	{
		OPT_view_reduce_lite, OPT_hidden_player, OPT_avoid_abort, OPT_avoid_other,
		OPT_flush_failure, OPT_flush_disturb, OPT_fresh_before, OPT_fresh_after,
		OPT_compress_savefile, OPT_hilite_player, OPT_view_yellow_lite, OPT_view_bright_lite,
		OPT_view_granite_lite, OPT_view_special_lite, OPT_center_player, OPT_run_avoid_center,
		OPT_scroll_target, OPT_display_path, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
	},
	{
		OPT_birth_point_based, OPT_birth_auto_roller, OPT_birth_maximize, OPT_birth_preserve,
		OPT_birth_ironman, OPT_birth_no_stores, OPT_birth_no_artifacts, OPT_birth_rand_artifacts,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
	},
	{
		OPT_cheat_peek, OPT_cheat_hear, OPT_cheat_room, OPT_cheat_xtra,
		OPT_cheat_know, OPT_cheat_live, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
		OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY, OPT_PAGE_EMPTY,
	},
};

const cptr window_flag_desc[WINDOW_FLAG_MAX] = {
	"Display inven/equip",  // bit 0
	"Display equip/inven",  // bit 1
	"Display player (basic)",  // bit 2
	"Display player (extra)",  // bit 3
	nullptr,  // bit 4
	nullptr,  // bit 5
	"Display messages",  // bit 6
	"Display overhead view",  // bit 7
	"Display monster recall",  // bit 8
	"Display object recall",  // bit 9
	nullptr,  // bit 10
	"Display snap-shot",  // bit 11
	nullptr,  // bit 12
	nullptr,  // bit 13
	"Display borg messages",  // bit 14
	"Display borg status",  // bit 15
	// bits 16..31 have no text
};

bool &rogue_like_commands = op_ptr->opt[OPT_rogue_like_commands];
bool &quick_messages = op_ptr->opt[OPT_quick_messages];
bool &floor_query_flag = op_ptr->opt[OPT_floor_query_flag];
bool &carry_query_flag = op_ptr->opt[OPT_carry_query_flag];
bool &use_old_target = op_ptr->opt[OPT_use_old_target];
bool &always_pickup = op_ptr->opt[OPT_always_pickup];
bool &always_repeat = op_ptr->opt[OPT_always_repeat];
bool &depth_in_feet = op_ptr->opt[OPT_depth_in_feet];
bool &stack_force_notes = op_ptr->opt[OPT_stack_force_notes];
bool &stack_force_costs = op_ptr->opt[OPT_stack_force_costs];
bool &show_labels = op_ptr->opt[OPT_show_labels];
bool &show_weights = op_ptr->opt[OPT_show_weights];
bool &show_choices = op_ptr->opt[OPT_show_choices];
bool &show_details = op_ptr->opt[OPT_show_details];
bool &ring_bell = op_ptr->opt[OPT_ring_bell];
bool &show_flavors = op_ptr->opt[OPT_show_flavors];
bool &run_ignore_stairs = op_ptr->opt[OPT_run_ignore_stairs];
bool &run_ignore_doors = op_ptr->opt[OPT_run_ignore_doors];
bool &run_cut_corners = op_ptr->opt[OPT_run_cut_corners];
bool &run_use_corners = op_ptr->opt[OPT_run_use_corners];
bool &disturb_move = op_ptr->opt[OPT_disturb_move];
bool &disturb_near = op_ptr->opt[OPT_disturb_near];
bool &disturb_panel = op_ptr->opt[OPT_disturb_panel];
bool &disturb_state = op_ptr->opt[OPT_disturb_state];
bool &disturb_minor = op_ptr->opt[OPT_disturb_minor];
bool &disturb_other = op_ptr->opt[OPT_disturb_other];
bool &alert_hitpoint = op_ptr->opt[OPT_alert_hitpoint];
bool &alert_failure = op_ptr->opt[OPT_alert_failure];
bool &verify_destroy = op_ptr->opt[OPT_verify_destroy];
bool &verify_special = op_ptr->opt[OPT_verify_special];
bool &allow_quantity = op_ptr->opt[OPT_allow_quantity];
bool &auto_haggle = op_ptr->opt[OPT_auto_haggle];
bool &auto_scum = op_ptr->opt[OPT_auto_scum];
bool &expand_look = op_ptr->opt[OPT_expand_look];
bool &expand_list = op_ptr->opt[OPT_expand_list];
bool &view_perma_grids = op_ptr->opt[OPT_view_perma_grids];
bool &view_torch_grids = op_ptr->opt[OPT_view_torch_grids];
bool &dungeon_align = op_ptr->opt[OPT_dungeon_align];
bool &dungeon_stair = op_ptr->opt[OPT_dungeon_stair];
bool &flow_by_sound = op_ptr->opt[OPT_flow_by_sound];
bool &flow_by_smell = op_ptr->opt[OPT_flow_by_smell];
bool &smart_learn = op_ptr->opt[OPT_smart_learn];
bool &smart_cheat = op_ptr->opt[OPT_smart_cheat];
bool &view_reduce_lite = op_ptr->opt[OPT_view_reduce_lite];
bool &hidden_player = op_ptr->opt[OPT_hidden_player];
bool &avoid_abort = op_ptr->opt[OPT_avoid_abort];
bool &avoid_other = op_ptr->opt[OPT_avoid_other];
bool &flush_failure = op_ptr->opt[OPT_flush_failure];
bool &flush_disturb = op_ptr->opt[OPT_flush_disturb];
bool &fresh_before = op_ptr->opt[OPT_fresh_before];
bool &fresh_after = op_ptr->opt[OPT_fresh_after];
bool &compress_savefile = op_ptr->opt[OPT_compress_savefile];
bool &hilite_player = op_ptr->opt[OPT_hilite_player];
bool &view_yellow_lite = op_ptr->opt[OPT_view_yellow_lite];
bool &view_bright_lite = op_ptr->opt[OPT_view_bright_lite];
bool &view_granite_lite = op_ptr->opt[OPT_view_granite_lite];
bool &view_special_lite = op_ptr->opt[OPT_view_special_lite];
bool &easy_open = op_ptr->opt[OPT_easy_open];
bool &easy_alter = op_ptr->opt[OPT_easy_alter];
bool &easy_floor = op_ptr->opt[OPT_easy_floor];
bool &show_piles = op_ptr->opt[OPT_show_piles];
bool &center_player = op_ptr->opt[OPT_center_player];
bool &run_avoid_center = op_ptr->opt[OPT_run_avoid_center];
bool &scroll_target = op_ptr->opt[OPT_scroll_target];
bool &auto_more = op_ptr->opt[OPT_auto_more];
bool &smart_monsters = op_ptr->opt[OPT_smart_monsters];
bool &smart_packs = op_ptr->opt[OPT_smart_packs];
bool &too_much_junk = op_ptr->opt[OPT_too_much_junk];
bool &display_path = op_ptr->opt[OPT_display_path];
bool &birth_point_based = op_ptr->opt[OPT_birth_point_based];
bool &birth_auto_roller = op_ptr->opt[OPT_birth_auto_roller];
bool &birth_maximize = op_ptr->opt[OPT_birth_maximize];
bool &birth_preserve = op_ptr->opt[OPT_birth_preserve];
bool &birth_ironman = op_ptr->opt[OPT_birth_ironman];
bool &birth_no_stores = op_ptr->opt[OPT_birth_no_stores];
bool &birth_no_artifacts = op_ptr->opt[OPT_birth_no_artifacts];
bool &birth_rand_artifacts = op_ptr->opt[OPT_birth_rand_artifacts];
bool &cheat_peek = op_ptr->opt[OPT_cheat_peek];
bool &cheat_hear = op_ptr->opt[OPT_cheat_hear];
bool &cheat_room = op_ptr->opt[OPT_cheat_room];
bool &cheat_xtra = op_ptr->opt[OPT_cheat_xtra];
bool &cheat_know = op_ptr->opt[OPT_cheat_know];
bool &cheat_live = op_ptr->opt[OPT_cheat_live];
bool &adult_point_based = op_ptr->opt[OPT_adult_point_based];
bool &adult_auto_roller = op_ptr->opt[OPT_adult_auto_roller];
bool &adult_maximize = op_ptr->opt[OPT_adult_maximize];
bool &adult_preserve = op_ptr->opt[OPT_adult_preserve];
bool &adult_ironman = op_ptr->opt[OPT_adult_ironman];
bool &adult_no_stores = op_ptr->opt[OPT_adult_no_stores];
bool &adult_no_artifacts = op_ptr->opt[OPT_adult_no_artifacts];
bool &adult_rand_artifacts = op_ptr->opt[OPT_adult_rand_artifacts];
bool &score_peek = op_ptr->opt[OPT_score_peek];
bool &score_hear = op_ptr->opt[OPT_score_hear];
bool &score_room = op_ptr->opt[OPT_score_room];
bool &score_xtra = op_ptr->opt[OPT_score_xtra];
bool &score_know = op_ptr->opt[OPT_score_know];
bool &score_live = op_ptr->opt[OPT_score_live];
