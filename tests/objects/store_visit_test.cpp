// Store visits played through the real command loop on the headless
// terminal: the entrance, the screen and its pages, buying and selling with
// and without haggling, the shopkeeper's patience, the home, black-market
// requests and the duel guild.
#include "objects/store_visit.h"

#include "files/options.h"
#include "objects/desc.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/store.h"
#include "objects/store_haggle.h"
#include "objects/store_request.h"
#include "objects/tval.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/play_world.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char ESC = '\x1b';

// Plays whole visits from scripted keys with the prices made predictable: an object worth 100 is
// first offered at 150, has a final price of 110, and sells to the store for 90.
class StoreVisit : public ::testing::Test {
protected:
	void SetUp() override
	{
		game_.arrive(1, 2024);
		for (int n = 0; n < MAX_STORES; n++) {
			store_init(n);
			// Owners lie in one array, b_max to a store. store_init() has settled who runs the
			// store, so the values go to that owner and the choice no longer affects prices.
			owner_type &o = b_info[n * z_info->b_max + store[n].owner];
			o.owner_race = 0;
			o.max_cost = 5000;
			o.max_inflate = 150;
			o.min_inflate = 110;
			o.haggle_per = 10;
			o.insult_max = 10;
		}
		// Charisma 18 is the neutral price factor.
		p_ptr->stat_max[A_CHR] = p_ptr->stat_cur[A_CHR] = 18;
		// The stat index used for prices is derived from the stats, so it has to be recalculated
		// after they are set. The two checks below confirm that charisma and race leave prices
		// unchanged.
		p_ptr->update |= PU_BONUS;
		update_stuff();
		ASSERT_EQ(p_ptr->stat_ind[A_CHR], 15);
		ASSERT_EQ(g_info[0], 100);
		p_ptr->au = 1000;
	}

	void stand_at(int feat) { cave_feat[p_ptr->py][p_ptr->px] = static_cast<byte>(feat); }

	// A known object of (tval, sval) worth `cost` gold a piece.
	object_type make(int tval, int sval, s32b cost, int number = 1)
	{
		const int k = lookup_kind(tval, sval);
		EXPECT_NE(k, 0);
		// The worth belongs to the kind, not the object: a second make() of the same kind with
		// another cost also reprices the objects already in stock.
		k_info[k].cost = cost;
		object_type o{};
		object_prep(&o, k);
		o.number = static_cast<byte>(number);
		// Marks the whole kind as recognised, not just this object. A test that needs an unknown
		// kind must build its object by hand.
		object_aware(&o);
		object_known(&o);
		return o;
	}

	void stock(int which, object_type o)
	{
		// Selecting comes first, because both carry functions work on the selected store.
		store_select(which);
		if (which == STORE_HOME)
			home_carry(&o);
		else
			store_carry(&o);
	}

	void visit(int which, const std::string &keys)
	{
		// The home has its own entrance feature and does not fit the "first shop plus number" rule
		// of the others.
		stand_at(which == STORE_HOME ? FEAT_SHOP_LAST : FEAT_SHOP_FIRST + which);
		// The keys are queued before the command starts, as do_cmd_store() returns only when the
		// visit is over. A script therefore has to end in Escape unless something else ends the
		// visit.
		game_.term().script_keys(keys);
		do_cmd_store();
	}

	bool said(const std::string &text) const { return game_.said(text); }

	// For messages that go on with an object's name or a price, where the whole text is not fixed.
	bool said_prefix(const std::string &prefix) const
	{
		const std::vector<std::string> all = game_.messages();
		return std::any_of(all.begin(), all.end(), [&](const std::string &m) { return m.rfind(prefix, 0) == 0; });
	}

	bool pack_holds(int tval, int number)
	{
		// The number must match one slot exactly: two slots of one flask do not count as two.
		for (int i = 0; i < INVEN_PACK; i++) {
			if (inventory[i].k_idx && inventory[i].tval == tval && inventory[i].number == number) return true;
		}
		return false;
	}

