// Travel between locations and the puzzles of Puzzle Land.
//
// Guarantees: a refused exit changes nothing but the message line; a
// location change only sets the player's location and `leaving`, so it
// takes effect when the main loop rebuilds the level; the puzzles keep
// their progress in the level's terrain and marker monsters alone, and
// only ever touch the fixed grids of their puzzle.
#include "player/travel.h"

#include "files/options.h"
#include "magic/player_damage.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "objects/object.h"
#include "objects/pack.h"
#include "objects/tval.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/train.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/location.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Indices into p_ptr->normal_quests.
constexpr int QUEST_PUZZLE_MASTER = 1;
constexpr int QUEST_HEKAR = 2;
constexpr int QUEST_TOKYO_TOWER = 4;
constexpr int QUEST_PAGODA = 6;
constexpr s16b QUEST_DONE = 2;

bool quest_done(int q)
{
	return p_ptr->normal_quests[q] == QUEST_DONE;
}

void go_to(int location)
{
	// Nothing else is touched, so the rest of the current turn still runs on the old level.
	p_ptr->location = static_cast<s16b>(location);
	p_ptr->leaving = TRUE;
}

// The way into Puzzle Land and into the tower share one gate: closed for
// good once its quest is done, and closed to the weak.
bool level_40_gate_open(int quest)
{
	// Tested before the level, so a finished quest reports locked doors even to a weak character.
	if (quest_done(quest)) {
		msg_print("The doors are locked.");
		return false;
	}
	if (p_ptr->lev < 40) {
		msg_print("You must be at least level 40 to proceed.");
		return false;
	}
	return true;
}

// The arena doors open for the duel the guild arranged, and only once.
void enter_arena()
{
	if (p_ptr->pending_duel == 0) {
		msg_print("The doors to the battle arena are locked.");
		return;
	}
	msg_print("You prepare yourself mentally.");
	// 1 selects the duel arena; any other nonzero value leads to the kumite arena.
	const int arena = p_ptr->pending_duel == 1 ? LOC_DUEL_ARENA : LOC_KUMITE_ARENA;
	// Cleared on entry, which locks the doors again until another duel is pending.
	p_ptr->pending_duel = 0;
	go_to(arena);
}

// ---------------------------------------------------------------------------
// The chain of teleport pads.

constexpr int CHAIN_PADS = 20;
// Each pair of a row and a starting column marks one strip of four grids: 4 rows by 5 columns give
// 20 strips, as many as there are pads.
constexpr std::array<int, 4> SPENT_ROWS = {3, 8, 13, 18};
constexpr std::array<int, 5> SPENT_COLS = {1, 6, 11, 16, 21};
constexpr int SPENT_ROW_LEN = 4;
constexpr int CHAIN_EXIT_Y = 1, CHAIN_EXIT_X = 4;

// The first column of the spent row above a pad at column x.
int spent_row_start(int x)
{
	// A pad at column 8 belongs to the strip starting at 6. Any column outside the first four
	// strips falls through to 21, so x must be a real pad column.
	for (int b : {1, 6, 11, 16})
		if (x >= b && x <= b + 3) return b;
	return 21;
}

// Looks only at the first grid of each strip, which suffices because take_pad and reset_chain
// change all four grids together.
bool all_rows_spent()
{
	for (int y : SPENT_ROWS)
		for (int x : SPENT_COLS)
			if (cave_feat[y][x] != FEAT_SPENT_PAD) return false;
	return true;
}

void take_pad(int y, int x, int k)
{
	// Pad number k names a room in a grid five wide: k = 7 leads to row 6, column 11.
	teleport_player_to(1 + 5 * (k / 5), 1 + 5 * (k % 5));
	const int b = spent_row_start(x);
	// The strip lies one row above the pad that was used, not in the room the player arrives in.
	for (int i = 0; i < SPENT_ROW_LEN; i++) cave_set_feat(y - 1, b + i, FEAT_SPENT_PAD);
	if (all_rows_spent()) cave_set_feat(CHAIN_EXIT_Y, CHAIN_EXIT_X, FEAT_DOWN_STAIR);
}

