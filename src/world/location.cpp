// Location names and the fixed-panel rule, and the location-map table.
//
// The names are the game's own; location maps are loaded from the wilds
// file at start-up.
#include "world/location.h"

// Holds constant tables indexed by location number, plus the pointers through which the loaded
// location maps are reached. Row order must match the LOC_ numbers in the header, whose extern
// declarations also give these const arrays external linkage. The map code looks up a w_info
// record, then reads its characters from w_text.
const char display_loc[MAX_LOCATIONS][LOC_NAME_LEN] = {
	"Town",  // 0
	"Dulk House",  // 1
	"Dulk Fl 2 ",  // 2
	"Hekar Tomb",  // 3
	"Fun Path",  // 4
	"Fun Maze",  // 5
	"Fun Chain",  // 6
	"Fun MasMnd",  // 7
	"Fun Coin",  // 8
	"Fun Room",  // 9
	"Duel Arena",  // 10
	"Fun City",  // 11
	"Puzzle Lnd",  // 12
	"TokTw Roof",  // 13
	"TokTw Fl 9",  // 14
	"TokTw Fl 8",  // 15
	"TokTw Fl 7",  // 16
	"TokTw Fl 6",  // 17
	"TokTw Fl 5",  // 18
	"TokTw Fl 4",  // 19
	"TokTw Fl 3",  // 20
	"TokTw Fl 2",  // 21
	"TokTw Fl 1",  // 22
	"TokyoTower",  // 23
	"KumiteDojo",  // 24
	"Tollberg",  // 25
	"Kikis Bkry",  // 26
	"Forest",  // 27
	"PagodaRoof",  // 28
	"Pagoda Fl6",  // 29
	"Pagoda Fl5",  // 30
	"Pagoda Fl4",  // 31
	"Pagoda Fl3",  // 32
	"Pagoda Fl2",  // 33
	"Pagoda Fl1",  // 34
};

// Same row order as display_loc; each string must fit 32 bytes with its terminating zero.
const char long_display_loc[MAX_LOCATIONS][LOC_NAME_LEN] = {
	"The Town",  // 0
	"Dulk's House",  // 1
	"Dulk's House - Floor 2",  // 2
	"Hekar's Tomb",  // 3
	"The Fun Euler Tour",  // 4
	"The Fun Maze",  // 5
	"The Fun Chain",  // 6
	"The Fun Master Mind",  // 7
	"The Fun Counterfeit Coin",  // 8
	"Puzzle Land's treasure room",  // 9
	"The Duel Arena",  // 10
	"Fun City",  // 11
	"Happy Fun Puzzle Land",  // 12
	"Tokyo Tower Roof",  // 13
	"Tokyo Tower - Floor 9",  // 14
	"Tokyo Tower - Floor 8",  // 15
	"Tokyo Tower - Floor 7",  // 16
	"Tokyo Tower - Floor 6",  // 17
	"Tokyo Tower - Floor 5",  // 18
	"Tokyo Tower - Floor 4",  // 19
	"Tokyo Tower - Floor 3",  // 20
	"Tokyo Tower - Floor 2",  // 21
	"Tokyo Tower - Floor 1",  // 22
	"Tokyo Tower",  // 23
	"Kumite Arena",  // 24
	"Town of Tollberg",  // 25
	"Kiki's Bakery",  // 26
	"Tollberg Forest",  // 27
	"Pagoda Roof",  // 28
	"Pagoda - Floor 6",  // 29
	"Pagoda - Floor 5",  // 30
	"Pagoda - Floor 4",  // 31
	"Pagoda - Floor 3",  // 32
	"Pagoda - Floor 2",  // 33
	"Pagoda - Floor 1",  // 34
};

// modify_panel reads this only at depth 0, where true overrides any requested origin with the
// fixed one. Row 0 therefore pins the town, while the dungeon below it still scrolls.
const bool no_scroll[MAX_LOCATIONS] = {
	true,  // 0
	false,  // 1
	false,  // 2
	true,  // 3
	true,  // 4
	false,  // 5
	false,  // 6
	false,  // 7
	false,  // 8
	false,  // 9
	false,  // 10
	true,  // 11
	false,  // 12
	false,  // 13
	false,  // 14
	false,  // 15
	false,  // 16
	false,  // 17
	false,  // 18
	false,  // 19
	false,  // 20
	false,  // 21
	false,  // 22
	true,  // 23
	true,  // 24
	false,  // 25
	true,  // 26
	false,  // 27
	true,  // 28
	true,  // 29
	true,  // 30
	true,  // 31
	true,  // 32
	true,  // 33
	true,  // 34
};

// Its info_num bounds the record numbers map_exists accepts, and its text_size bounds reads of
// w_text.
header w_head;
// While this is null map_exists rejects every record, so wilderness_gen leaves solid wall.
wilderness_type *w_info = nullptr;
char *w_name = nullptr;
// Records hold offsets into this buffer, and map_text takes offset 0 as no map. Rows follow
// without separators: at width 60, row 2, column 5 is character 125.
char *w_text = nullptr;
