// Black-market requests.
//
// Guarantees: the menus never list more entries than their labels reach;
// only requestable classes and kinds of worth that are not artifact-only
// are offered; the player pays only for an object that reaches the pack.
#include "objects/store_request.h"

#include "objects/alloc.h"
#include "objects/desc.h"
#include "objects/ego.h"
#include "objects/generate.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/store.h"
#include "objects/store_haggle.h"
#include "objects/store_visit.h"
#include "objects/tval.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/player.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <cstdio>
#include <vector>

namespace {

// The labels run a-t, A-T and '0' to '@', which is 20 + 20 + 17 = 57; request_label and
// request_label_index must change together with this number.
constexpr int MENU_MAX = 57;  // entries the labels can reach
constexpr int MENU_ROWS = 20;
constexpr int QUANTITY_MAX = 20;
constexpr std::size_t NAME_LEN = 160;

// Fills columns of 20 rows, 30 characters apart: entry 25 is labelled 'F' and lands on row 7,
// column 30. Callers add entries in rising order, so text drawn later lies to the right of what is
// already on the row.
void show_entry(int i, cptr text)
{
	char buf[NAME_LEN];
	std::snprintf(buf, sizeof buf, "[%c] %s", request_label(i), text);
	prt(buf, i % MENU_ROWS + 2, 30 * (i / MENU_ROWS));
}

// Reads a menu choice; -1 for a cancel or a label outside 0..count-1.
int read_choice(cptr prompt, int count)
{
	char ch = 0;
	if (!get_com(prompt, &ch)) return -1;
	if (ch < '0') return -1;
	const int i = request_label_index(ch);
	// A valid label can still lie past the end of a short menu: with five entries 'h' gives 7 and
	// counts as a cancel.
	return (i < 0 || i >= count) ? -1 : i;
}

// The class row chosen from the menu of requestable classes, or -1.
int choose_class()
{
	int rows = 0;
	for (; rows < TVAL_DESC_MAX && tvals[rows].tval; rows++) {
		// Entries keep their table row as index, so a class that cannot be requested leaves a gap
		// on the screen and the label still equals the row.
		if (tvals[rows].requestable) show_entry(rows, tvals[rows].desc);
	}
	const int row = read_choice("Request what type of object? ", rows);
	// The gaps are within the range read_choice accepts, so the flag has to be tested again here.
	if (row < 0 || !tvals[row].requestable) return -1;
	return row;
}

// The kind chosen from the class's menu, or 0.
int choose_kind(int row)
{
	std::vector<int> kinds;
	// Kind 0 is skipped because 0 is the answer for no choice.
	for (int k = 1; k < z_info->k_max && static_cast<int>(kinds.size()) < MENU_MAX; k++) {
		const object_kind &kind = k_info[k];
		if (kind.tval != tvals[row].tval) continue;
		if (kind.flags3 & TR3_INSTA_ART) continue;
		if (!kind.cost) continue;
		char name[NAME_LEN];
		strip_name(name, sizeof name, k);
		// Drawn before the push, so the current size is the index this kind is about to get.
		show_entry(static_cast<int>(kinds.size()), name);
		kinds.push_back(k);
	}
	char prompt[80];
	std::snprintf(prompt, sizeof prompt, "What Kind of %s? ", tvals[row].desc);
	const int i = read_choice(prompt, static_cast<int>(kinds.size()));
	return i < 0 ? 0 : kinds[static_cast<std::size_t>(i)];
}

// One ego type holds several slots of tval and sval range; a slot with tval 0 is unused, and both
// ends of the range count as fitting.
bool ego_fits(const ego_item_type &e, int j, const object_type *o_ptr)
{
	return e.tval[j] && e.tval[j] == o_ptr->tval && o_ptr->sval >= e.min_sval[j] && o_ptr->sval <= e.max_sval[j];
}

// Expects the caller to have checked pack room and gold already, since nothing here can refuse.
void pay_and_carry(object_type *o_ptr, s32b price)
{
	say_comment_1();
	decrease_insults();
	p_ptr->au -= price;
	store_prt_gold();
	object_aware(o_ptr);
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	o_ptr->ident &= static_cast<byte>(~IDENT_FIXED);
	char o_name[NAME_LEN];
	object_desc(o_name, sizeof o_name, o_ptr, TRUE, ODESC_FULL);
	msg_format("You requested %s for %ld gold.", o_name, static_cast<long>(price));
	o_ptr->note = 0;
	const int slot = inven_carry(o_ptr);
	// Described again from the pack slot, because the object may have joined a stack there and
	// show a larger count.
	object_desc(o_name, sizeof o_name, &inventory[slot], TRUE, ODESC_FULL);
	msg_format("You have %s (%c).", o_name, index_to_label(slot));
}

} // namespace

