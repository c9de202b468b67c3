// The store visit: screen, command loop, buying, selling and the home.
//
// Guarantees: the player pays only for what reaches the pack, and a store
// takes only what fits its stock; a cursed worn object is never sold; a
// repeated command's stored stock choice is used only while it still names
// a stock slot; the visit ends when the store closes or the pack overflows
// with nowhere to put the excess.
#include "objects/store_visit.h"

#include "files/options.h"
#include "monsters/race.h"
#include "objects/desc.h"
#include "objects/identify.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/pack.h"
#include "objects/store.h"
#include "objects/store_haggle.h"
#include "objects/store_request.h"
#include "objects/value.h"
#include "objects/visual.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/term.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/cave.h"
#include "world/command.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Stock index of the first line on screen, either 0 or PAGE.
int store_top = 0;
// Ends the loops in do_cmd_store and visit_guild. It is tested between commands, so the current
// one still finishes with its notices and redraws.
bool leave_store = false;
// Race index of the challenger, set by display_special_store and read when the player accepts the
// duel.
int opponent = 0;

namespace {

constexpr int PAGE = 12;
constexpr std::size_t NAME_LEN = 160;

// Keeps the low five bits, as a terminal does for control keys: 'R' is 0x52 and becomes 0x12.
constexpr byte ctrl(char c)
{
	return static_cast<byte>(c & 0x1F);
}

bool in_home()
{
	return store_num == STORE_HOME;
}

// The store's name is its entrance's.
cptr store_title()
{
	// Ordinary entrances are numbered in store order from FEAT_SHOP_FIRST; the three stores below
	// have entrances elsewhere. store_at makes the reverse step, so the two must agree.
	int feat = FEAT_SHOP_FIRST + store_num;
	if (store_num == STORE_VENDING_MACHINE) feat = FEAT_SHOP_VENDING;
	if (store_num == STORE_RAMEN_STAND) feat = FEAT_SHOP_RAMEN;
	if (store_num == STORE_10) feat = FEAT_SHOP_EXTRA;
	if (!f_info || !f_name || feat >= z_info->f_max) return "";
	return f_name + f_info[feat].name;
}

byte class_attr(const object_type *o_ptr)
{
	// The remainder keeps any tval inside the colour table.
	return tval_to_attr[o_ptr->tval % TVAL_ATTR_MAX];
}

// Names a stock object: plainly in the home, as a store shows it elsewhere.
void stock_name(char *buf, const object_type *o_ptr)
{
	if (in_home())
		object_desc(buf, NAME_LEN, o_ptr, TRUE, ODESC_FULL);
	else
		object_desc_store(buf, NAME_LEN, o_ptr, TRUE, ODESC_FULL);
}

// The letter a message shows for an object: its slot's, or '-' for one
// lying on the floor.
char item_label(int item)
{
	return item >= 0 ? index_to_label(item) : '-';
}

// Redraws after a slot changed: the line if it survived, else the list.
void redraw_after(int item, int had)
{
	// An unchanged slot count means the stack only shrank, so one line is enough. Otherwise the
	// later slots have moved up and every letter after this one is different.
	if (st_ptr->stock_num == had) {
		display_entry(item);
		return;
	}
	// With 12 slots or fewer the second page is gone, and staying on it would show an empty list.
	if (st_ptr->stock_num <= PAGE) store_top = 0;
	display_inventory();
}

bool empty_store()
{
	if (st_ptr->stock_num > 0) return false;
	msg_print(in_home() ? "Your home is empty." : "I am currently out of stock.");
	return true;
}

void restock_after_sellout()
{
	if (Rand_div(25) < 1) {
		msg_print("The shopkeeper retires.");
		store_shuffle(store_num);
	} else {
		msg_print("The shopkeeper brings out some new stock.");
	}
	const int which = store_num;
	// Ten turnovers in a row, since one may stock little. Each adds to what the last one left,
	// within the floor and ceiling of store_maint.
	for (int i = 0; i < 10; i++) store_maint(which);
	// store_maint works on the global selection, so the visit's store is selected again before
	// anything is drawn.
	store_select(which);
	store_top = 0;
	display_inventory();
}

// store_purchase has already checked that the pack has room, so the object goes straight in and
// the home's slot is reduced afterwards.
void take_from_home(int item, object_type *copy)
{
	const int had = st_ptr->stock_num;
	const int slot = inven_carry(copy);
	char o_name[NAME_LEN];
	object_desc(o_name, sizeof o_name, &inventory[slot], TRUE, ODESC_FULL);
	msg_format("You have %s (%c).", o_name, index_to_label(slot));
	store_item_increase(item, -copy->number);
	store_item_optimize(item);
	redraw_after(item, had);
}

// Haggles over a copy and leaves the count in stock untouched until the sale is done. Every return
// before the payment therefore leaves both gold and stock as they were.
void buy_from_store(int item, object_type *copy)
{
	char o_name[NAME_LEN];
	object_desc_store(o_name, sizeof o_name, copy, TRUE, ODESC_FULL);
	msg_format("Buying %s (%c).", o_name, store_to_label(item));
	message_flush();

	s32b price = 0;
	const bool cancel = purchase_haggle(copy, &price, FALSE);
	// A price found final stays final for the rest of the stack.
	if (copy->ident & IDENT_FIXED) st_ptr->stock[item].ident |= IDENT_FIXED;
	// A store_open at or past the current turn means the owner closed the store during the haggle,
	// which ends the deal as a refusal does.
	if (cancel || st_ptr->store_open >= turn) return;
	if (p_ptr->au < price) {
		msg_print("You do not have enough gold.");
		return;
	}

	say_comment_1();
	decrease_insults();
	p_ptr->au -= price;
	store_prt_gold();
	object_aware(copy);
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	// The fixed-price mark belongs to the store's stock and must not follow the object into the
	// pack.
	copy->ident &= static_cast<byte>(~IDENT_FIXED);
	object_desc(o_name, sizeof o_name, copy, TRUE, ODESC_FULL);
	msg_format("You bought %s (%c) for %ld gold.", o_name, store_to_label(item), static_cast<long>(price));
	copy->note = 0;

	const int slot = inven_carry(copy);
	// Names the whole pack slot, so the count can be larger than the number just bought.
	object_desc(o_name, sizeof o_name, &inventory[slot], TRUE, ODESC_FULL);
	msg_format("You have %s (%c).", o_name, index_to_label(slot));

	// Taken just before the stock shrinks, so that redraw_after can tell whether the slot
	// survived.
	const int had = st_ptr->stock_num;
	store_item_increase(item, -copy->number);
	store_item_optimize(item);
	// Restocking resets the page and draws the list itself, so the slot index must not be used
	// after it.
	if (st_ptr->stock_num == 0) {
		restock_after_sellout();
		return;
	}
	redraw_after(item, had);
}

void store_purchase()
{
	if (empty_store()) return;
	int item = 0;
	cptr pmt = in_home() ? "Which item do you want to take? " : "Which item are you interested in? ";
	if (!get_stock(&item, pmt)) return;

	object_type *o_ptr = &st_ptr->stock[item];
	const int amt = get_quantity(nullptr, o_ptr->number);
	if (amt <= 0) return;

	// Room and price are judged for the chosen amount, not for the whole stack in stock.
	object_type copy = *o_ptr;
	copy.number = static_cast<byte>(amt);
	if (!inven_carry_okay(&copy)) {
		msg_print("You cannot carry that many items.");
		return;
	}
	if (in_home())
		take_from_home(item, &copy);
	else
		buy_from_store(item, &copy);
}

void store_examine()
{
	if (empty_store()) return;
	int item = 0;
	cptr pmt = rogue_like_commands ? "Which item do you want to examine? " : "Which item do you want to look at? ";
	if (!get_stock(&item, pmt)) return;
	const object_type *o_ptr = &st_ptr->stock[item];
	char o_name[NAME_LEN];
	stock_name(o_name, o_ptr);
	msg_format("Examining %s...", o_name);
	if (!identify_fully_aux(o_ptr)) msg_print("You see nothing special.");
}

void store_request()
{
	// Tests the square the player stands on. The 'r' key reaches this in every store, so the
	// refusal has to be made here.
	if (cave_feat[p_ptr->py][p_ptr->px] != FEAT_SHOP_FIRST + STORE_BLACK_MARKET) {
		msg_print("You are not in the Black Market.");
		return;
	}
	if (p_ptr->delivery_type.k_idx) {
		msg_print("You already have a delivery pending.");
		return;
	}
	store_request_item();
	// The request menus clear the whole screen, so the store is drawn again in full, whether or
	// not anything was bought.
	display_store();
}

// The comment after a sale, by how it turned out for the shopkeeper.
void sale_comment(s32b value, s32b guess, s32b price)
{
	static const cptr comment_7a[] = {"Arrgghh!", "You bastard!", "You hear someone sobbing...",
	                                  "The shopkeeper howls in agony!"};
	static const cptr comment_7b[] = {"Damn!", "You fiend!", "The shopkeeper curses at you.",
	                                  "The shopkeeper glares at you."};
	static const cptr comment_7c[] = {"Cool!", "You've made my day!", "The shopkeeper giggles.",
	                                  "The shopkeeper laughs loudly."};
	static const cptr comment_7d[] = {"Yipee!", "I think I'll retire!", "The shopkeeper jumps for joy.",
	                                  "The shopkeeper smiles gleefully."};
	// Widened so that 4 * g cannot overflow.
	const long long v = value, g = guess, p = price;
	// Compares the true value with the guess and the price paid. With a guess of 100, a value of
	// 50 bought for 60 draws the second set, 300 bought for 80 the third and 400 bought for 80 the
	// fourth. An object worth just what was guessed gets no comment.
	if (v <= 0 && p > v) {
		message(MSG_STORE1, 0, comment_7a[Rand_div(4)]);
	} else if (v < g && p > v) {
		message(MSG_STORE2, 0, comment_7b[Rand_div(4)]);
	} else if (v > g && v < 4 * g && p < v) {
		message(MSG_STORE3, 0, comment_7c[Rand_div(4)]);
	} else if (v > g && p < v) {
		message(MSG_STORE4, 0, comment_7d[Rand_div(4)]);
	}
}

void drop_in_home(int item, object_type *copy)
{
	char o_name[NAME_LEN];
	// The name is made before the pack changes, while the item still has its slot and letter.
	object_desc(o_name, sizeof o_name, copy, TRUE, ODESC_FULL);
	msg_format("You drop %s (%c).", o_name, item_label(item));
	// The copy is independent of the pack, so the original can go first. store_sell has checked
	// that the home can take it.
	item_decrease(item, copy->number);
	home_carry(copy);
	display_inventory();
}

// Payment, identification and the move into stock all wait until the haggle has succeeded. The
// haggle works on the copy; the player's own object is identified afterwards and then copied
// afresh, so the final message and the stock show what it really was.
void sell_to_store(int item, object_type *o_ptr, object_type *copy)
{
	char o_name[NAME_LEN];
	object_desc(o_name, sizeof o_name, copy, TRUE, ODESC_FULL);
	msg_format("Selling %s (%c).", o_name, item_label(item));
	message_flush();

	s32b price = 0;
	const bool cancel = sell_haggle(copy, &price);
	if (cancel || st_ptr->store_open >= turn) return;

	say_comment_1();
	decrease_insults();
	// Added in 64 bits and capped, so a rich player's purse stops at the s32b maximum instead of
	// wrapping.
	p_ptr->au = static_cast<s32b>(std::min<long long>(static_cast<long long>(p_ptr->au) + price, INT32_MAX));
	store_prt_gold();

	// The guess must be taken before object_aware and object_known, as it stands for what the
	// object seemed to be worth.
	const s32b guess = object_value(copy) * copy->number;
	copy->note = 0;
	if (o_ptr->discount >= INSCRIP_NULL) o_ptr->discount = 0;
	object_aware(o_ptr);
	// Identifies the whole stack the item came from, so what stays with the player becomes known
	// too.
	object_known(o_ptr);
	p_ptr->notice |= PN_COMBINE | PN_REORDER;
	p_ptr->window |= PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1;

	// The assignment that follows overwrites the copy's count with that of the full stack, so the
	// amount sold is kept here.
	const int amt = copy->number;
	*copy = *o_ptr;
	copy->number = static_cast<byte>(amt);
	copy->note = 0;
	// Valued again now that the object is known; sale_comment sets this against the guess.
	const s32b value = static_cast<s32b>(
	    std::min<long long>(static_cast<long long>(object_value(copy)) * amt, INT32_MAX));

	object_desc(o_name, sizeof o_name, copy, TRUE, ODESC_FULL);
	msg_format("You sold %s (%c) for %ld gold.", o_name, item_label(item), static_cast<long>(price));
	sale_comment(value, guess, price);

	item_decrease(item, amt);
	// store_carry refuses an object that proved worthless, so such an item leaves the player
	// without appearing in stock. The price paid stands.
	store_carry(copy);
	display_inventory();
}

// The commands of the main game that work in a store as they do outside.
bool passes_through(int cmd)
{
	static const char keys[] = "!\"%&()/:?@CIVbeikwt{}|~";
	if (cmd == ctrl('E') || cmd == ctrl('F') || cmd == ctrl('O') || cmd == ctrl('P')) return true;
	// Zero has to be excluded, because strchr would find the string's closing null and report a
	// match.
	return cmd > 0 && cmd < 256 && std::strchr(keys, cmd) != nullptr;
}

// A key without an entry, or an entry without a handler, is ignored silently.
void run_main_command(int cmd)
{
	const command_entry *e = find_command(cmd);
	if (!e) return;
	if (e->handler) e->handler();
}

// prt clears from its column to the end of the row, so the entries on one row are drawn from left
// to right. Printing column 0 last would wipe the others.
void show_store_menu()
{
	prt("", 1, 0);
	clear_from(21);
	prt(" ESC) Exit from Building.", 22, 0);
	if (st_ptr->stock_num > PAGE) prt(" SPACE) Next page of stock", 23, 0);
	prt(" g) Get/Purchase an item.", 22, 31);
	prt(" d) Drop/Sell an item.", 23, 31);
	if (store_num == STORE_BLACK_MARKET) prt(" r) Request an item.", 23, 56);
	prt(rogue_like_commands ? " x) eXamine an item." : " l) Look at an item.", 22, 56);
	prt("You may: ", 21, 0);
}

// The overflow slot after a command: into the home if it fits, else the
// visit ends.  FALSE when the player had to leave.
bool settle_overflow()
{
	// This slot lies just past the usable pack and holds an object only when the pack has
	// overflowed.
	const int slot = pack_limit();
	if (!inventory[slot].k_idx) return true;
	if (!in_home()) {
		msg_print("Your pack is so full that you flee the store...");
		return false;
	}
	// Checked before anything is removed, so an object the home cannot take stays with the player,
	// who has to leave.
	if (!store_check_num(&inventory[slot])) {
		msg_print("Your pack is so full that you flee your home...");
		return false;
	}
	// Copied first, because emptying the slot wipes the original.
	object_type copy = inventory[slot];
	char o_name[NAME_LEN];
	object_desc(o_name, sizeof o_name, &copy, TRUE, ODESC_FULL);
	msg_print("Your pack overflows!");
	msg_format("You drop %s (%c).", o_name, index_to_label(slot));
	// A byte count cannot exceed 255, so this takes the whole stack.
	inven_item_increase(slot, -255);
	inven_item_describe(slot);
	inven_item_optimize(slot);
	notice_stuff();
	handle_stuff();
	if (home_carry(&copy) >= 0) display_inventory();
	return true;
}

// Raises character_icky, which end_visit lowers again; each entry needs exactly one end_visit.
// Pending counts and arguments are cleared so that the command which led here does not carry over
// into the store.
void enter_visit()
{
	forget_view();
	character_icky++;
	p_ptr->command_arg = 0;
	p_ptr->command_rep = 0;
	p_ptr->command_new = 0;
	store_top = 0;
	leave_store = false;
	display_store();
}

// Shared by the stores and the guild. The visit costs a full turn of energy, and since the map was
// covered and the view forgotten on entry, both are marked to be rebuilt.
void end_visit()
{
	p_ptr->energy_use = 100;
	p_ptr->command_new = 0;
	p_ptr->command_see = 0;
	message_flush();
	character_icky--;
	Term_clear();
	p_ptr->update |= PU_VIEW | PU_MONSTERS;
	p_ptr->redraw |= PR_BASIC | PR_EXTRA | PR_MAP;
	p_ptr->window |= PW_OVERHEAD;
}

// Ordinary shops are numbered from their first entrance, and three others have entrances of their
// own. Any other square, the duel guild included, gives -1.
int store_at(int feat)
{
	if (feat >= FEAT_SHOP_FIRST && feat <= FEAT_SHOP_LAST) return feat - FEAT_SHOP_FIRST;
	if (feat == FEAT_SHOP_VENDING) return STORE_VENDING_MACHINE;
	if (feat == FEAT_SHOP_RAMEN) return STORE_RAMEN_STAND;
	if (feat == FEAT_SHOP_EXTRA) return STORE_10;
	return -1;
}

// ---- The duel guild --------------------------------------------------------

constexpr int LAST_DUEL_RACE = 605;

// A level 23 character pays 2300 for either kind of fight.
s32b duel_fee()
{
	return static_cast<s32b>(p_ptr->lev) * 100;
}

// Refuses while a fight is pending. It does not look at the player's gold, so each caller compares
// that with duel_fee itself.
bool guild_can_pay()
{
	if (p_ptr->pending_duel) {
		msg_print("You already have a fight pending.");
		return false;
	}
	return true;
}

// Uses the opponent chosen when the guild screen was last drawn. All refusals come before the
// first change, so a declined duel costs nothing.
void guild_accept_duel()
{
	if (!guild_can_pay()) return;
	// Indices past the last duelling race mean that no challenger was found; the fallback in
	// display_special_store can produce one.
	if (opponent > LAST_DUEL_RACE) {
		msg_print("Nobody wishes to challenge you.");
		return;
	}
	if (p_ptr->au < duel_fee()) {
		msg_print("You do not have enough gold.");
		return;
	}
	if (opponent == LAST_DUEL_RACE) {
		msg_print("I must warn you that this won't even be remotely fair.");
		if (!get_check("Issue duel? ")) return;
	}
	msg_print("You accept the duel.");
	// The value 1 marks a single duel against duel_idx, while guild_request_fight stores 2 for the
	// hundred enemies.
	p_ptr->pending_duel = 1;
	p_ptr->au -= duel_fee();
	p_ptr->duel_idx = static_cast<s16b>(opponent);
}

void guild_request_fight()
{
	if (!guild_can_pay()) return;
	if (p_ptr->au < duel_fee()) {
		msg_print("You do not have enough gold.");
		return;
	}
	msg_print("Your request has been granted.  100 enemies await you in the Duel Arena!");
	p_ptr->pending_duel = 2;
	p_ptr->au -= duel_fee();
}

void guild_command()
{
	const int cmd = p_ptr->command_cmd;
	if (cmd == ESCAPE) {
		leave_store = true;
	} else if (cmd == 'a') {
		guild_accept_duel();
	} else if (cmd == 'r') {
		guild_request_fight();
	} else if (cmd == ctrl('R') || cmd == '=') {
		run_main_command(cmd);
		display_special_store();
	} else if (passes_through(cmd)) {
		run_main_command(cmd);
	} else if (cmd != '\r' && cmd != '\n') {
		msg_print("That command does not work here.");
	}
}

// Has a loop of its own because the guild has no stock or owner. No store is selected here, so
// st_ptr may still point at an earlier one and must not be relied on.
void visit_guild()
{
	forget_view();
	character_icky++;
	p_ptr->command_arg = 0;
	p_ptr->command_rep = 0;
	p_ptr->command_new = 0;
	leave_store = false;
	display_special_store();
	while (!leave_store) {
		request_command(TRUE);
		guild_command();
		notice_stuff();
		handle_stuff();
		// There is no stock to drop the excess into, so an overflowing pack ends the visit at
		// once.
		if (inventory[pack_limit()].k_idx) {
			msg_print("Your pack is so full that you flee the store...");
			leave_store = true;
		}
	}
	end_visit();
}

} // namespace