	// Declared before the guards and so destroyed after them: the globals are put back while the
	// world still exists.
	PlayWorld game_;
	GlobalGuard<bool> keep_haggle_{auto_haggle, false};
	GlobalGuard<bool> keep_weights_{show_weights, false};
	GlobalGuard<bool> keep_no_stores_{adult_no_stores, false};
	GlobalGuard<decltype(store_num)> keep_num_{store_num};
	GlobalGuard<decltype(st_ptr)> keep_st_{st_ptr};
	GlobalGuard<decltype(ot_ptr)> keep_ot_{ot_ptr};
	GlobalGuard<decltype(store_top)> keep_top_{store_top};
	GlobalGuard<decltype(leave_store)> keep_leave_{leave_store};
	GlobalGuard<decltype(opponent)> keep_opponent_{opponent};
	GlobalGuard<decltype(allow_inc)> keep_inc_{allow_inc};
	GlobalGuard<decltype(last_inc)> keep_last_{last_inc};
};

TEST_F(StoreVisit, EntranceRefusals)
{
	stand_at(FEAT_FLOOR);
	do_cmd_store();
	EXPECT_TRUE(said("You see no store here."));
	EXPECT_EQ(p_ptr->energy_use, 0);

	// The doors stay locked until this turn, so a value ahead of `turn` shuts the store.
	store[STORE_GENERAL].store_open = turn + 100;
	visit(STORE_GENERAL, "");
	EXPECT_TRUE(said("The doors are locked."));

	store[STORE_GENERAL].store_open = 0;
	adult_no_stores = true;
	visit(STORE_GENERAL, "");
	const std::vector<std::string> msgs = game_.messages();
	// Messages pile up over the test, so the second refusal is proved by a count of 2. Looking for
	// the text alone would find the first one.
	EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "The doors are locked."), 2);

	// A plain visit costs a turn.
	adult_no_stores = false;
	visit(STORE_GENERAL, std::string(1, ESC));
	EXPECT_EQ(p_ptr->energy_use, 100);
	// Back at 0, so the visit has undone its own hold on the screen.
	EXPECT_EQ(character_icky, 0);
}

TEST_F(StoreVisit, ScreenPagesAndPrices)
{
	// A page has 12 rows, so 13 entries spill one onto a second page. The differing to_d keeps the
	// arrows from joining into one stack.
	for (int i = 0; i < 13; i++) {
		object_type arrows = make(TV_ARROWS, 1, 10, 5);
		arrows.to_d = static_cast<s16b>(i);
		stock(STORE_GENERAL, arrows);
	}
	store_select(STORE_GENERAL);
	store_top = 0;
	display_store();
	Term_fresh();
	HeadlessTerm &t = game_.term();
	EXPECT_NE(t.row_text(3).find(b_name + ot_ptr->owner_name), std::string::npos);
	EXPECT_NE(t.row_text(3).find("(5000)"), std::string::npos);
	EXPECT_EQ(t.row_text(5).substr(20, 8), "(Page 1)");
	EXPECT_EQ(t.row_text(5).substr(72, 5), "Price");
	EXPECT_EQ(t.row_text(6).substr(0, 3), "a) ");
	EXPECT_EQ(t.row_text(18).substr(3, 6), "-more-");
	EXPECT_EQ(t.row_text(19).substr(53, 16), "Gold Remaining: ");
	// The asking price of one arrow: 10 gold (plus its damage bonus) at 150%.
	const s32b ask = price_item(&st_ptr->stock[0], 150, FALSE);
	// The price is right-aligned in nine columns with two blanks after it: 15 becomes seven
	// blanks, "15" and two blanks.
	EXPECT_EQ(t.row_text(6).substr(68, 11), std::to_string(ask).insert(0, 9 - std::to_string(ask).size(), ' ') + "  ");

	p_ptr->command_cmd = ' ';
	store_process_command();
	Term_fresh();
	EXPECT_EQ(store_top, 12);
	EXPECT_EQ(t.row_text(5).substr(20, 8), "(Page 2)");
	// Letters run on over the pages: entry 12 is m, not a again.
	EXPECT_EQ(t.row_text(6).substr(0, 3), "m) ");
	EXPECT_EQ(t.row_text(7).substr(3, 6), "-more-");

	store_select(STORE_HOME);
	display_store();
	Term_fresh();
	EXPECT_EQ(t.row_text(3).substr(30, 9), "Your Home");
	// The empty home fits on one page, so asking for the next one gives a message instead.
	p_ptr->command_cmd = ' ';
	store_process_command();
	EXPECT_TRUE(said("Entire inventory is shown."));
}

