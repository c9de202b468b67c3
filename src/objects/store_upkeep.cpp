// Store pricing, stock keeping and turnover.
//
// Guarantees: a stock stays sorted and stacked, never holds more than
// stock_size slots nor an object of no worth (the home excepted); prices are
// reckoned in 64 bits and clamped, so no object is ever sold for a wrapped
// sum; a turnover always ends, even with a restock table that finds no kind
// or makes nothing worth stocking; the level's rating is untouched by stock
// made here.
#include "objects/store.h"

#include "objects/generate.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object_flags.h"
#include "objects/tval.h"
#include "objects/value.h"
#include "platform/rand.h"
#include "player/player.h"
#include "player/race_class.h"
#include "player/stat_tables.h"
#include "world/dungeon.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int STOCK_FLOOR = 6;     // a turnover keeps or makes at least this many
constexpr int STOCK_CEILING = 18;  // and never restocks beyond this many
// Tries within one store_create call. With the limit below, a turnover wanting 3 more slots makes
// at most 30 calls, or 120 tries.
constexpr int CREATE_TRIES = 4;
// Attempts per wanted object before a turnover gives up, so that a table
// of worthless or unstackable kinds cannot hang the game.
constexpr int CREATE_ATTEMPTS_PER_SLOT = 10;

s32b clamp_price(std::int64_t v)
{
	if (v > INT32_MAX) return INT32_MAX;
	if (v < INT32_MIN) return INT32_MIN;
	return static_cast<s32b>(v);
}

// Kept within the stat table, because the result indexes adj_chr_gold directly.
int charisma_index()
{
	return std::clamp<int>(p_ptr->stat_ind[A_CHR], 0, STAT_TABLE_SIZE - 1);
}

// The table is a flat square with a row for each owner race and a column for each player race:
// with p_max 10, owner 2 and player 3 read entry 23. Without tables or with a race out of range
// the answer is 100, the neutral percentage.
int race_factor()
{
	if (!g_info || !ot_ptr || !z_info) return 100;
	if (ot_ptr->owner_race >= z_info->p_max || p_ptr->prace >= z_info->p_max) return 100;
	return g_info[ot_ptr->owner_race * z_info->p_max + p_ptr->prace];
}

// Relies on the tvals from throwing weapons to bolts being numbered without a foreign class
// between them.
bool is_missile_or_spikes(int tval)
{
	return tval == TV_SPIKES || (tval >= TV_THROWING_WEAPONS && tval <= TV_BOLTS);
}

// The home's order: the pack's, without ordering charged objects by charge.
bool home_goes_before(const object_type *o, const object_type *q)
{
	const int book = cp_ptr ? cp_ptr->spell_book : 0;
	// Books of the player's own class come before everything else; after that a higher tval goes
	// first.
	const bool o_book = book && o->tval == book;
	const bool q_book = book && q->tval == book;
	if (o_book != q_book) return o_book;
	if (o->tval != q->tval) return o->tval > q->tval;
	// Within a tval, an object of unknown flavour never goes ahead of another, so new ones settle
	// behind those already there. The test on known objects below works the same way.
	if (!object_aware_p(o)) return false;
	if (!object_aware_p(q)) return true;
	if (o->sval != q->sval) return o->sval < q->sval;
	if (!object_known_p(o)) return false;
	if (!object_known_p(q)) return true;
	return object_value(o) > object_value(q);
}

// The value of the new object is passed in, so the insertion loop in store_carry works it out
// once. Equal objects answer false, which puts the newcomer behind them.
bool store_goes_before(const object_type *o, s32b o_value, const object_type *q)
{
	if (o->tval != q->tval) return o->tval > q->tval;
	if (o->sval != q->sval) return o->sval < q->sval;
	return o_value > object_value(q);
}

// Opens slot `at` by moving the later slots up; the caller checked for room.
void open_slot(int at)
{
	// Runs from the top down so that no slot is overwritten before it has been moved. The slot at
	// stock_num is written, which is why there must be room; the caller fills the gap and raises
	// stock_num itself.
	for (int k = st_ptr->stock_num; k > at; k--) st_ptr->stock[k] = st_ptr->stock[k - 1];
	object_wipe(&st_ptr->stock[at]);
}

// Needs a stock that is not empty, as the slot is drawn from stock_num. About half the time one
// item goes, a quarter of the time half the stack rounded up (7 gives 4), and otherwise the whole
// stack.
void store_delete()
{
	const int what = Rand_div(st_ptr->stock_num);
	int num = st_ptr->stock[what].number;
	if (Rand_div(100) < 50) num = (num + 1) / 2;
	if (Rand_div(100) < 50) num = 1;
	store_item_increase(what, -num);
	store_item_optimize(what);
}