// ---- Screen ----------------------------------------------------------------

void store_prt_gold()
{
	prt("Gold Remaining: ", 19, 53);
	char buf[32];
	std::snprintf(buf, sizeof buf, "%9ld", static_cast<long>(p_ptr->au));
	prt(buf, 19, 68);
}

void display_entry(int item)
{
	// Slots off the current page are ignored, so callers may pass any index without checking.
	if (item < store_top || item >= store_top + PAGE || item >= st_ptr->stock_num) return;
	const object_type *o_ptr = &st_ptr->stock[item];
	// Item 14 is the third line of the second page: 6 + 14 % 12 = row 8.
	const int row = 6 + item % PAGE;
	char buf[NAME_LEN];
	std::snprintf(buf, sizeof buf, "%c) ", store_to_label(item));
	prt(buf, row, 0);

	char o_name[NAME_LEN];
	stock_name(o_name, o_ptr);
	const int weight = o_ptr->weight;
	if (in_home()) {
		// Names start at column 3, so a cut at 65 ends just before the weight at column 68. In
		// stores 58 leaves room for the weight at 61, and 65 for the price at 68.
		o_name[show_weights ? 65 : 75] = '\0';
		c_put_str(class_attr(o_ptr), o_name, row, 3);
		if (show_weights) {
			// Weights are in tenths of a pound: 125 prints as 12.5.
			std::snprintf(buf, sizeof buf, "%3d.%d lb", weight / 10, weight % 10);
			put_str(buf, row, 68);
		}
		return;
	}
	o_name[show_weights ? 58 : 65] = '\0';
	c_put_str(class_attr(o_ptr), o_name, row, 3);
	if (show_weights) {
		std::snprintf(buf, sizeof buf, "%3d.%d", weight / 10, weight % 10);
		put_str(buf, row, 61);
	}
	// A settled price shows the owner's lowest figure with an F after it.
	if (o_ptr->ident & IDENT_FIXED) {
		std::snprintf(buf, sizeof buf, "%9ld F", static_cast<long>(price_item(o_ptr, ot_ptr->min_inflate, FALSE)));
	} else if (auto_haggle) {
		long long x = price_item(o_ptr, ot_ptr->min_inflate, FALSE);
		// With automatic haggling, customers who still have to bargain see a tenth more: 200
		// becomes 220. The sum is kept in 64 bits so that the extra cannot overflow.
		if (!noneedtobargain(static_cast<s32b>(x))) x += x / 10;
		std::snprintf(buf, sizeof buf, "%9lld  ", x);
	} else {
		// Otherwise the list shows the owner's opening price, at the highest markup.
		std::snprintf(buf, sizeof buf, "%9ld  ", static_cast<long>(price_item(o_ptr, ot_ptr->max_inflate, FALSE)));
	}
	put_str(buf, row, 68);
}