TEST_F(StoreVisit, CommandMessages)
{
	struct Case {
		int store;
		std::string keys;
		std::string message;
	};
	const Case cases[] = {
		{STORE_GENERAL, "g", "I am currently out of stock."},
		{STORE_GENERAL, "l", "I am currently out of stock."},
		{STORE_HOME, "g", "Your home is empty."},
		{STORE_GENERAL, "Z", "That command does not work in stores."},
		{STORE_GENERAL, "r", "You are not in the Black Market."},
	};
	for (const Case &c : cases) {
		visit(c.store, c.keys + ESC);
		EXPECT_TRUE(said(c.message)) << c.keys;
	}

	// A pending delivery blocks a new request.
	p_ptr->delivery_type = make(TV_FLASK, 0, 5);
	visit(STORE_BLACK_MARKET, std::string("r") + ESC);
	EXPECT_TRUE(said("You already have a delivery pending."));
	object_wipe(&p_ptr->delivery_type);

	// A cursed worn object cannot be let go of, not even in the home (the
	// stores see no worth in it at all).
	inventory[INVEN_BODY] = make(TV_SOFT_ARMOR, 2, 50);
	inventory[INVEN_BODY].ident |= IDENT_CURSED;
	// The armour was put straight into its slot, so the count of worn objects has to be set by
	// hand.
	p_ptr->equip_cnt = 1;
	const char body = index_to_label(INVEN_BODY);
	visit(STORE_HOME, std::string("d/") + body + ESC);
	EXPECT_TRUE(said("Hmmm, it seems to be cursed."));
	EXPECT_TRUE(inventory[INVEN_BODY].k_idx);

	// Examining names the object first; the keys left after the pages
	// shown end the visit.
	stock(STORE_GENERAL, make(TV_FLASK, 0, 5, 3));
	stand_at(FEAT_SHOP_FIRST + STORE_GENERAL);
	game_.term().script_keys("la");
	game_.term().on_script_end(ESC, 10);
	do_cmd_store();
	EXPECT_TRUE(said_prefix("Examining "));
}

TEST_F(StoreVisit, BuyAndSellWithAutoHaggle)
{
	auto_haggle = true;
	stock(STORE_GENERAL, make(TV_FLASK, 0, 100, 5));
	// Buy, entry a, Enter for the quantity of one, Enter for the price. The cost is 110 + 11 =
	// 121.
	visit(STORE_GENERAL, std::string("ga\r\r") + ESC);
	// The final price (110) and a tenth of it as tax.
	EXPECT_TRUE(said("You quickly agree upon the price."));
	EXPECT_EQ(p_ptr->au, 1000 - 121);
	EXPECT_TRUE(pack_holds(TV_FLASK, 1));
	EXPECT_EQ(store[STORE_GENERAL].stock[0].number, 4);
	// A price settled without haggling counts neither for nor against the player's record with
	// this owner.
	EXPECT_EQ(store[STORE_GENERAL].good_buy, 0);
	EXPECT_EQ(store[STORE_GENERAL].bad_buy, 0);

	// Selling pays the final price (90) less a tenth.
	visit(STORE_GENERAL, std::string("da\r\r") + ESC);
	// The store pays 90 - 9 = 81, which leaves 1000 - 121 + 81 = 960.
	EXPECT_EQ(p_ptr->au, 1000 - 121 + 81);
	EXPECT_TRUE(said_prefix("You sold "));
	EXPECT_FALSE(pack_holds(TV_FLASK, 1));
	EXPECT_EQ(store[STORE_GENERAL].stock[0].number, 5);

	// Cheap goods are never haggled.
	auto_haggle = false;
	stock(STORE_GENERAL, make(TV_FOOD, 35, 2, 3));
	p_ptr->au = 100;
	visit(STORE_GENERAL, std::string("ga\r\r") + ESC);
	EXPECT_TRUE(said("You eventually agree upon the price."));
	// The final price is 2 * 110% = 2.2, rounded to 2, and no tax is added while auto_haggle is
	// off.
	EXPECT_EQ(p_ptr->au, 100 - 2);

	// Gold short of the price: nothing changes hands.
	p_ptr->au = 50;
	// The food sorts before the flasks, which are now entry b. Offering the whole asking price of
	// 150 leaves nothing to haggle over, so the purse of 50 is what stops the sale.
	visit(STORE_GENERAL, std::string("gb\r150\r") + ESC);
	EXPECT_TRUE(said("You do not have enough gold."));
	EXPECT_EQ(p_ptr->au, 50);
}