// The value tests are cumulative, so a cheap object collects every roll of its class. Missiles
// worth 5 or less get three rolls of 0 to 20 for a batch of 1 to 61, while those worth 51 to 500
// get one roll for 1 to 21.
int batch_size(const object_type *o)
{
	const s32b v = object_value(o);
	int size = 1;
	switch (o->tval) {
	case TV_SPIKES:
	case TV_THROWING_WEAPONS:
	case TV_SHOTS:
	case TV_ARROWS:
	case TV_BOLTS:
		if (v <= 500) size += mass_roll(5, 5);
		if (v <= 50) size += mass_roll(5, 5);
		if (v <= 5) size += mass_roll(5, 5);
		break;
	case TV_BOW:
	case TV_DIGGER:
	case TV_HAFTED_WEAPON:
	case TV_POLEARM:
	case TV_SWORD:
	case TV_BOOTS:
	case TV_GLOVES:
	case TV_HELM:
	case TV_CROWN:
	case TV_SHIELD:
	case TV_CLOAK:
	case TV_SOFT_ARMOR:
	case TV_HARD_ARMOR:
		// Ego items are stocked singly, whatever their value.
		if (o->name2) break;
		if (v <= 100) size += mass_roll(3, 5);
		if (v <= 10) size += mass_roll(3, 5);
		break;
	case TV_LITE:
	case TV_FLASK:
	case TV_FOOD:
		if (v <= 20) size += mass_roll(3, 5);
		if (v <= 5) size += mass_roll(3, 5);
		break;
	case TV_SCROLL:
	case TV_POTION:
		if (v <= 240) size += mass_roll(1, 5);
		if (v <= 60) size += mass_roll(3, 5);
		break;
	case TV_MAGIC_BOOK:
	case TV_PRIEST_BOOK:
		if (v <= 500) size += mass_roll(1, 3);
		if (v <= 50) size += mass_roll(2, 3);
		break;
	default:
		break;
	}
	return size;
}

bool one_in(int n)
{
	return Rand_div(n) < 1;
}

// The draws are made in turn and the first hit wins, so the later discounts are a little rarer
// than their own odds say. Objects worth less than 5 get none.
int draw_discount(const object_type *o)
{
	if (object_value(o) < 5) return 0;
	if (one_in(25)) return 10;
	if (one_in(50)) return 25;
	if (one_in(150)) return 50;
	if (one_in(300)) return 75;
	if (one_in(500)) return 90;
	return 0;
}

void mass_produce(object_type *o)
{
	const int size = std::min(batch_size(o), 255);
	const int discount = draw_discount(o);
	o->discount = static_cast<byte>(discount);
	// A discount also thins the batch: 10 items at 25 percent become 10 - 2 = 8. The division
	// rounds down, so even a single item at 90 percent stays at 1.
	o->number = static_cast<byte>(size - size * discount / 100);
}

// One try at a new stock object; false when the try made nothing.
bool store_create_once()
{
	int level;
	int k_idx;
	if (store_num == STORE_BLACK_MARKET) {
		level = 25 + Rand_div(25);
		k_idx = get_obj_num(level);
	} else {
		// can_restock has made sure the table exists and has entries before store_maint comes
		// here.
		k_idx = st_ptr->table[Rand_div(st_ptr->table_num)];
		level = 1 + Rand_div(5);
	}
	// Covers kind 0 as well as any index outside k_info, so a draw that finds nothing just counts
	// as a failed try.
	if (k_idx <= 0 || k_idx >= z_info->k_max) return false;

	object_type made{};
	object_prep(&made, k_idx);
	apply_magic(&made, level, FALSE, FALSE, FALSE);
	if (made.tval == TV_LITE) {
		// Stocked torches and lanterns get a fixed pval, replacing what apply_magic left there.
		if (made.sval == SV_LITE_TORCH) made.pval = 2500;
		if (made.sval == SV_LITE_LANTERN) made.pval = 7500;
	}
	object_known(&made);
	if (made.tval == TV_CHEST) return false;
	if (store_num == STORE_BLACK_MARKET) {
		// The black market refuses what ordinary stores already carry and anything worth less than
		// 10; the other stores only need a positive value.
		if (black_market_crap(&made) || object_value(&made) < 10) return false;
	} else if (object_value(&made) <= 0) {
		return false;
	}
	// Comes after the value tests because batch size and discount both depend on the value, and a
	// discount set earlier could disturb it.
	mass_produce(&made);
	return store_carry(&made) >= 0;
}