void display_inventory()
{
	int k = 0;
	for (; k < PAGE; k++) {
		if (store_top + k >= st_ptr->stock_num) break;
		display_entry(store_top + k);
	}
	// Clears the unused lines and one more below the page, where an old -more- could remain.
	for (int i = k; i < PAGE + 1; i++) prt("", i + 6, 0);
	// Blanks the page number, which is written again only when there is more than one page.
	put_str("        ", 5, 20);
	if (st_ptr->stock_num > PAGE) {
		put_str("-more-", k + 6, 3);
		char buf[32];
		// store_top 12 gives page 2.
		std::snprintf(buf, sizeof buf, "(Page %d)", store_top / PAGE + 1);
		put_str(buf, 5, 20);
	}
}

void display_store()
{
	Term_clear();
	// These three places show a fixed title and no owner, and the price heading is left out for
	// all of them.
	if (in_home() || store_num == STORE_VENDING_MACHINE || store_num == STORE_RAMEN_STAND) {
		cptr title = in_home() ? "Your Home" : (store_num == STORE_VENDING_MACHINE ? "Vending Machine" : "Ramen Stand");
		put_str(title, 3, 30);
		put_str("Item Description", 5, 3);
		if (show_weights) put_str("Weight", 5, 70);
	} else {
		char buf[NAME_LEN];
		// The owner and race names fall back to empty text when their tables are missing or the
		// race is out of range.
		cptr owner = (ot_ptr && b_name) ? b_name + ot_ptr->owner_name : "";
		cptr race = (ot_ptr && p_info && p_name && ot_ptr->owner_race < z_info->p_max)
		                ? p_name + p_info[ot_ptr->owner_race].name
		                : "";
		std::snprintf(buf, sizeof buf, "%s (%s)", owner, race);
		put_str(buf, 3, 10);
		std::snprintf(buf, sizeof buf, "%s (%ld)", store_title(), static_cast<long>(ot_ptr ? ot_ptr->max_cost : 0));
		prt(buf, 3, 50);
		put_str("Item Description", 5, 3);
		if (show_weights) put_str("Weight", 5, 60);
		put_str("Price", 5, 72);
	}
	store_prt_gold();
	display_inventory();
}