TEST_F(StoreVisit, SellingTeachesTheKind)
{
	auto_haggle = true;
	const int k = lookup_kind(TV_POTION, 28);
	ASSERT_NE(k, 0);
	k_info[k].cost = 100;
	k_info[k].aware = false;
	// Built without make(), which would make the player aware of the kind before the sale.
	object_type potion{};
	object_prep(&potion, k);
	inven_carry(&potion);
	ASSERT_FALSE(object_aware_p(&inventory[0]));

	visit(STORE_ALCHEMIST, std::string("da\r") + ESC);
	EXPECT_TRUE(k_info[k].aware);
	object_type known{};
	// A fully known copy supplies the name the message must use: the sale identifies the potion
	// before it is described.
	object_prep(&known, k);
	object_known(&known);
	char name[160];
	object_desc(name, sizeof name, &known, TRUE, ODESC_FULL);
	EXPECT_TRUE(said_prefix(std::string("You sold ") + name + " (a) for ")) << name;
	EXPECT_EQ(inventory[0].k_idx, 0);
}

TEST_F(StoreVisit, HaggleToAcceptance)
{
	stock(STORE_GENERAL, make(TV_FLASK, 0, 100, 5));
	ScriptedRand rolls;
	// Fixes the shopkeeper's rolls, without which the asking prices below would vary from run to
	// run.
	for (int i = 0; i < 100; i++) rolls.push(2);
	// Asking 150, final 110; the store thinks the player starts at 50.
	visit(STORE_GENERAL, std::string("ga\r100\r125\r127\r") + ESC);
	EXPECT_TRUE(said("Ha!  No less than 131 gold pieces."));
	EXPECT_TRUE(said("Ha!  No less than 127 gold pieces."));
	EXPECT_TRUE(said("Accepted!"));
	EXPECT_TRUE(said_prefix("You bought "));
	EXPECT_EQ(p_ptr->au, 1000 - 127);
	// The player paid 127, more than the final price of 110, and that is entered as a bad bargain.
	EXPECT_EQ(store[STORE_GENERAL].bad_buy, 1);

	// An offer above the asking price makes no sense; an offer going
	// backwards is an insult.
	visit(STORE_GENERAL, std::string("ga\r999\r40\r150\r") + ESC);
	EXPECT_TRUE(said("I'm sorry, what was that?"));
	EXPECT_TRUE(said("You will have to do better than that!"));
	EXPECT_EQ(p_ptr->au, 1000 - 127 - 150);
}

TEST_F(StoreVisit, FourthOvershootCallsTheDealOff)
{
	auto_haggle = true;
	stock(STORE_GENERAL, make(TV_FLASK, 0, 100, 5));
	// With a least raise of 1 percent, steps of one gold piece are not taken as insults, so the
	// haggling gets as far as the final price.
	b_info[STORE_GENERAL * z_info->b_max + store[STORE_GENERAL].owner].haggle_per = 1;
	ScriptedRand rolls;
	for (int i = 0; i < 100; i++) rolls.push(2);
	// The final price is 121 with the tax; each offer below it pushes the
	// shopkeeper under it once more.
	visit(STORE_GENERAL, std::string("ga\r100\r101\r102\r103\r") + ESC);
	const std::vector<std::string> msgs = game_.messages();
	const auto finals = std::count_if(msgs.begin(), msgs.end(), [](const std::string &m) {
		// Compares the last 13 characters, the length of "121 is final.", because the words before
		// it vary. The size test keeps the start position from going below zero.
		return m.size() > 13 && m.compare(m.size() - 13, 13, "121 is final.") == 0;
	});
	EXPECT_EQ(finals, 3);
	// Three offers hear that the price is final. The fourth ends the deal and costs one insult,
	// but no gold or goods move.
	EXPECT_EQ(store[STORE_GENERAL].insult_cur, 1);
	EXPECT_EQ(p_ptr->au, 1000);
	EXPECT_FALSE(pack_holds(TV_FLASK, 1));
	EXPECT_FALSE(said_prefix("You bought "));
}