// Stops at the first success. Four failures in a row are passed over silently, and store_maint's
// attempt count keeps the turnover finite.
void store_create()
{
	for (int tries = 0; tries < CREATE_TRIES; tries++) {
		if (store_create_once()) return;
	}
}

bool can_restock()
{
	if (store_num == STORE_BLACK_MARKET) return true;
	return st_ptr->table && st_ptr->table_num > 0;
}

} // namespace

// ---- Current store ---------------------------------------------------------

void store_select(int which)
{
	// Sets store_num, st_ptr and ot_ptr together, and the pricing and stock functions rely on the
	// three agreeing. Owners lie in blocks of b_max per store: store 2 with b_max 4 and owner 1
	// uses entry 9. After a change of owner it must be called again to move ot_ptr.
	store_num = which;
	st_ptr = &store[which];
	const int b_max = z_info ? z_info->b_max : 0;
	ot_ptr = b_info ? &b_info[which * b_max + st_ptr->owner] : nullptr;
}

char store_to_label(int i)
{
	return static_cast<char>('a' + i);
}

// Each die gives 0 to max - 1, so mass_roll(3, 5) runs from 0 to 12 and can add nothing. With max
// at 1 or less every die counts as 1.
int mass_roll(int num, int max)
{
	int t = 0;
	for (int i = 0; i < num; i++) t += (max > 1) ? Rand_div(max) : 1;
	return t;
}

// ---- Prices ----------------------------------------------------------------

s32b price_item(const object_type *o_ptr, int greed, bool flip)
{
	std::int64_t value = object_value(o_ptr);
	if (value <= 0) return 0;

	// Three percentages are summed, so neutral race and charisma factors of 100 add 200. With
	// greed 110 the sum is 310: the player buys at 310 - 200 = 110 percent and sells at 400 - 310
	// = 90 percent.
	int adjust = greed + race_factor() + adj_chr_gold[charisma_index()];
	if (flip) {
		// Capped at 100, so the owner does not pay above the value used here; the matching floor
		// below keeps sales to the player from going under it.
		adjust = std::min(400 - adjust, 100);
		if (store_num == STORE_BLACK_MARKET) value /= 2;
	} else {
		adjust = std::max(adjust - 200, 100);
		if (store_num == STORE_BLACK_MARKET) value *= 2;
	}
	// Adding 50 rounds to the nearest gold piece: value 15 at 110 percent is 1650, plus 50 gives
	// 17.
	const s32b price = clamp_price((value * adjust + 50) / 100);
	// An object with any worth costs at least 1, even when a high greed drives the buying
	// percentage below zero.
	return std::max<s32b>(price, 1);
}

// Also serves as the item filter in store_sell. The home accepts everything before the value test
// at the end, so worthless objects can be kept there.
bool store_will_buy(const object_type *o_ptr)
{
	if (store_num == STORE_HOME) return true;
	const int tv = o_ptr->tval;
	bool takes = false;
	switch (store_num) {
	case STORE_GENERAL:
		takes = is_missile_or_spikes(tv) || tv == TV_DIGGER || tv == TV_CLOAK || tv == TV_LITE ||
		        tv == TV_COSTUME || tv == TV_FLASK || tv == TV_FOOD;
		break;
	case STORE_ARMOURY:
		takes = (tv >= TV_BOOTS && tv <= TV_DRAGON_SCALE_MAIL) || tv == TV_COSTUME || tv == TV_MECHAS;
		break;
	case STORE_WEAPONSMITH:
		takes = tv >= TV_THROWING_WEAPONS && tv <= TV_SWORD;
		break;
	case STORE_TEMPLE:
		// The temple takes edged weapons only when the flags known to the player show the
		// blessing.
		if (tv == TV_POLEARM || tv == TV_SWORD) {
			u32b f1 = 0, f2 = 0, f3 = 0;
			object_flags_known(o_ptr, &f1, &f2, &f3);
			takes = (f3 & TR3_BLESSED) != 0;
		} else {
			takes = tv == TV_HAFTED_WEAPON || tv == TV_SCROLL || tv == TV_POTION || tv == TV_PRIEST_BOOK;
		}
		break;
	case STORE_ALCHEMIST:
		takes = tv == TV_SCROLL || tv == TV_POTION;
		break;
	case STORE_MAGIC:
		takes = tv == TV_AMULET || tv == TV_RING || tv == TV_STAFF || tv == TV_WAND || tv == TV_ROD ||
		        tv == TV_SCROLL || tv == TV_POTION || tv == TV_MAGIC_BOOK;
		break;
	case STORE_BLACK_MARKET:
		takes = true;
		break;
	default:
		break;
	}
	return takes && object_value(o_ptr) > 0;
}