bool get_stock(int *com_val, cptr pmt)
{
	int stored = 0;
	// A stored choice may come from a time when the stock was longer, so it is used only while it
	// is still in range; otherwise the player is asked.
	if (repeat_pull(&stored) && stored >= 0 && stored < st_ptr->stock_num) {
		*com_val = stored;
		return TRUE;
	}
	if (st_ptr->stock_num <= 0) return FALSE;
	char out[NAME_LEN];
	std::snprintf(out, sizeof out, "(Items %c-%c, ESC to exit) %s", store_to_label(0),
	              store_to_label(st_ptr->stock_num - 1), pmt);
	while (true) {
		char which = 0;
		if (!get_com(out, &which)) return FALSE;
		// A capital picks the same slot as its small letter but asks for confirmation: 'C' and 'c'
		// both mean slot 2.
		const bool ask = which >= 'A' && which <= 'Z';
		const int item = (ask ? which - 'A' : which - 'a');
		if (item < 0 || item >= st_ptr->stock_num) {
			bell("Illegal store object choice!");
			continue;
		}
		if (ask) {
			char o_name[NAME_LEN];
			stock_name(o_name, &st_ptr->stock[item]);
			char q[NAME_LEN + 8];
			std::snprintf(q, sizeof q, "Try %s? ", o_name);
			// Declining returns to the prompt instead of ending the command.
			if (!get_check(q)) continue;
		}
		*com_val = item;
		// Stored only after the choice is accepted, for get_stock to pull when the command is
		// repeated.
		repeat_push(item);
		return TRUE;
	}
}