TEST_F(StoreVisit, OwnerThrowsThePlayerOut)
{
	stock(STORE_GENERAL, make(TV_FLASK, 0, 100, 5));
	// At most two insults are borne. Each raise of 1 on a gap of about 100 is some 1 percent, well
	// under the 10 percent this owner expects, so each offer is an insult.
	b_info[STORE_GENERAL * z_info->b_max + store[STORE_GENERAL].owner].insult_max = 2;
	ScriptedRand rolls;
	for (int i = 0; i < 100; i++) rolls.push(2);
	// Three creeping offers: two insults are borne, the third is not, and
	// the visit ends without an Escape.
	visit(STORE_GENERAL, "ga\r51\r52\r53\r");
	EXPECT_TRUE(said("That does it!  You shall waste my time no more!"));
	EXPECT_TRUE(said("Begone, you scoundrel!"));
	// The 2 at the end is the scripted roll added to the fixed ban of 25001 turns.
	EXPECT_EQ(store[STORE_GENERAL].store_open, turn + 25001 + 2);
	EXPECT_EQ(store[STORE_GENERAL].insult_cur, 0);
	EXPECT_EQ(p_ptr->au, 1000);
	EXPECT_EQ(character_icky, 0);

	visit(STORE_GENERAL, "");
	EXPECT_TRUE(said("The doors are locked."));
}

TEST_F(StoreVisit, BuyingTheLastObjectRestocks)
{
	auto_haggle = true;
	stock(STORE_GENERAL, make(TV_FLASK, 0, 10, 1));
	visit(STORE_GENERAL, std::string("ga\r") + ESC);
	// Whether the old owner stays or is replaced is left to chance, so either message will do. The
	// shelves are refilled in both cases.
	EXPECT_TRUE(said("The shopkeeper brings out some new stock.") || said("The shopkeeper retires."));
	EXPECT_GE(store[STORE_GENERAL].stock_num, 6);
}

TEST_F(StoreVisit, HomeTakesAndKeepsUpToItsCapacity)
{
	// Worth nothing, which a store would refuse but the home accepts.
	object_type flask = make(TV_FLASK, 0, 0, 2);
	inven_carry(&flask);
	visit(STORE_HOME, std::string("da2\r") + ESC);
	EXPECT_TRUE(said_prefix("You drop "));
	EXPECT_EQ(store[STORE_HOME].stock_num, 1);
	EXPECT_FALSE(pack_holds(TV_FLASK, 2));

	visit(STORE_HOME, std::string("ga2\r") + ESC);
	EXPECT_TRUE(said_prefix("You have "));
	EXPECT_TRUE(pack_holds(TV_FLASK, 2));
	EXPECT_EQ(store[STORE_HOME].stock_num, 0);
	// Nothing is paid for moving things in or out of the home.
	EXPECT_EQ(p_ptr->au, 1000);

	for (int i = 0; i < STORE_INVEN_MAX; i++) {
		object_type arrows = make(TV_ARROWS, 1, 1, 1);
		// A different bonus on each arrow makes it an entry of its own, so that 24 of them fill
		// the home.
		arrows.to_d = static_cast<s16b>(i + 1);
		stock(STORE_HOME, arrows);
	}
	ASSERT_EQ(store[STORE_HOME].stock_num, STORE_INVEN_MAX);
	// The flasks match nothing in the full home, so they cannot join a stack and stay in the pack.
	visit(STORE_HOME, std::string("da2\r") + ESC);
	EXPECT_TRUE(said("Your home is full."));
	EXPECT_TRUE(pack_holds(TV_FLASK, 2));
}

TEST_F(StoreVisit, BlackMarketRequestIntoThePack)
{
	auto_haggle = true;
	int arrow = 0;
	// Takes the first arrow kind that has a price and is not reserved for artifacts. The kind
	// number differs with the data file, so it is searched for.
	for (int k = 1; k < z_info->k_max && !arrow; k++) {
		if (k_info[k].tval == TV_ARROWS && k_info[k].cost && !(k_info[k].flags3 & TR3_INSTA_ART)) arrow = k;
	}
	ASSERT_NE(arrow, 0);
	k_info[arrow].cost = 10;
	object_type probe{};
	object_prep(&probe, arrow);
	std::string keys = "re";  // the class menu's row of arrows
	keys += "a20\r";           // the first kind, twenty of them
	// The ego question comes up just for kinds that can have one, so the answer is added only
	// then. A stray n would be read by the next prompt.
	if (is_egoable(&probe)) keys += "n";
	keys += "\r";
	keys += ESC;
	p_ptr->au = 2000;
	visit(STORE_BLACK_MARKET, keys);
	// Twice the black market's final price of 22, a tenth as tax, twenty
	// times over.
	EXPECT_TRUE(said_prefix("Requesting "));
	EXPECT_TRUE(said_prefix("You requested "));
	// Each arrow costs 2 * 22 = 44 plus 4 tax, so 48, and twenty cost 960 of the 2000.
	EXPECT_EQ(p_ptr->au, 2000 - 20 * 48);
	EXPECT_TRUE(pack_holds(TV_ARROWS, 20));

	// The menus' labels run a-t, A-T and then from '0'.
	EXPECT_EQ(request_label(0), 'a');
	EXPECT_EQ(request_label(19), 't');
	EXPECT_EQ(request_label(20), 'A');
	EXPECT_EQ(request_label(40), '0');
	// Twenty small and twenty capital letters take 0 to 39. Index 56 is then 16 characters past
	// '0', which is '@'. The letter u lies outside the small range and gives -1.
	EXPECT_EQ(request_label(56), '@');
	EXPECT_EQ(request_label_index('t'), 19);
	EXPECT_EQ(request_label_index('T'), 39);
	EXPECT_EQ(request_label_index('@'), 56);
	EXPECT_EQ(request_label_index('u'), -1);
}

