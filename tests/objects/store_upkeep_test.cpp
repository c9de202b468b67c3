// Store prices, stock keeping and turnover on the real library: the price
// table over owners, races and charisma, the stock's order, stacking and
// capacity, and what many days of turnover leave in every store.
#include "objects/store.h"

#include "objects/kind.h"
#include "objects/knowledge.h"
#include "objects/object.h"
#include "objects/tval.h"
#include "objects/value.h"
#include "platform/quark.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/level_world.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

class StoreUpkeep : public ::testing::Test {
protected:
	void SetUp() override
	{
		world_.arrive(1, 4242);
		for (int n = 0; n < MAX_STORES; n++) store_init(n);
	}

	// A known object of `kind` worth exactly `value` gold.
	object_type valued(int tval, int sval, s32b value, int number = 1)
	{
		const int k = lookup_kind(tval, sval);
		EXPECT_NE(k, 0);
		k_info[k].cost = value;
		object_type o{};
		object_prep(&o, k);
		o.number = static_cast<byte>(number);
		object_known(&o);
		return o;
	}

	LevelWorld world_;
	GlobalGuard<decltype(store_num)> keep_num_{store_num};
	GlobalGuard<decltype(st_ptr)> keep_st_{st_ptr};
	GlobalGuard<decltype(ot_ptr)> keep_ot_{ot_ptr};
};

TEST_F(StoreUpkeep, PriceTableOverOwnersRacesAndCharisma)
{
	// The race factors of a two-race world: [owner race][player race].
	byte factors[] = {100, 120, 110, 100};
	GlobalGuard keep_g(g_info, factors);
	GlobalGuard<decltype(z_info->p_max)> keep_p(z_info->p_max, 2);
	GlobalGuard<decltype(p_ptr->prace)> keep_race(p_ptr->prace);
	GlobalGuard<decltype(p_ptr->stat_ind)> keep_ind(p_ptr->stat_ind);

	struct Case {
		int store;
		int owner_race, player_race, chr_index, greed;
		s32b value;
		s32b asks, pays;
	};
	const Case cases[] = {
		// A fair owner of the player's race with average charisma.
		{STORE_GENERAL, 0, 0, 15, 110, 1000, 1100, 900},
		// The plainest customer pays dearly and is paid little.
		{STORE_GENERAL, 0, 0, 0, 120, 1000, 1500, 500},
		// An owner of another race charges more (factor 120).
		{STORE_ARMOURY, 0, 1, 15, 110, 1000, 1300, 700},
		{STORE_ARMOURY, 1, 0, 15, 110, 1000, 1200, 800},
		// High charisma: never below the value when buying, never above
		// it when selling.
		{STORE_MAGIC, 0, 0, 37, 105, 1000, 1000, 1000},
		{STORE_MAGIC, 1, 1, 37, 100, 1000, 1000, 1000},
		// Rounding to the nearest gold piece.
		{STORE_TEMPLE, 0, 0, 15, 110, 7, 8, 6},
		// The black market asks double and pays half.
		{STORE_BLACK_MARKET, 0, 0, 15, 110, 1000, 2200, 450},
		{STORE_BLACK_MARKET, 0, 0, 15, 110, 1, 2, 1},
		// A sum beyond 32 bits is clamped, never wrapped.
		{STORE_BLACK_MARKET, 0, 1, 0, 255, 2000000000, INT32_MAX, 0},
		{STORE_GENERAL, 0, 0, 15, 110, 0, 0, 0},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(::testing::Message() << "store " << c.store << " value " << c.value << " greed " << c.greed);
		owner_type owner{};
		owner.owner_race = static_cast<byte>(c.owner_race);
		store_num = c.store;
		ot_ptr = &owner;
		p_ptr->prace = static_cast<byte>(c.player_race);
		p_ptr->stat_ind[A_CHR] = static_cast<s16b>(c.chr_index);
		const object_type o = valued(TV_FLASK, 0, c.value);
		EXPECT_EQ(price_item(&o, c.greed, FALSE), c.asks);
		if (c.pays) {
			EXPECT_EQ(price_item(&o, c.greed, TRUE), c.pays);
		} else {
			EXPECT_LE(price_item(&o, c.greed, TRUE), 1);
		}
	}
}