// A pad used twice starts the round trip again.
void reset_chain()
{
	teleport_player_to(1, 1);
	for (int y : SPENT_ROWS)
		for (int x : SPENT_COLS)
			for (int i = 0; i < SPENT_ROW_LEN; i++) cave_set_feat(y, x + i, FEAT_FLOOR);
	// Also takes back the stairs, in case the chain had been completed.
	cave_set_feat(CHAIN_EXIT_Y, CHAIN_EXIT_X, FEAT_FLOOR);
}

// ---------------------------------------------------------------------------
// The colour code.

constexpr int CODE_LEN = 4;
constexpr int GUESS_Y = 29, GUESS_X = 107;  // first slot
constexpr int ANSWER_Y = 29, ANSWER_X = 83;

bool slot_filled(int p)
{
	// Relies on the feature numbers: colours lie above FEAT_PUZZLE_TRIGGER, while the floor of an
	// emptied slot must not.
	return cave_feat[GUESS_Y][GUESS_X + p] > FEAT_PUZZLE_TRIGGER;
}

// Black counts right colours in the right slot, white counts right colours in the wrong slot.
struct Pegs {
	int black = 0;
	int white = 0;
};

// Compares the guess with the code kept in the terrain of row 1, columns 1 to 4. Exact matches are
// taken first, so that no slot counts twice: code 1 1 2 3 against guess 1 2 1 4 gives one black
// and two white.
Pegs score_guess()
{
	std::array<bool, CODE_LEN> guess_used{}, code_used{};
	Pegs pegs;
	for (int p = 0; p < CODE_LEN; p++) {
		if (cave_feat[GUESS_Y][GUESS_X + p] == cave_feat[1][1 + p]) {
			pegs.black++;
			guess_used[static_cast<std::size_t>(p)] = code_used[static_cast<std::size_t>(p)] = true;
		}
	}
	if (pegs.black == CODE_LEN) return pegs;
	for (int p = 0; p < CODE_LEN; p++) {
		if (guess_used[static_cast<std::size_t>(p)]) continue;
		for (int q = 0; q < CODE_LEN; q++) {
			if (code_used[static_cast<std::size_t>(q)]) continue;
			if (cave_feat[GUESS_Y][GUESS_X + p] != cave_feat[1][1 + q]) continue;
			pegs.white++;
			guess_used[static_cast<std::size_t>(p)] = code_used[static_cast<std::size_t>(q)] = true;
			// One guess slot may claim only one code slot.
			break;
		}
	}
	return pegs;
}

void show_pegs(const Pegs &pegs)
{
	if (pegs.black == 0 && pegs.white == 0) {
		place_monster_aux(ANSWER_Y, ANSWER_X, MON_TRIGGER_C, FALSE, FALSE);
		return;
	}
	// Markers go downwards from the answer grid, black before white: one black and two white fill
	// rows 29 to 31.
	int y = ANSWER_Y;
	for (int i = 0; i < pegs.black; i++) place_monster_aux(y++, ANSWER_X, MON_TRIGGER_A, FALSE, FALSE);
	for (int i = 0; i < pegs.white; i++) place_monster_aux(y++, ANSWER_X, MON_TRIGGER_B, FALSE, FALSE);
}

// ---------------------------------------------------------------------------
// The counterfeit coin.

constexpr int FAKE_WEIGHT = 2;
// Each pan covers two rows by three columns, so at most six coins count on a side.
constexpr int PAN_TOP = 28, PAN_BOTTOM = 29;
constexpr int LEFT_PAN_X = 90, RIGHT_PAN_X = 96, PAN_WID = 3;
constexpr int ANSWER_GRID_Y = 32, ANSWER_GRID_X = 114;

