// The table of options, the tables derived from it and the references to
// the named option bytes.
//
// Each derived table has one entry per index; unused indices have no name
// and are off by default.
#include "files/options.h"

namespace {

// The page of an option the menu never shows.
constexpr int OPT_PAGE_NONE = -1;

// One option.  The rows of a page stand in the order the page shows them.
struct option_row {
	// The option's slot in op_ptr->opt and in every table derived by index. It must lie in
	// 0..OPT_MAX-1 and belong to one row only, which rows_are_sound() checks while compiling.
	int index;
	// Becomes the option_text entry. It must not be null, because a null there is what marks an
	// index that no row uses.
	cptr name;
	// Becomes the option_desc entry, and like the name it must not be null.
	cptr desc;
	// Only fills option_norm. Nothing in this table writes the live option bytes.
	bool norm;  // the default
	// Counted from 0, while the headings in the table count from 1: the rows under "Page 3" carry
	// 2.
	int page;   // OPT_PAGE_NONE: on no page
};

// The single source for all the derived tables: a changed name, text, default or page is edited
// here and nowhere else. Rows may stand in any order of index, but within a page their order is
// what the player sees. The fullest page is page 2 with 19 rows, so OPT_PAGE_PER cannot go below
// 19. A new option needs an OPT_ index and a row here, and a reference at the end if code is to
// use it by name.
constexpr option_row option_rows[] = {
	// Page 1: User Interface Options
	{OPT_rogue_like_commands, "rogue_like_commands", "Rogue-like commands", false, 0},
	{OPT_quick_messages, "quick_messages", "Activate quick messages", true, 0},
	{OPT_floor_query_flag, "floor_query_flag", "Prompt for floor item selection", false, 0},
	{OPT_carry_query_flag, "carry_query_flag", "Prompt before picking things up", true, 0},
	{OPT_use_old_target, "use_old_target", "Use old target by default", false, 0},
	{OPT_always_pickup, "always_pickup", "Pick things up by default", true, 0},
	{OPT_always_repeat, "always_repeat", "Repeat obvious commands", false, 0},
	{OPT_depth_in_feet, "depth_in_feet", "Show dungeon level in feet", false, 0},
	{OPT_stack_force_notes, "stack_force_notes", "Merge inscriptions when stacking", false, 0},
	{OPT_stack_force_costs, "stack_force_costs", "Merge discounts when stacking", false, 0},
	{OPT_show_labels, "show_labels", "Show labels in equipment listings", true, 0},
	{OPT_show_weights, "show_weights", "Show weights in all object listings", true, 0},
	{OPT_show_choices, "show_choices", "Show choices in inven/equip windows", true, 0},
	{OPT_show_details, "show_details", "Show details in monster descriptions", true, 0},
	{OPT_show_flavors, "show_flavors", "Show flavors in object descriptions", true, 0},
	{OPT_ring_bell, "ring_bell", "Audible bell (on errors, etc)", true, 0},

	// Page 2: Disturbance Options
	{OPT_run_ignore_stairs, "run_ignore_stairs", "When running, ignore stairs", true, 1},
	{OPT_run_ignore_doors, "run_ignore_doors", "When running, ignore doors", true, 1},
	{OPT_run_cut_corners, "run_cut_corners", "When running, cut corners", true, 1},
	{OPT_run_use_corners, "run_use_corners", "When running, use corners", true, 1},
	{OPT_disturb_move, "disturb_move", "Disturb whenever any monster moves", true, 1},
	{OPT_disturb_near, "disturb_near", "Disturb whenever viewable monster moves", true, 1},
	{OPT_disturb_panel, "disturb_panel", "Disturb whenever map panel changes", true, 1},
	{OPT_disturb_state, "disturb_state", "Disturb whenever player state changes", true, 1},
	{OPT_disturb_minor, "disturb_minor", "Disturb whenever boring things happen", true, 1},
	{OPT_disturb_other, "disturb_other", "Disturb whenever various things happen", true, 1},
	{OPT_alert_hitpoint, "alert_hitpoint", "Alert user to critical hitpoints", false, 1},
	{OPT_alert_failure, "alert_failure", "Alert user to various failures", false, 1},
	{OPT_verify_destroy, "verify_destroy", "Verify destruction of objects", true, 1},
	{OPT_verify_special, "verify_special", "Verify use of special commands", true, 1},
	{OPT_allow_quantity, "allow_quantity", "Allow quantity specification", true, 1},
	{OPT_auto_more, "auto_more", "Automatically clear '-more-' prompts", false, 1},

	// Page 3: Game-Play Options
	{OPT_auto_haggle, "auto_haggle", "Auto-haggle in stores", true, 2},
	{OPT_auto_scum, "auto_scum", "Auto-scum for good levels", true, 2},
	{OPT_expand_look, "expand_look", "Expand the power of the look command", true, 2},
	{OPT_expand_list, "expand_list", "Expand the power of the list commands", true, 2},
	{OPT_view_perma_grids, "view_perma_grids", "Map remembers all perma-lit grids", true, 2},
	{OPT_view_torch_grids, "view_torch_grids", "Map remembers all torch-lit grids", false, 2},
	{OPT_dungeon_align, "dungeon_align", "Generate dungeons with aligned rooms", true, 2},
	{OPT_dungeon_stair, "dungeon_stair", "Generate dungeons with connected stairs", true, 2},
	{OPT_flow_by_sound, "flow_by_sound", "Monsters chase current location (v.slow)", false, 2},
	{OPT_flow_by_smell, "flow_by_smell", "Monsters chase recent locations (v.slow)", false, 2},
	{OPT_smart_monsters, "smart_monsters", "Monsters behave more intelligently", false, 2},
	{OPT_smart_packs, "smart_packs", "Monsters act smarter in groups (v.slow)", false, 2},
	{OPT_smart_learn, "smart_learn", "Monsters learn from their mistakes", false, 2},
	{OPT_smart_cheat, "smart_cheat", "Monsters exploit players weaknesses", false, 2},
	{OPT_easy_open, "easy_open", "Open/Disarm/Close without direction", false, 2},
	{OPT_easy_alter, "easy_alter", "Open/Disarm doors/traps on movement", false, 2},
	{OPT_easy_floor, "easy_floor", "Display floor stacks in a list", false, 2},
	{OPT_show_piles, "show_piles", "Show stacks using special attr/char", false, 2},
	{OPT_too_much_junk, "too_much_junk", "Beta: Solve the 'Too Much Junk' problem", false, 2},

	// Page 4: Efficiency Options
	{OPT_view_reduce_lite, "view_reduce_lite", "Reduce lite-radius when running", false, 3},
	{OPT_hidden_player, "hidden_player", "Hide player symbol when running", false, 3},
	{OPT_avoid_abort, "avoid_abort", "Avoid checking for user abort", false, 3},
	{OPT_avoid_other, "avoid_other", "Avoid processing special colors", false, 3},
	{OPT_flush_failure, "flush_failure", "Flush input on various failures", true, 3},
	{OPT_flush_disturb, "flush_disturb", "Flush input whenever disturbed", false, 3},
	{OPT_fresh_before, "fresh_before", "Flush output before every command", true, 3},
	{OPT_fresh_after, "fresh_after", "Flush output after various things", false, 3},
	{OPT_compress_savefile, "compress_savefile", "Compress messages in savefiles", true, 3},
	{OPT_hilite_player, "hilite_player", "Hilite the player with the cursor", false, 3},
	{OPT_view_yellow_lite, "view_yellow_lite", "Use special colors for torch lite", false, 3},
	{OPT_view_bright_lite, "view_bright_lite", "Use special colors for field of view", false, 3},
	{OPT_view_granite_lite, "view_granite_lite", "Use special colors for wall grids", false, 3},
	{OPT_view_special_lite, "view_special_lite", "Use special colors for floor grids", false, 3},
	{OPT_center_player, "center_player", "Center map continuously (very slow)", false, 3},
	{OPT_run_avoid_center, "run_avoid_center", "Avoid centering while running", false, 3},
	{OPT_scroll_target, "scroll_target", "Scroll map while targetting", false, 3},
	{OPT_display_path, "display_path", "Beta: Quillmar style targeting system", true, 3},

	// Page 5: Birth Options
	{OPT_birth_point_based, "birth_point_based", "Birth: Allow purchase of stats using points", false, 4},
	{OPT_birth_auto_roller, "birth_auto_roller", "Birth: Allow specification of minimal stats", false, 4},
	{OPT_birth_maximize, "birth_maximize", "Birth: Maximize effect of race/class bonuses", true, 4},
	{OPT_birth_preserve, "birth_preserve", "Birth: Preserve artifacts when leaving level", true, 4},
	{OPT_birth_ironman, "birth_ironman", "Birth: Restrict the use of stairs/recall", false, 4},
	{OPT_birth_no_stores, "birth_no_stores", "Birth: Restrict the use of stores/home", false, 4},
	{OPT_birth_no_artifacts, "birth_no_artifacts", "Birth: Restrict creation of artifacts", false, 4},
	{OPT_birth_rand_artifacts, "birth_rand_artifacts", "Birth: Randomize some of the artifacts (beta)", false, 4},

	// Page 6: Cheat Options
	{OPT_cheat_peek, "cheat_peek", "Cheat: Peek into object creation", false, 5},
	{OPT_cheat_hear, "cheat_hear", "Cheat: Peek into monster creation", false, 5},
	{OPT_cheat_room, "cheat_room", "Cheat: Peek into dungeon creation", false, 5},
	{OPT_cheat_xtra, "cheat_xtra", "Cheat: Peek into something else", false, 5},
	{OPT_cheat_know, "cheat_know", "Cheat: Know complete monster info", false, 5},
	{OPT_cheat_live, "cheat_live", "Cheat: Allow player to avoid death", false, 5},

	// On no page: the copies of the birth options frozen at birth, and the
	// marks the cheat options leave on the score
	{OPT_adult_point_based, "adult_point_based", "Adult: Allow purchase of stats using points", false, OPT_PAGE_NONE},
	{OPT_adult_auto_roller, "adult_auto_roller", "Adult: Allow specification of minimal stats", false, OPT_PAGE_NONE},
	{OPT_adult_maximize, "adult_maximize", "Adult: Maximize effect of race/class bonuses", true, OPT_PAGE_NONE},
	{OPT_adult_preserve, "adult_preserve", "Adult: Preserve artifacts when leaving level", true, OPT_PAGE_NONE},
	{OPT_adult_ironman, "adult_ironman", "Adult: Restrict the use of stairs/recall", false, OPT_PAGE_NONE},
	{OPT_adult_no_stores, "adult_no_stores", "Adult: Restrict the use of stores/home", false, OPT_PAGE_NONE},
	{OPT_adult_no_artifacts, "adult_no_artifacts", "Adult: Restrict creation of artifacts", false, OPT_PAGE_NONE},
	{OPT_adult_rand_artifacts, "adult_rand_artifacts", "Adult: Randomize some of the artifacts (beta)", false, OPT_PAGE_NONE},
	{OPT_score_peek, "score_peek", "Score: Peek into object creation", false, OPT_PAGE_NONE},
	{OPT_score_hear, "score_hear", "Score: Peek into monster creation", false, OPT_PAGE_NONE},
	{OPT_score_room, "score_room", "Score: Peek into dungeon creation", false, OPT_PAGE_NONE},
	{OPT_score_xtra, "score_xtra", "Score: Peek into something else", false, OPT_PAGE_NONE},
	{OPT_score_know, "score_know", "Score: Know complete monster info", false, OPT_PAGE_NONE},
	{OPT_score_live, "score_live", "Score: Allow player to avoid death", false, OPT_PAGE_NONE},
};

// Each index once and each page within its slots; compiled, never run.
consteval bool rows_are_sound()
{
	// Indices already claimed by an earlier row. An index that stays false here is no error: gaps
	// are allowed and come out as null names.
	std::array<bool, OPT_MAX> used{};
	// Rows counted so far on each page.
	std::array<int, OPT_PAGE_MAX> filled{};
	for (const option_row &row : option_rows) {
		// The range tests come first so that used[] is never read out of bounds, which would
		// itself stop the compilation. A repeated index has to be refused: in by_index() the later
		// row would silently overwrite the earlier one, and pages() would list the same index
		// twice.
		if (row.index < 0 || row.index >= OPT_MAX || used[row.index]) return false;
		used[row.index] = true;
		// Keeps null free to mean "unused index" in option_text and option_desc.
		if (!row.name || !row.desc) return false;
		// A row without a page takes up no slot, and its -1 must not reach filled[] as a
		// subscript.
		if (row.page == OPT_PAGE_NONE) continue;
		// The count is raised before it is compared, so it includes this row: a page may hold
		// exactly OPT_PAGE_PER rows and the next one fails. Without this limit pages() would write
		// past the end of a page. The page range is tested first because it guards the subscript.
		if (row.page < 0 || row.page >= OPT_PAGE_MAX || ++filled[row.page] > OPT_PAGE_PER) return false;
	}
	// Reached only when every row has passed all the tests.
	return true;
}
// Turns a false result into a compile error. by_index() and pages() make no checks of their own
// and rely on this one.
static_assert(rows_are_sound());

// One member of every row, at the row's index; the unused indices keep the
// value-initialised null or false.
template <class T>
constexpr std::array<T, OPT_MAX> by_index(T option_row::*member)
{
	// The braces matter: they give null or false to the indices that no row fills, and readers of
	// the tables depend on that.
	std::array<T, OPT_MAX> table{};
	// T follows from the member passed in: &option_row::name gives a table of cptr,
	// &option_row::norm one of bool. The place in the result comes from row.index, so moving a row
	// within option_rows changes nothing here.
	for (const option_row &row : option_rows) table[row.index] = row.*member;
	return table;
}

// Turns the rows into one list of option indices per page, packed from slot 0 in row order. Page
// 4, the birth options, gets its 8 indices in slots 0 to 7, and its remaining slots hold
// OPT_PAGE_EMPTY.
constexpr std::array<std::array<byte, OPT_PAGE_PER>, OPT_PAGE_MAX> pages()
{
	std::array<std::array<byte, OPT_PAGE_PER>, OPT_PAGE_MAX> table{};
	// Zero is a valid option index, so slots left at their initial zero would look like a real
	// option. Every slot is therefore marked empty before any is filled.
	for (auto &page : table) page.fill(OPT_PAGE_EMPTY);
	// The next free slot of each page. Since each page has its own counter, the rows of a page
	// need not stand next to each other in option_rows.
	std::array<int, OPT_PAGE_MAX> filled{};
	for (const option_row &row : option_rows) {
		// These options keep their name, text and default in the other tables; they are only left
		// out of the page lists.
		if (row.page == OPT_PAGE_NONE) continue;
		// The old count is the slot and the count then moves on: on page 0 rogue_like_commands
		// takes slot 0, quick_messages slot 1 and ring_bell, the last of 16, slot 15. The index is
		// stored as a byte, so it must fit in one and must differ from OPT_PAGE_EMPTY.
		table[row.page][filled[row.page]++] = static_cast<byte>(row.index);
	}
	return table;
}

}  // namespace