TEST_F(StoreUpkeep, WhatEachStoreBuys)
{
	struct Case {
		int tval, sval;
		std::vector<int> buyers;
	};
	const Case cases[] = {
		{TV_FLASK, 0, {STORE_GENERAL, STORE_BLACK_MARKET}},
		{TV_LITE, 0, {STORE_GENERAL, STORE_BLACK_MARKET}},
		{TV_ARROWS, 1, {STORE_GENERAL, STORE_WEAPONSMITH, STORE_BLACK_MARKET}},
		{TV_POTION, 28, {STORE_TEMPLE, STORE_ALCHEMIST, STORE_MAGIC, STORE_BLACK_MARKET}},
		{TV_HAFTED_WEAPON, 2, {STORE_WEAPONSMITH, STORE_TEMPLE, STORE_BLACK_MARKET}},
		{TV_SWORD, 4, {STORE_WEAPONSMITH, STORE_BLACK_MARKET}},
		{TV_BOOTS, 2, {STORE_ARMOURY, STORE_BLACK_MARKET}},
		{TV_RING, 23, {STORE_MAGIC, STORE_BLACK_MARKET}},
	};
	for (const Case &c : cases) {
		object_type o = valued(c.tval, c.sval, 50);
		for (int s = 0; s < MAX_STORES; s++) {
			store_select(s);
			const bool wanted = s == STORE_HOME ||
			                    std::find(c.buyers.begin(), c.buyers.end(), s) != c.buyers.end();
			EXPECT_EQ(store_will_buy(&o), wanted) << "tval " << c.tval << " store " << s;
		}
		// Nothing of no worth is bought, except by the home.
		k_info[o.k_idx].cost = 0;
		store_select(c.buyers.front());
		EXPECT_FALSE(store_will_buy(&o));
		store_select(STORE_HOME);
		EXPECT_TRUE(store_will_buy(&o));
	}
}