TEST_F(StoreVisit, RequestWithAnEgo)
{
	auto_haggle = true;
	int sword = 0;
	for (int k = 1; k < z_info->k_max && !sword; k++) {
		if (k_info[k].tval == TV_SWORD && k_info[k].cost && !(k_info[k].flags3 & TR3_INSTA_ART)) sword = k;
	}
	ASSERT_NE(sword, 0);
	object_type probe{};
	object_prep(&probe, sword);
	ASSERT_TRUE(is_egoable(&probe));
	// Enough for any ego, whose price is not known beforehand. For the same reason the last check
	// asks only that something was paid.
	p_ptr->au = 20000000;
	// The first class (swords), its first kind, one of it, an ego: the
	// first listed.
	visit(STORE_BLACK_MARKET, std::string("raa1\rya\r") + ESC);
	EXPECT_TRUE(said_prefix("You requested "));
	bool found = false;
	for (int i = 0; i < INVEN_PACK; i++) {
		if (inventory[i].k_idx == sword) {
			found = true;
			// A nonzero name2 shows that the sword carries an ego.
			EXPECT_NE(inventory[i].name2, 0);
			EXPECT_TRUE(object_known_p(&inventory[i]));
		}
	}
	EXPECT_TRUE(found);
	EXPECT_LT(p_ptr->au, 20000000);
}

TEST_F(StoreVisit, SellingFromTheFloor)
{
	auto_haggle = true;
	object_type flask = make(TV_FLASK, 0, 100, 2);
	const s16b o_idx = floor_carry(p_ptr->py, p_ptr->px, &flask);
	ASSERT_GT(o_idx, 0);
	stand_at(FEAT_SHOP_FIRST + STORE_GENERAL);
	// The minus key picks the object on the floor instead of one from the pack, and 2 sells the
	// whole pile.
	game_.term().script_keys(std::string("d-2\r\r") + ESC);
	do_cmd_store();
	// The floor pair takes the count; the message shows no pack letter.
	EXPECT_TRUE(said_prefix("You sold "));
	// The floor slot is emptied once the whole pile is sold, at 81 gold for each flask.
	EXPECT_EQ(o_list[o_idx].k_idx, 0);
	EXPECT_EQ(p_ptr->au, 1000 + 2 * 81);
	EXPECT_EQ(store[STORE_GENERAL].stock[0].number, 2);
}

TEST_F(StoreVisit, DuelGuild)
{
	p_ptr->lev = 2;  // a fee of 200
	p_ptr->au = 250;
	stand_at(FEAT_DUEL_GUILD);
	game_.term().script_keys(std::string("r") + ESC);
	do_cmd_store();
	EXPECT_TRUE(said("Your request has been granted.  100 enemies await you in the Duel Arena!"));
	EXPECT_EQ(p_ptr->pending_duel, 2);
	EXPECT_EQ(p_ptr->au, 50);
	EXPECT_EQ(p_ptr->energy_use, 100);

	// Both commands are refused while a duel is pending, which is why the message must appear
	// twice.
	game_.term().script_keys(std::string("ar") + ESC);
	do_cmd_store();
	const std::vector<std::string> msgs = game_.messages();
	EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "You already have a fight pending."), 2);

	// With no duel pending the request gets as far as the fee, and the 50 gold left do not cover
	// 200.
	p_ptr->pending_duel = 0;
	game_.term().script_keys(std::string("rZ") + ESC);
	do_cmd_store();
	EXPECT_TRUE(said("You do not have enough gold."));
	EXPECT_TRUE(said("That command does not work here."));
	EXPECT_EQ(p_ptr->pending_duel, 0);
}

} // namespace