// ---- Stock -----------------------------------------------------------------

bool store_object_similar(const object_type *o_ptr, const object_type *j_ptr)
{
	if (o_ptr == j_ptr) return false;
	if (o_ptr->k_idx != j_ptr->k_idx) return false;
	if (o_ptr->pval != j_ptr->pval) return false;
	if (o_ptr->to_h != j_ptr->to_h || o_ptr->to_d != j_ptr->to_d || o_ptr->to_a != j_ptr->to_a) return false;
	if (o_ptr->name1 != j_ptr->name1 || o_ptr->name2 != j_ptr->name2) return false;
	if (o_ptr->xtra1 || j_ptr->xtra1) return false;
	if (o_ptr->timeout || j_ptr->timeout) return false;
	if (o_ptr->ac != j_ptr->ac || o_ptr->dd != j_ptr->dd || o_ptr->ds != j_ptr->ds) return false;
	if (o_ptr->tval == TV_CHEST) return false;
	return o_ptr->discount == j_ptr->discount;
}

bool store_check_num(const object_type *o_ptr)
{
	// A full stock can still take an object that joins an existing stack. The home and the stores
	// use different stacking rules here, the same ones home_carry and store_carry apply.
	if (st_ptr->stock_num < st_ptr->stock_size) return true;
	for (int i = 0; i < st_ptr->stock_num; i++) {
		const object_type *j_ptr = &st_ptr->stock[i];
		const bool stacks = (store_num == STORE_HOME) ? object_similar(j_ptr, o_ptr)
		                                              : store_object_similar(j_ptr, o_ptr);
		if (stacks) return true;
	}
	return false;
}

// Returns the slot used, or -1 when the object has no kind or worth, or when there is neither a
// matching stack nor room.
int store_carry(object_type *o_ptr)
{
	if (!o_ptr->k_idx) return -1;
	const s32b value = object_value(o_ptr);
	if (value <= 0) return -1;

	o_ptr->note = 0;
	// Values from INSCRIP_NULL up are not percentages. They are cleared before the search, since
	// stacking compares discounts.
	if (o_ptr->discount >= INSCRIP_NULL) o_ptr->discount = 0;

	for (int i = 0; i < st_ptr->stock_num; i++) {
		object_type *j_ptr = &st_ptr->stock[i];
		if (!store_object_similar(j_ptr, o_ptr)) continue;
		// Shop stacks stop at 99 and the surplus is lost: 90 and 20 make 99.
		j_ptr->number = static_cast<byte>(std::min(j_ptr->number + o_ptr->number, 99));
		return i;
	}
	if (st_ptr->stock_num >= st_ptr->stock_size) return -1;

	int at = 0;
	while (at < st_ptr->stock_num && !store_goes_before(o_ptr, value, &st_ptr->stock[at])) at++;
	open_slot(at);
	st_ptr->stock[at] = *o_ptr;
	st_ptr->stock_num++;
	return at;
}

// Unlike store_carry this makes no test of worth and leaves note and discount alone, so stored
// belongings keep their inscriptions.
int home_carry(object_type *o_ptr)
{
	if (!o_ptr->k_idx) return -1;
	for (int i = 0; i < st_ptr->stock_num; i++) {
		object_type *j_ptr = &st_ptr->stock[i];
		if (!object_similar(j_ptr, o_ptr)) continue;
		object_absorb(j_ptr, o_ptr);
		return i;
	}
	if (st_ptr->stock_num >= st_ptr->stock_size) return -1;

	int at = 0;
	while (at < st_ptr->stock_num && !home_goes_before(o_ptr, &st_ptr->stock[at])) at++;
	open_slot(at);
	st_ptr->stock[at] = *o_ptr;
	st_ptr->stock_num++;
	return at;
}

// A slot brought to 0 stays in the list until store_item_optimize removes it, so callers run the
// two in that order.
void store_item_increase(int item, int num)
{
	object_type *o_ptr = &st_ptr->stock[item];
	o_ptr->number = static_cast<byte>(std::clamp(o_ptr->number + num, 0, 255));
}

// Does nothing while items remain. Otherwise every later slot moves down by one, so indices past
// this one change and callers compare stock_num to notice.
void store_item_optimize(int item)
{
	if (!st_ptr->stock[item].k_idx || st_ptr->stock[item].number) return;
	st_ptr->stock_num--;
	for (int j = item; j < st_ptr->stock_num; j++) st_ptr->stock[j] = st_ptr->stock[j + 1];
	object_wipe(&st_ptr->stock[st_ptr->stock_num]);
}