// ---- Commands --------------------------------------------------------------

void store_sell()
{
	cptr pmt = in_home() ? "Drop which item? " : "Sell which item? ";
	// The home sets no filter. Elsewhere store_will_buy limits the list to what the selected store
	// accepts.
	item_tester_hook = in_home() ? nullptr : store_will_buy;
	int item = 0;
	if (!get_item(&item, pmt, "You have nothing that I want.", USE_EQUIP | USE_INVEN | USE_FLOOR)) return;
	object_type *o_ptr = item_object(item);

	// Slots from INVEN_WIELD up are worn. A cursed object there cannot be taken off, but one
	// carried in the pack may still be offered.
	if (item >= INVEN_WIELD && (o_ptr->ident & IDENT_CURSED)) {
		msg_print("Hmmm, it seems to be cursed.");
		return;
	}
	const int amt = get_quantity(nullptr, o_ptr->number);
	if (amt <= 0) return;

	// Room, haggle and stock all work with this copy of the chosen amount; the original is reduced
	// once the deal is done.
	object_type copy = *o_ptr;
	copy.number = static_cast<byte>(amt);
	if (!store_check_num(&copy)) {
		msg_print(in_home() ? "Your home is full." : "I have not the room in my store to keep it.");
		return;
	}
	if (in_home())
		drop_in_home(item, &copy);
	else
		sell_to_store(item, o_ptr, &copy);
}