TEST_F(StoreUpkeep, StockIsSortedStackedAndBounded)
{
	store_select(STORE_GENERAL);
	object_type cheap_torch = valued(TV_LITE, 0, 5);
	object_type lantern = valued(TV_LITE, 1, 100);
	object_type flask = valued(TV_FLASK, 0, 3, 5);
	object_type food = valued(TV_FOOD, 35, 4, 2);

	EXPECT_EQ(store_carry(&lantern), 0);
	EXPECT_EQ(store_carry(&food), 0);       // the higher tval first
	EXPECT_EQ(store_carry(&cheap_torch), 1); // torch (sval 0) before lantern
	EXPECT_EQ(store_carry(&flask), 1);
	ASSERT_EQ(st_ptr->stock_num, 4);
	EXPECT_EQ(st_ptr->stock[0].tval, TV_FOOD);
	EXPECT_EQ(st_ptr->stock[1].tval, TV_FLASK);
	EXPECT_EQ(st_ptr->stock[2].sval, SV_LITE_TORCH);
	EXPECT_EQ(st_ptr->stock[3].sval, SV_LITE_LANTERN);

	// A like object joins its stack, up to 99; a feeling and an
	// inscription do not survive the store.
	object_type more = flask;
	more.number = 98;
	more.note = quark_add("mine");
	more.discount = INSCRIP_AVERAGE;
	EXPECT_EQ(store_carry(&more), 1);
	EXPECT_EQ(st_ptr->stock[1].number, 99);
	EXPECT_EQ(st_ptr->stock_num, 4);
	object_type felt = lantern;
	felt.note = quark_add("mine");
	felt.discount = INSCRIP_GOOD;
	EXPECT_EQ(store_carry(&felt), 3);
	EXPECT_EQ(st_ptr->stock[3].number, 2);
	EXPECT_EQ(st_ptr->stock[3].note, 0);
	EXPECT_EQ(st_ptr->stock[3].discount, 0);

	// A discounted object is a stack of its own.
	object_type sale = flask;
	sale.discount = 25;
	EXPECT_EQ(store_carry(&sale), 2);
	EXPECT_EQ(st_ptr->stock_num, 5);

	// The worthless are refused.
	object_type junk = valued(TV_FOOD, 38, 0);
	EXPECT_EQ(store_carry(&junk), -1);

	// A full store takes only what stacks, and says so beforehand.
	while (st_ptr->stock_num < st_ptr->stock_size) {
		object_type filler = valued(TV_ARROWS, 1, 1);
		filler.to_d = static_cast<s16b>(st_ptr->stock_num);
		ASSERT_GE(store_carry(&filler), 0);
	}
	object_type newcomer = valued(TV_DIGGER, 1, 40);
	EXPECT_FALSE(store_check_num(&newcomer));
	EXPECT_EQ(store_carry(&newcomer), -1);
	object_type stacker = lantern;
	EXPECT_TRUE(store_check_num(&stacker));
	EXPECT_GE(store_carry(&stacker), 0);

	// Selling off a slot closes the gap; counts stay within a byte.
	const int before = st_ptr->stock_num;
	const s16b second = st_ptr->stock[1].k_idx;
	store_item_increase(0, -300);
	EXPECT_EQ(st_ptr->stock[0].number, 0);
	store_item_optimize(0);
	EXPECT_EQ(st_ptr->stock_num, before - 1);
	EXPECT_EQ(st_ptr->stock[0].k_idx, second);
	EXPECT_EQ(st_ptr->stock[st_ptr->stock_num].k_idx, 0);
}

TEST_F(StoreUpkeep, HomeTakesAnythingUntilFull)
{
	store_select(STORE_HOME);
	object_type junk = valued(TV_FOOD, 38, 0);
	EXPECT_EQ(home_carry(&junk), 0);
	object_type again = junk;
	EXPECT_EQ(home_carry(&again), 0);
	EXPECT_EQ(st_ptr->stock[0].number, 2);
	object_type sword = valued(TV_SWORD, 4, 300);
	EXPECT_EQ(home_carry(&sword), 1);  // the higher tval (food) first
	EXPECT_EQ(st_ptr->stock_num, 2);

	for (int i = 0; st_ptr->stock_num < STORE_INVEN_MAX; i++) {
		object_type arrows = valued(TV_ARROWS, 1, 1);
		arrows.to_d = static_cast<s16b>(i + 1);
		ASSERT_GE(home_carry(&arrows), 0);
	}
	object_type one_more = valued(TV_DIGGER, 1, 40);
	EXPECT_FALSE(store_check_num(&one_more));
	EXPECT_EQ(home_carry(&one_more), -1);
	object_type stacks = junk;
	EXPECT_TRUE(store_check_num(&stacks));
}