// Ego items and anything with a positive bonus are exempt. The rest is unfit as soon as an
// ordinary store has the same kind in stock, whatever its pval or discount.
bool black_market_crap(const object_type *o_ptr)
{
	if (o_ptr->name2) return false;
	if (o_ptr->to_a > 0 || o_ptr->to_h > 0 || o_ptr->to_d > 0) return false;
	for (int i = 0; i < MAX_STORES; i++) {
		if (i == STORE_BLACK_MARKET || i == STORE_HOME) continue;
		const store_type &s = store[i];
		if (!s.stock) continue;
		for (int j = 0; j < s.stock_num; j++) {
			if (s.stock[j].k_idx == o_ptr->k_idx) return true;
		}
	}
	return false;
}

// ---- Turnover --------------------------------------------------------------

void store_init(int which)
{
	// Selected first so that st_ptr names the right store, and again below so that ot_ptr follows
	// the owner just drawn.
	store_select(which);
	const int b_max = z_info ? z_info->b_max : 0;
	st_ptr->owner = static_cast<byte>(b_max > 0 ? Rand_div(b_max) : 0);
	store_select(which);
	st_ptr->store_open = 0;
	st_ptr->insult_cur = 0;
	st_ptr->good_buy = 0;
	st_ptr->bad_buy = 0;
	st_ptr->stock_num = 0;
	for (int k = 0; k < st_ptr->stock_size; k++) object_wipe(&st_ptr->stock[k]);
}

void store_shuffle(int which)
{
	if (which == STORE_HOME) return;
	store_select(which);
	const int b_max = z_info ? z_info->b_max : 0;
	// With a single owner there is nobody to take over.
	if (b_max >= 2) {
		const int old = st_ptr->owner;
		int next;
		do {
			// Redraws until the owner differs, which can only end because there are at least two
			// to choose from.
			next = Rand_div(b_max);
		} while (next == old);
		st_ptr->owner = static_cast<byte>(next);
		store_select(which);
	}
	st_ptr->store_open = 0;
	st_ptr->insult_cur = 0;
	st_ptr->good_buy = 0;
	st_ptr->bad_buy = 0;
	for (int i = 0; i < st_ptr->stock_num; i++) {
		object_type *o_ptr = &st_ptr->stock[i];
		// The new owner clears old stock at 40 percent off, but objects already discounted keep
		// their rate.
		if (!o_ptr->discount) o_ptr->discount = 40;
		// A price settled with the former owner no longer holds.
		o_ptr->ident &= static_cast<byte>(~IDENT_FIXED);
	}
}

void store_maint(int which)
{
	if (which == STORE_HOME) return;
	store_select(which);
	st_ptr->insult_cur = 0;
	// Making stock can change the level's rating, so it is saved here and put back at the end.
	const s16b old_rating = rating;

	if (store_num == STORE_BLACK_MARKET) {
		// Runs backwards because removing a slot moves the later ones down, and those have been
		// checked already.
		for (int j = st_ptr->stock_num - 1; j >= 0; j--) {
			object_type *o_ptr = &st_ptr->stock[j];
			if (!black_market_crap(o_ptr)) continue;
			store_item_increase(j, -o_ptr->number);
			store_item_optimize(j);
		}
	}

	// Sets how far to sell down: 15 slots and a roll of 4 give 15 - 5 = 10. A stock under the
	// floor gets a target above its size, so nothing is sold.
	int j = std::clamp(st_ptr->stock_num - (1 + Rand_div(9)), STOCK_FLOOR, STOCK_CEILING);
	while (st_ptr->stock_num > j && st_ptr->stock_num) store_delete();

	// The second target lies 1 to 9 above what is left: 10 slots and a roll of 6 give 17.
	j = std::clamp(st_ptr->stock_num + 1 + Rand_div(9), STOCK_FLOOR, STOCK_CEILING);
	// Leaves at least one slot free after restocking, so the player can still sell something new.
	j = std::min<int>(j, st_ptr->stock_size - 1);
	if (can_restock()) {
		const int wanted = std::max(j - st_ptr->stock_num, 0);
		int attempts = CREATE_ATTEMPTS_PER_SLOT * wanted;
		// The attempt count is needed because a new object may merge into an existing stack, which
		// succeeds without raising stock_num.
		while (st_ptr->stock_num < j && st_ptr->stock_num < st_ptr->stock_size && attempts-- > 0) {
			store_create();
		}
	}

	rating = old_rating;
}