void store_process_command()
{
	const int cmd = p_ptr->command_cmd;
	switch (cmd) {
	case ESCAPE:
		leave_store = true;
		return;
	case ' ':
		if (st_ptr->stock_num <= PAGE) {
			msg_print("Entire inventory is shown.");
		} else {
			// Switches between the first and the second page, so slots 0 to 23 can be shown.
			store_top = store_top ? 0 : PAGE;
			display_inventory();
		}
		return;
	case 'g':
		store_purchase();
		return;
	case 'd':
		store_sell();
		return;
	case 'l':
		store_examine();
		return;
	case 'r':
		store_request();
		return;
	case '\r':
	case '\n':
		return;
	default:
		break;
	}
	// A redraw request or an option change can alter the whole display, weights and prices
	// included, so the store is drawn again afterwards.
	if (cmd == ctrl('R') || cmd == '=') {
		run_main_command(cmd);
		display_store();
	} else if (passes_through(cmd)) {
		run_main_command(cmd);
	} else {
		msg_print("That command does not work in stores.");
	}
}

void display_special_store()
{
	Term_clear();
	put_str("Duel Guild", 3, 30);
	opponent = 0;
	for (int i = 1; i < z_info->r_max; i++) {
		// Takes the first duelling race whose max_num is still 1, so the challengers come in the
		// order of the race table.
		if ((r_info[i].flags8 & RF8_DUEL_MONSTER) && r_info[i].max_num == 1) {
			opponent = i;
			break;
		}
	}
	// Without a challenger the last race stands in, which keeps r_info[opponent] valid for the
	// text below.
	if (!opponent) opponent = z_info->r_max - 1;

	put_str("Person who wishes to duel you:", 5, 1);
	const monster_race &r = r_info[opponent];
	if (p_ptr->normal_quests[3] == 2) {
		put_str("Nobody....", 5, 33);
	} else {
		cptr name = r_name + r.name;
		put_str(name, 5, 33);
		// The name's length varies, so col is moved on by the width of each piece that follows it.
		int col = 33 + static_cast<int>(std::strlen(name));
		put_str(" ('", 5, col);
		col += 3;
		Term_putch(col++, 5, r.d_attr, r.d_char);
		put_str("')", 5, col);
		col += 2;
		put_str("/('", 5, col);
		col += 3;
		Term_putch(col++, 5, r.x_attr, r.x_char);
		put_str("'):", 5, col);
	}
	char buf[80];
	std::snprintf(buf, sizeof buf, "Character's depth level: %d", r.level);
	put_str(buf, 6, 1);
	move_cursor(8, 0);
	if (r_text) roff(r_text + r.text);

	prt(" ESC) Exit from Building.", 22, 0);
	prt(" a) Accept Duel", 22, 31);
	prt(" r) Request hundred man fight", 23, 31);
	// Written after the menu lines, as prt would clear a fee already standing to its right.
	std::snprintf(buf, sizeof buf, "(%5ld AU)", static_cast<long>(duel_fee()));
	put_str(buf, 22, 47);
	std::snprintf(buf, sizeof buf, "(%4ld AU)", static_cast<long>(duel_fee()));
	put_str(buf, 23, 61);
	prt("You may: ", 21, 0);
}