TEST_F(StoreUpkeep, ManyDaysOfTurnover)
{
	const s16b rating_before = rating;
	for (int n = 0; n < MAX_STORES; n++) {
		if (n == STORE_HOME) continue;
		for (int i = 0; i < 10; i++) store_maint(n);
	}
	for (int day = 0; day < 60; day++) {
		for (int n = 0; n < MAX_STORES; n++) {
			if (n == STORE_HOME) continue;
			SCOPED_TRACE(::testing::Message() << "store " << n << " day " << day);
			const int had = store[n].stock_num;
			store_maint(n);
			const store_type &s = store[n];
			EXPECT_LE(s.stock_num, 18);
			// Row 6 has only three kinds, so few distinct stacks exist.
			if (n != STORE_VENDING_MACHINE) {
				EXPECT_GE(s.stock_num, std::min(had, 6));
				EXPECT_GE(s.stock_num, 6);
			}
			for (int i = 0; i < s.stock_num; i++) {
				const object_type &o = s.stock[i];
				ASSERT_NE(o.k_idx, 0);
				EXPECT_GE(o.number, 1);
				EXPECT_LE(o.number, 99);
				EXPECT_TRUE(object_known_p(&o));
				EXPECT_NE(o.tval, TV_CHEST);
				if (i > 0) {
					const object_type &p = s.stock[i - 1];
					EXPECT_TRUE(p.tval > o.tval || (p.tval == o.tval && p.sval <= o.sval));
					EXPECT_FALSE(store_object_similar(&p, &o));
				}
				if (n == STORE_BLACK_MARKET) {
					EXPECT_FALSE(black_market_crap(&o));
					object_type full = o;
					full.discount = 0;
					EXPECT_GE(object_value(&full), 10);
					store_select(n);
					EXPECT_GE(price_item(&o, ot_ptr->min_inflate, FALSE), 2 * object_value(&o) - 1);
				} else {
					EXPECT_TRUE(std::find(s.table, s.table + s.table_num, o.k_idx) != s.table + s.table_num);
					EXPECT_GT(object_value(&o), 0);
					if (n < STORE_BLACK_MARKET) {
						store_select(n);
						EXPECT_TRUE(store_will_buy(&o));
					}
				}
				if (o.tval == TV_LITE && o.sval == SV_LITE_TORCH) {
					EXPECT_EQ(o.pval, 2500);
				}
			}
		}
	}
	EXPECT_EQ(rating, rating_before);
	for (int i = 0; i < STORE_INVEN_MAX; i++) EXPECT_EQ(store[STORE_HOME].stock[i].k_idx, 0);
}

TEST_F(StoreUpkeep, ShuffleChangesOwnerAndMarksDown)
{
	store_select(STORE_ARMOURY);
	object_type boots = valued(TV_BOOTS, 2, 50);
	boots.ident |= IDENT_FIXED;
	object_type helm = valued(TV_HELM, 2, 50);
	helm.discount = 10;
	store_carry(&boots);
	store_carry(&helm);
	st_ptr->insult_cur = 3;
	st_ptr->good_buy = 4;
	st_ptr->store_open = 999;
	for (int i = 0; i < 20; i++) {
		const int old = store[STORE_ARMOURY].owner;
		store_shuffle(STORE_ARMOURY);
		EXPECT_NE(store[STORE_ARMOURY].owner, old);
		EXPECT_LT(store[STORE_ARMOURY].owner, z_info->b_max);
	}
	const store_type &s = store[STORE_ARMOURY];
	EXPECT_EQ(s.insult_cur, 0);
	EXPECT_EQ(s.good_buy, 0);
	EXPECT_EQ(s.store_open, 0);
	for (int i = 0; i < s.stock_num; i++) {
		EXPECT_EQ(s.stock[i].ident & IDENT_FIXED, 0);
		EXPECT_EQ(s.stock[i].discount, s.stock[i].tval == TV_HELM ? 10 : 40);
	}

	// With a single owner per store the owner stays.
	GlobalGuard<decltype(z_info->b_max)> keep_b(z_info->b_max, 1);
	store[STORE_GENERAL].owner = 0;
	store_shuffle(STORE_GENERAL);
	EXPECT_EQ(store[STORE_GENERAL].owner, 0);
}

TEST_F(StoreUpkeep, MassRollAndLabels)
{
	EXPECT_EQ(mass_roll(4, 1), 4);
	EXPECT_EQ(mass_roll(0, 5), 0);
	for (int i = 0; i < 50; i++) {
		const int r = mass_roll(3, 5);
		EXPECT_GE(r, 0);
		EXPECT_LE(r, 12);
	}
	EXPECT_EQ(store_to_label(0), 'a');
	EXPECT_EQ(store_to_label(23), 'x');
}

} // namespace