// The coin on top of a grid's pile, or null: a coin under something else
// is not on the pan.
const object_type *top_coin(int y, int x)
{
	const s16b o_idx = cave_o_idx[y][x];
	// An index of 0 or less means that there is no object pile to look at.
	if (o_idx <= 0) return nullptr;
	const object_type *o_ptr = &o_list[o_idx];
	if (o_ptr->tval != TV_QUEST_ITEM || o_ptr->sval != SV_QUEST_ITEM_4) return nullptr;
	return o_ptr;
}

int pan_weight(int left)
{
	int sum = 0;
	// Adds the pval of each visible coin, which serves as its weight; empty grids add nothing.
	for (int y = PAN_TOP; y <= PAN_BOTTOM; y++)
		for (int x = left; x < left + PAN_WID; x++)
			if (const object_type *coin = top_coin(y, x)) sum += coin->pval;
	return sum;
}

}  // namespace

// Chooses the exit by the location the player is leaving; the two coordinates are not used.
void hit_special(int location, int, int)
{
	switch (location) {
	case LOC_DULK_HOUSE:
		msg_print("You sneak out.");
		go_to(LOC_HEKAR_TOMB);
		break;
	case LOC_HEKAR_TOMB:
		if (quest_done(QUEST_HEKAR)) {
			msg_print("The pathway is closed.");
			break;
		}
		msg_print("You travel down a winding path and sneak into Dulk's Mansion.");
		go_to(LOC_DULK_HOUSE);
		break;
	case LOC_FUN_PATH:
	case LOC_FUN_ROOM:
		go_to(LOC_PUZZLE_LAND);
		break;
	case LOC_DUEL_ARENA:
	case LOC_KUMITE_ARENA:
		go_to(LOC_FUN_CITY);
		break;
	case LOC_FUN_CITY:
		enter_arena();
		break;
	case LOC_PUZZLE_LAND:
		if (level_40_gate_open(QUEST_PUZZLE_MASTER)) go_to(LOC_FUN_PATH);
		break;
	case LOC_TOWER_ROOF:
		msg_print("You jump off the roof.");
		go_to(LOC_TOKYO_TOWER);
		break;
	case LOC_TOWER_FLOOR_1:
		go_to(LOC_TOKYO_TOWER);
		break;
	case LOC_TOKYO_TOWER:
		if (level_40_gate_open(QUEST_TOKYO_TOWER)) go_to(LOC_TOWER_FLOOR_1);
		break;
	case LOC_TOLLBERG:
		go_to(LOC_BAKERY);
		break;
	case LOC_BAKERY:
		go_to(LOC_TOLLBERG);
		break;
	case LOC_FOREST:
		if (p_ptr->lev < 20) {
			msg_print("You must be at least level 20 to enter.");
			break;
		}
		// Stricter than quest_done: any nonzero state of this quest locks the doors, not just a
		// finished one.
		if (p_ptr->normal_quests[QUEST_PAGODA] != 0) {
			msg_print("The doors are locked.");
			break;
		}
		go_to(LOC_PAGODA_FLOOR_1);
		break;
	case LOC_PAGODA_ROOF:
		msg_print("You jump off the roof.");
		go_to(LOC_FOREST);
		break;
	default:
		// Any other location leads back to itself, which still sets `leaving` and so rebuilds the
		// level.
		go_to(location);
		break;
	}
}