void do_cmd_store()
{
	const int feat = cave_feat[p_ptr->py][p_ptr->px];
	// The guild is handled first because store_at has no store number for it.
	if (feat == FEAT_DUEL_GUILD) {
		visit_guild();
		return;
	}
	const int which = store_at(feat);
	if (which < 0) {
		msg_print("You see no store here.");
		return;
	}
	// store_open holds the last turn on which the store stays shut, so an owner who was insulted
	// keeps the player out until it has passed.
	if (adult_no_stores || store[which].store_open >= turn) {
		msg_print("The doors are locked.");
		return;
	}

	// Must come before enter_visit, which draws the store through the selected pointers.
	store_select(which);
	enter_visit();
	while (!leave_store) {
		show_store_menu();
		// Charisma enters into the prices. It is noted before the command and compared after
		// handle_stuff has applied any change, so that the list can be redrawn with new figures.
		const s16b charisma = p_ptr->stat_use[A_CHR];
		request_command(TRUE);
		store_process_command();
		notice_stuff();
		handle_stuff();
		if (!settle_overflow()) leave_store = true;
		if (p_ptr->stat_use[A_CHR] != charisma) display_inventory();
		// A haggle may have closed the store during the command, and then the visit ends here.
		if (st_ptr->store_open >= turn) leave_store = true;
	}
	end_visit();
}