char request_label(int i)
{
	if (i < MENU_ROWS) return static_cast<char>('a' + i);
	if (i < 2 * MENU_ROWS) return static_cast<char>('A' + i - MENU_ROWS);
	return static_cast<char>('0' + i - 2 * MENU_ROWS);
}

// The inverse of request_label: '@' is 16 past '0', giving 16 + 40 = 56, the last index.
int request_label_index(int key)
{
	if (key >= 'a' && key <= 't') return key - 'a';
	if (key >= 'A' && key <= 'T') return key - 'A' + MENU_ROWS;
	if (key >= '0' && key <= '@') return key - '0' + 2 * MENU_ROWS;
	return -1;
}

bool is_egoable(const object_type *o_ptr)
{
	if (o_ptr->name1 || o_ptr->name2) return false;
	for (int i = 0; i < alloc_ego_size; i++) {
		const int e = alloc_ego_table[i].index;
		if (e <= 0 || e >= z_info->e_max) continue;
		for (int j = 0; j < EGO_TVALS_MAX; j++) {
			if (ego_fits(e_info[e], j, o_ptr)) return true;
		}
	}
	return false;
}

// An ego type is listed once for each slot that fits, and every such entry leads to the same
// index. Cancelling returns before the object is touched, so the caller keeps a plain one.
int store_ego_item(object_type *o_ptr, bool only_good)
{
	Term_clear();
	std::vector<int> egos;
	for (int i = 0; i < alloc_ego_size && static_cast<int>(egos.size()) < MENU_MAX; i++) {
		const int e = alloc_ego_table[i].index;
		if (e <= 0 || e >= z_info->e_max) continue;
		const ego_item_type &ego = e_info[e];
		if (only_good && (ego.flags3 & TR3_LIGHT_CURSE)) continue;
		for (int j = 0; j < EGO_TVALS_MAX && static_cast<int>(egos.size()) < MENU_MAX; j++) {
			if (!ego_fits(ego, j, o_ptr)) continue;
			show_entry(static_cast<int>(egos.size()), e_name + ego.name);
			egos.push_back(e);
		}
	}
	const int i = read_choice("What Kind of Ego?", static_cast<int>(egos.size()));
	if (i < 0) return 0;
	const int e = egos[static_cast<std::size_t>(i)];
	o_ptr->name2 = static_cast<byte>(e);
	// The level is drawn from 25 to 49, the same range the black market uses for its own stock.
	apply_magic(o_ptr, 25 + Rand_div(25), FALSE, TRUE, FALSE);
	return (e_info[e].flags3 & TR3_LIGHT_CURSE) ? -2 : 2;
}

void store_request_item()
{
	screen_save();
	Term_clear();
	const int row = choose_class();
	if (row < 0) {
		screen_load();
		return;
	}
	Term_clear();
	const int k_idx = choose_kind(row);
	screen_load();
	if (!k_idx) return;

	const int amt = get_quantity(nullptr, QUANTITY_MAX);
	if (amt < 1) return;

	object_type req{};
	object_prep(&req, k_idx);
	req.number = static_cast<byte>(amt);
	// The fit is tested first, so the question appears only when there is something to pick.
	if (is_egoable(&req) && get_check("Would you like to attach an ego? ")) {
		screen_save();
		store_ego_item(&req, TRUE);
		screen_load();
	}
	if (req.tval == TV_RING || req.tval == TV_AMULET) apply_magic(&req, 25 + Rand_div(25), FALSE, TRUE, FALSE);
	req.ident |= IDENT_KNOWN;

	char o_name[NAME_LEN];
	object_desc_store(o_name, sizeof o_name, &req, TRUE, ODESC_FULL);
	msg_format("Requesting %s.", o_name);
	message_flush();

	s32b price = 0;
	const bool cancel = purchase_haggle(&req, &price, TRUE);
	// A store_open at or past the current turn means the store closed during the haggle, so the
	// deal is dropped without further words.
	if (st_ptr->store_open >= turn) return;
	if (!inven_carry_okay(&req)) {
		msg_print("You cannot carry that many items.");
		return;
	}
	if (cancel) return;
	// Gold is compared only now because the price is not known until the haggle ends.
	if (p_ptr->au < price) {
		msg_print("You do not have enough gold.");
		return;
	}
	pay_and_carry(&req, price);
}

