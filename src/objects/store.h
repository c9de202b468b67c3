// The stores and the home, their shopkeepers and the price factors.
//
// store holds MAX_STORES records; each store's stock and restock table are
// allocated at start-up (STORE_INVEN_MAX objects; STORE_CHOICES kinds for
// every store but the black market and the home).  owner_type records come
// from the shop-owner data file and are cached exactly as held here (12
// bytes); owner o of store s is b_info[s * z_info->b_max + o].  g_info holds
// one price factor per (owner race, player race) pair.
#pragma once

#include <cstddef>

#include "objects/object.h"
#include "platform/basic_types.h"
#include "world/info.h"

inline constexpr int STORE_GENERAL = 0;
inline constexpr int STORE_ARMOURY = 1;
inline constexpr int STORE_WEAPONSMITH = 2;
inline constexpr int STORE_TEMPLE = 3;
inline constexpr int STORE_ALCHEMIST = 4;
inline constexpr int STORE_MAGIC = 5;
inline constexpr int STORE_BLACK_MARKET = 6;
inline constexpr int STORE_HOME = 7;
inline constexpr int STORE_VENDING_MACHINE = 8;
inline constexpr int STORE_RAMEN_STAND = 9;
inline constexpr int STORE_10 = 10;

inline constexpr int MAX_STORES = 11;
inline constexpr int STORE_INVEN_MAX = 24;  // stock slots of every store
inline constexpr int STORE_CHOICES = 32;    // kinds in a restock table
inline constexpr int STORE_TABLE_ROWS = 9;  // rows of store_table

struct store_type {
	byte owner;          // row within this store's owners
	s16b insult_cur;
	s16b good_buy;
	s16b bad_buy;
	s32b store_open;     // turn at which a closed store opens (0: open)
	s16b table_num;
	s16b table_size;
	s16b *table;         // kinds the store restocks from
	byte stock_num;
	s16b stock_size;
	object_type *stock;  // the stock, sorted
};

struct owner_type {
	u32b owner_name;  // offset into b_name
	s16b max_cost;    // the most the owner pays for one object
	byte max_inflate;
	byte min_inflate;
	byte haggle_per;
	byte insult_max;  // insults tolerated
	byte owner_race;  // a player race index
};

static_assert(sizeof(owner_type) == 12, "owner_type cache record");
static_assert(offsetof(owner_type, max_cost) == 4);
static_assert(offsetof(owner_type, owner_race) == 10);

// One (tval, sval) pair of the built-in restock table.
struct store_stock_pair {
	byte tval;
	byte sval;
};

// Restock rows: row r serves store r for r = 0..5; rows 6, 7, 8 serve
// stores 8, 9, 10.  A pair listed twice is drawn twice as often.
extern const store_stock_pair store_table[STORE_TABLE_ROWS][STORE_CHOICES];

extern store_type store[MAX_STORES];

// The store being visited or maintained, and its current owner.
extern int store_num;
extern store_type *st_ptr;
extern owner_type *ot_ptr;

extern owner_type *b_info;
extern char *b_name;
extern char *b_text;
extern header b_head;

extern byte *g_info;
extern char *g_name;
extern char *g_text;
extern header g_head;

// Store upkeep over time (the home, store 7, is never maintained).
// store_init draws the owner and empties the stock; store_shuffle changes
// the owner and marks the old stock down; store_maint is one turnover.
void store_init(int which);
void store_maint(int which);
void store_shuffle(int which);

// Makes store `which` and its owner current (store_num, st_ptr, ot_ptr).
void store_select(int which);

// The price of one item in the current store: what it asks (flip FALSE)
// or what it pays (flip TRUE).  Never below 1 for an object of worth and
// never beyond the largest s32b.
s32b price_item(const object_type *o_ptr, int greed, bool flip);
// Whether the current store would buy the object.
bool store_will_buy(const object_type *o_ptr);
// Whether the current store has room for the object, free or on a stack.
bool store_check_num(const object_type *o_ptr);
// Into the current store's stock, or the home's; the slot, or -1.
int store_carry(object_type *o_ptr);
int home_carry(object_type *o_ptr);
void store_item_increase(int item, int num);
void store_item_optimize(int item);
bool store_object_similar(const object_type *o_ptr, const object_type *j_ptr);
// A plain object of a kind that an ordinary store already stocks.
bool black_market_crap(const object_type *o_ptr);
int mass_roll(int num, int max);
char store_to_label(int i);