void show_stations()
{
	// The longest name length shown; it is shorter when show_weights also reserves 14 columns.
	const std::size_t cut = show_weights ? 67 : 76;
	std::size_t longest = 0;
	for (cptr stop : train_stops) longest = std::max(longest, std::min(std::strlen(stop), cut));

	// The longest stop has 23 letters, so the width is 28, raised to 29, and the list starts at
	// column 50. With show_weights it is 42 wide and starts at column 37.
	int width = static_cast<int>(longest) + 5 + (show_weights ? 14 : 0);
	width = std::max(width, 29);
	const int col = width > 76 ? 0 : 79 - width;
	const int clear_col = std::max(col - 2, 0);

	char name[80];
	for (int i = 0; i < TRAIN_STOPS; i++) {
		const int row = i + 1;
		prt("", row, clear_col);
		char label[3] = {index_to_label(i), ')', '\0'};
		put_str(label, row, col);
		std::snprintf(name, sizeof name, "%.*s", static_cast<int>(cut), train_stops[i]);
		c_put_str(TERM_WHITE, name, row, col + 3);
	}
	// Blanks one row below the list to set it off from the map.
	prt("", TRAIN_STOPS + 1, clear_col);
}

void do_train_station()
{
	screen_save();
	show_stations();
	prt("(Train Station) Command: ", 0, 0);
	const char key = inkey();
	// The map is restored before the key is acted on; a key outside the menu just closes the list.
	screen_load();

	if (key >= 'a' && key < 'a' + TRAIN_STOPS) go_to(train_jump[key - 'a']);
}

void hit_tele(int y, int x)
{
	disturb(FALSE, FALSE);
	const int feat = cave_feat[y][x];
	// The offset from the first pad feature is the pad number that take_pad turns into a room.
	if (feat >= FEAT_TELE_PAD_FIRST && feat < FEAT_TELE_PAD_FIRST + CHAIN_PADS) {
		take_pad(y, x, feat - FEAT_TELE_PAD_FIRST);
	} else if (feat == FEAT_SPENT_PAD) {
		// Only in the chain does a spent pad restart the puzzle; elsewhere it sends the player to
		// a fixed grid.
		if (p_ptr->location == LOC_FUN_CHAIN)
			reset_chain();
		else
			teleport_player_to(31, 81);
	}
}

void hit_trigger(int y, int x)
{
	int filled = -1;
	for (int p = 0; p < CODE_LEN; p++) {
		if (slot_filled(p)) continue;
		// The colour is copied from the terrain just above the trigger into the first empty slot.
		cave_set_feat(GUESS_Y, GUESS_X + p, cave_feat[y - 1][x]);
		filled = p;
		break;
	}
	// Scoring waits for the last slot. If all slots were already full, filled stays -1 and the
	// guess is scored as it stands.
	if (filled >= 0 && filled != CODE_LEN - 1) return;

	const Pegs pegs = score_guess();
	if (pegs.black == CODE_LEN) {
		cave_set_feat(ANSWER_Y, ANSWER_X, FEAT_DOWN_STAIR);
		return;
	}
	// A wrong guess empties the slots, so the next trigger starts again at the first one.
	for (int p = 0; p < CODE_LEN; p++) cave_set_feat(GUESS_Y, GUESS_X + p, FEAT_FLOOR);
	show_pegs(pegs);
}

void hit_trigger2(int, int x)
{
	// The column tells the two triggers apart: beyond 96 the answer is checked, otherwise the pans
	// are weighed.
	if (x > 96) {
		const object_type *answer = top_coin(ANSWER_GRID_Y, ANSWER_GRID_X);
		// With no coin on top of the answer grid the answer counts as wrong.
		if (answer && answer->pval == FAKE_WEIGHT)
			cave_set_feat(29, 84, FEAT_DOWN_STAIR);
		else
			place_monster_aux(30, 112, MON_TRIGGER_C, FALSE, FALSE);
		return;
	}

	const int left = pan_weight(LEFT_PAN_X);
	const int right = pan_weight(RIGHT_PAN_X);
	// The marker appears below the middle of the heavier pan, column 91 or 97, or between them at
	// 94 when they balance. Two empty pans balance too.
	if (left > right)
		place_monster_aux(31, 91, MON_TRIGGER_A, FALSE, FALSE);
	else if (right > left)
		place_monster_aux(31, 97, MON_TRIGGER_A, FALSE, FALSE);
	else
		place_monster_aux(31, 94, MON_TRIGGER_C, FALSE, FALSE);
}