// constinit has this table and the three below built while compiling, so they are complete before
// any start-up code runs, whatever the order of the source files. Code that walks all OPT_MAX
// entries must expect null at unused indices.
constinit const std::array<cptr, OPT_MAX> option_text = by_index(&option_row::name);
constinit const std::array<cptr, OPT_MAX> option_desc = by_index(&option_row::desc);
// False means either "off by default" or "unused index"; only a null in option_text tells the two
// apart.
constinit const std::array<bool, OPT_MAX> option_norm = by_index(&option_row::norm);
// Read as option_page[page][slot], giving an index for the other tables. Used slots come first on
// a page, so a reader may stop at the first OPT_PAGE_EMPTY.
constinit const std::array<std::array<byte, OPT_PAGE_PER>, OPT_PAGE_MAX> option_page = pages();

// The position is the bit number, so the nullptr entries must stay: without the one at bit 10,
// "Display snap-shot" would slide from bit 11 (mask 0x800) to bit 10 (mask 0x400). The entries
// after the last text are null as well, and readers must test for null before printing.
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

// Each name below is another name for one byte of op_ptr->opt, so a change through either is seen
// by both. A reference is bound once: op_ptr must already point at its final object when these
// lines are initialised, and pointing it elsewhere later would leave the names on the old object.
// Binding sets no value, so the defaults of option_norm are not applied here. do_cmd_macros()
// reads this option once on entry, so a change made inside that menu picks the other keymap set
// only at the next call.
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
// The order of these lines differs from option_rows here and further down. That has no effect,
// since each line finds its byte by its OPT_ index.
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
// The name on the left and the OPT_ index on the right must agree, and the compiler does not check
// it: a wrong index would still compile and make two names share one byte.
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
// The birth options and their adult counterparts below have different indices and so separate
// bytes. Setting one of these does not change the adult option by itself.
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
// The knowledge menu reads this when it lists the uniques: while it is set, even those with no
// recorded sightings are shown.
bool &cheat_know = op_ptr->opt[OPT_cheat_know];
bool &cheat_live = op_ptr->opt[OPT_cheat_live];
// The options from here to the end are on no page, so option_page never leads to them. They are
// reached by these names or by index, and option_text still holds their names.
bool &adult_point_based = op_ptr->opt[OPT_adult_point_based];
bool &adult_auto_roller = op_ptr->opt[OPT_adult_auto_roller];
bool &adult_maximize = op_ptr->opt[OPT_adult_maximize];
bool &adult_preserve = op_ptr->opt[OPT_adult_preserve];
bool &adult_ironman = op_ptr->opt[OPT_adult_ironman];
bool &adult_no_stores = op_ptr->opt[OPT_adult_no_stores];
bool &adult_no_artifacts = op_ptr->opt[OPT_adult_no_artifacts];
bool &adult_rand_artifacts = op_ptr->opt[OPT_adult_rand_artifacts];
// As with the birth and adult pairs, each score byte is separate from its cheat byte: clearing a
// cheat option does not by itself clear the mark here.
bool &score_peek = op_ptr->opt[OPT_score_peek];
bool &score_hear = op_ptr->opt[OPT_score_hear];
bool &score_room = op_ptr->opt[OPT_score_room];
bool &score_xtra = op_ptr->opt[OPT_score_xtra];
bool &score_know = op_ptr->opt[OPT_score_know];
bool &score_live = op_ptr->opt[OPT_score_live];
