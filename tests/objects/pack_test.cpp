// The pack keeps its slots packed, sorted and counted; stacks merge; the
// overflow slot takes what the pack cannot; taking off and dropping move
// the right quantities and say so.
#include "objects/pack.h"
#include "objects/knowledge.h"
#include "objects/object_world.h"
#include "platform/message.h"
#include "platform/term.h"
#include "world/map.h"
#include "player/race_class.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/headless_term.h"
#include "support/message_capture.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Msgs = std::vector<std::string>;

// Names an object by kind and count, the way the game's namer would shape it.
void test_namer(char *buf, std::size_t max, const object_type *o, int pref, int)
{
	// The position in this list is the kind's number from the K_ enum, so a kind inserted there
	// needs its name at the same place here. K_CHEST (7) and K_QUEST (17) read "Book" and "Prayer
	// Book" because SetUp turns them into spell books.
	static const char *const names[K_MAX] = {"?", "Potion", "Blue Potion", "Sword", "Arrow", "Wand", "Rod", "Book",
	                                         "Ring", "Junk", "Cursed Boots", "Boots", "Ration", "Staff", "Mecha",
	                                         "Amulet", "Scroll", "Prayer Book", "Deep Potion", "Gold"};
	const char *name = (o->k_idx > 0 && o->k_idx < K_MAX) ? names[o->k_idx] : "?";
	// Without pref the bare name comes out, as in "the Sword"; with it the count leads, and a
	// count of 0 gives "no more Potion". Names are not put in the plural, so five arrows read "5
	// Arrow" in the expected messages.
	if (!pref) std::snprintf(buf, max, "%s", name);
	else if (!o->number) std::snprintf(buf, max, "no more %s", name);
	else std::snprintf(buf, max, "%d %s", o->number, name);
}

// Fixture that gives each test an empty pack and bare equipment on top of the ObjectWorld tables.
// Tests fill slots through put() or the pack's own functions, then compare the slots, the running
// counters in p_ptr and the captured messages.
class Pack : public ::testing::Test {
protected:
	// Runs after the members are built, so the guards below already hold the old values of the
	// globals changed here.
	void SetUp() override
	{
		// K_CHEST and K_QUEST become the two realms' books.
		w_.kind(K_CHEST, TV_MAGIC_BOOK, 0, 25);
		w_.kind(K_QUEST, TV_PRIEST_BOOK, 0, 25);
		// With each kind aware, awareness does not affect the order unless a test switches it off.
		// The uniform weight of 10, with 40 for the sword, keeps expected totals easy to work out
		// by hand.
		for (auto &k : w_.kinds()) {
			k.aware = true;
			k.weight = 10;
		}
		w_.kinds()[K_SWORD].weight = 40;
		// The @ lies at (1, 1), where ObjectWorld puts the player; dropped objects are looked for
		// there.
		grid_lay({
			"#####",
			"#@..#",
			"#...#",
			"#####",
		});
		// No guard is needed here for this hook: ObjectWorld holds one and puts the old value back
		// when w_ dies.
		object_desc_hook = test_namer;
		// The bits the pack asks for are read by the tests, not served.
		redraw_stuff_hook = window_stuff_hook = nullptr;
		// The inventory is a global, so the slots are emptied before the counters below are set to
		// zero; the two must agree, since put() only adds to them.
		for (auto &o : inventory) object_wipe(&o);
		// This makes K_CHEST the book of the player's own realm, and leaves K_QUEST as the other
		// realm's.
		cls_.spell_book = TV_MAGIC_BOOK;
		cp_ptr = &cls_;
		p_ptr->inven_cnt = p_ptr->equip_cnt = 0;
		p_ptr->total_weight = 0;
		p_ptr->stat_ind[A_STR] = 0;  // holds 4 pounds
		p_ptr->notice = p_ptr->update = p_ptr->window = 0;
	}
	// An object of a kind; known when asked.
	static object_type obj(int k_idx, int number = 1, bool known = false)
	{
		object_type o = ObjectWorld::make(k_idx, number);
		if (known) object_known(&o);
		return o;
	}
	// Lays an object into a slot as if it had been carried or worn there.
	static void put(int slot, const object_type &o)
	{
		// A plain assignment: nothing is sorted, merged or checked. The slot must be empty
		// beforehand, or the counters would include the object that was overwritten as well.
		inventory[slot] = o;
		// The overflow slot INVEN_PACK (23) lies below INVEN_WIELD (24), so an object there counts
		// as part of the pack.
		if (slot < INVEN_WIELD) p_ptr->inven_cnt++;
		else p_ptr->equip_cnt++;
		p_ptr->total_weight += o.number * o.weight;
	}
	static std::vector<s16b> kinds_in_pack()
	{
		std::vector<s16b> out;
		// Stops at the first empty slot, so a gap left in the pack shows up as a list that is too
		// short. The bound includes the overflow slot.
		for (int i = 0; i <= INVEN_PACK && inventory[i].k_idx; i++) out.push_back(inventory[i].k_idx);
		return out;
	}
	static s32b weight_of_all()
	{
		// Adds up pack and equipment afresh, as a check on p_ptr->total_weight, which the pack
		// functions keep by adding and subtracting.
		s32b sum = 0;
		for (const auto &o : inventory) sum += o.number * o.weight;
		return sum;
	}
	// Messages since the last call.
	Msgs taken()
	{
		// The capture hands over its whole list, and seen_ marks how much of it earlier calls
		// returned. With two messages read and three captured, only the third comes back. The list
		// must not shrink between calls, or the start would lie past its end.
		Msgs all = mc_.messages();
		Msgs out(all.begin() + static_cast<long>(seen_), all.end());
		seen_ = all.size();
		return out;
	}

	// Members die in reverse order, so the guards below restore their globals before cls_ and the
	// tables of w_ go away. In particular cp_ptr stops pointing at cls_ while cls_ still exists.
	ObjectWorld w_;
	MessageCapture mc_;
	player_class cls_{};
	GlobalGuard<decltype(inventory)> keep_inventory_{inventory};
	GlobalGuard<decltype(cp_ptr)> keep_class_{cp_ptr};
	GlobalGuard<decltype(redraw_stuff_hook)> keep_redraw_{redraw_stuff_hook};
	GlobalGuard<decltype(window_stuff_hook)> keep_window_{window_stuff_hook};
	std::size_t seen_ = 0;
};

TEST_F(Pack, LabelsNameSlotsAndOnlyOccupiedOnesAreFound)
{
	put(0, obj(K_POTION));
	put(INVEN_PACK, obj(K_SCROLL));
	put(INVEN_WIELD, obj(K_SWORD));
	put(INVEN_RIDING, obj(K_MECHA));
	// Letters start again at 'a' with the equipment: slot 30 is 30 - 24 = 6 places on, which gives
	// 'g'.
	struct Row { int slot; char label; } labels[] = {
		{0, 'a'}, {1, 'b'}, {22, 'w'}, {23, 'x'}, {24, 'a'}, {30, 'g'}, {36, 'm'},
	};
	for (auto r : labels) EXPECT_EQ(index_to_label(r.slot), r.label) << r.slot;

	// -1 means that the letter names no occupied slot. 'b' fits slots 1 and 25, both empty. 'y'
	// would be 24 counted from the start of the pack, which is the wielded sword, so the pack
	// lookup must stop at 'x'. '`' is the character just before 'a' and tests the lower bound.
	struct Find { int c; int inven; int equip; } finds[] = {
		{'a', 0, INVEN_WIELD}, {'b', -1, -1}, {'x', INVEN_PACK, -1}, {'m', -1, INVEN_RIDING},
		{'n', -1, -1}, {'y', -1, -1}, {'A', -1, -1}, {'`', -1, -1}, {'0', -1, -1},
	};
	for (auto f : finds) {
		EXPECT_EQ(label_to_inven(f.c), f.inven) << static_cast<char>(f.c);
		EXPECT_EQ(label_to_equip(f.c), f.equip) << static_cast<char>(f.c);
	}
}

TEST_F(Pack, WieldSlotByClassAndRingsGoRightThenLeft)
{
	// -1 marks classes that are not worn. No equipment is on yet, so a ring goes to the right
	// hand.
	struct Row { int tval; int slot; } rows[] = {
		{TV_DIGGER, INVEN_WIELD}, {TV_HAFTED_WEAPON, INVEN_WIELD}, {TV_POLEARM, INVEN_WIELD},
		{TV_SWORD, INVEN_WIELD}, {TV_BOW, INVEN_SHOOT}, {TV_AMULET, INVEN_NECK}, {TV_LITE, INVEN_LIGHT},
		{TV_SOFT_ARMOR, INVEN_BODY}, {TV_HARD_ARMOR, INVEN_BODY}, {TV_DRAGON_SCALE_MAIL, INVEN_BODY},
		{TV_CLOAK, INVEN_ABOUT}, {TV_COSTUME, INVEN_ABOUT}, {TV_SHIELD, INVEN_ARM}, {TV_HELM, INVEN_HEAD},
		{TV_CROWN, INVEN_HEAD}, {TV_GLOVES, INVEN_HANDS}, {TV_BOOTS, INVEN_FEET}, {TV_MECHAS, INVEN_RIDING},
		{TV_TEMP_MECHA, INVEN_RIDING}, {TV_RING, INVEN_RIGHT}, {TV_POTION, -1}, {TV_ARROWS, -1},
		{TV_MAGIC_BOOK, -1}, {TV_GOLD, -1}, {TV_SPIKES, -1},
	};
	for (auto r : rows) {
		object_type o{};
		// The kind number is the same for each row and does not match its tval, so the answer has
		// to come from the object's own tval.
		o.k_idx = 1;
		o.tval = static_cast<byte>(r.tval);
		EXPECT_EQ(wield_slot(&o), r.slot) << r.tval;
	}
	const object_type ring = obj(K_RING);
	put(INVEN_LEFT, ring);
	EXPECT_EQ(wield_slot(&ring), INVEN_RIGHT);  // the left hand alone does not count
	put(INVEN_RIGHT, ring);
	EXPECT_EQ(wield_slot(&ring), INVEN_LEFT);
}

TEST_F(Pack, SlotWordsAndTooHeavyWeapons)
{
	// The pack wording covers the overflow slot as well as the ordinary ones, hence the two last
	// rows.
	struct Row { int slot; const char *mention; const char *describe; } rows[] = {
		{INVEN_WIELD, "Wielding", "attacking monsters with"},
		{INVEN_SHOOT, "Shooting", "shooting missiles with"},
		{INVEN_LEFT, "On left hand", "wearing on your left hand"},
		{INVEN_RIGHT, "On right hand", "wearing on your right hand"},
		{INVEN_NECK, "Around neck", "wearing around your neck"},
		{INVEN_LIGHT, "Light source", "using to light the way"},
		{INVEN_BODY, "On body", "wearing on your body"},
		{INVEN_ABOUT, "About body", "wearing on your back"},
		{INVEN_ARM, "On arm", "wearing on your arm"},
		{INVEN_HEAD, "On head", "wearing on your head"},
		{INVEN_HANDS, "On hands", "wearing on your hands"},
		{INVEN_FEET, "On feet", "wearing on your feet"},
		{INVEN_RIDING, "Riding", "Riding on"},
		{0, "In pack", "carrying in your pack"},
		{INVEN_PACK, "In pack", "carrying in your pack"},
	};
	for (auto r : rows) {
		EXPECT_STREQ(mention_use(r.slot), r.mention) << r.slot;
		EXPECT_STREQ(describe_use(r.slot), r.describe) << r.slot;
	}
	// 4 pounds are the most this strength holds; 5 are too many.
	inventory[INVEN_WIELD] = obj(K_SWORD);
	inventory[INVEN_SHOOT] = obj(K_SWORD);
	// Weights are in tenths of a pound and compared in whole pounds: 49 counts as 4 and is still
	// held, while 50 counts as 5 and is too heavy.
	inventory[INVEN_WIELD].weight = inventory[INVEN_SHOOT].weight = 49;
	EXPECT_STREQ(mention_use(INVEN_WIELD), "Wielding");
	EXPECT_STREQ(mention_use(INVEN_SHOOT), "Shooting");
	inventory[INVEN_WIELD].weight = inventory[INVEN_SHOOT].weight = 50;
	EXPECT_STREQ(mention_use(INVEN_WIELD), "Just lifting");
	EXPECT_STREQ(describe_use(INVEN_WIELD), "just lifting");
	EXPECT_STREQ(mention_use(INVEN_SHOOT), "Just holding");
	EXPECT_STREQ(describe_use(INVEN_SHOOT), "just holding");
}

TEST_F(Pack, CarryingSortsNewObjectsAndStacksSimilarOnes)
{
	// The position, mark, pile link and holder are filled in as for an object lying on a floor or
	// held by a monster. The pack copy must have them cleared, or it would still seem linked to a
	// pile.
	object_type potion = obj(K_POTION, 2);
	potion.iy = potion.ix = 1;
	potion.marked = 1;
	potion.next_o_idx = 5;
	potion.held_m_idx = 2;
	EXPECT_EQ(inven_carry(&potion), 0);
	EXPECT_EQ(inventory[0].iy, 0);
	EXPECT_EQ(inventory[0].marked, 0);
	EXPECT_EQ(inventory[0].next_o_idx, 0);
	EXPECT_EQ(inventory[0].held_m_idx, 0);
	// A new slot asks for merging and sorting later through p_ptr->notice; notice_stuff does that
	// work.
	EXPECT_EQ(p_ptr->notice, PN_COMBINE | PN_REORDER);
	EXPECT_EQ(p_ptr->update, PU_BONUS);
	EXPECT_EQ(p_ptr->window, PW_INVEN);

	object_type sword = obj(K_SWORD);  // lower class: behind
	EXPECT_EQ(inven_carry(&sword), 1);
	object_type scroll = obj(K_SCROLL);  // between the two, moving the sword up
	EXPECT_EQ(inven_carry(&scroll), 1);
	object_type book = obj(K_CHEST);  // the realm's book: first of all
	EXPECT_EQ(inven_carry(&book), 0);
	EXPECT_EQ(kinds_in_pack(), (std::vector<s16b>{K_CHEST, K_POTION, K_SCROLL, K_SWORD}));

	// Cleared so that the check after the merge shows what that one call asks for.
	p_ptr->notice = 0;
	object_type more = obj(K_POTION, 3);
	// The potions are in slot 1 since the book went in front. The 3 join the 2 there, so the count
	// of slots stays at 4.
	EXPECT_EQ(inven_carry(&more), 1);
	EXPECT_EQ(inventory[1].number, 5);
	EXPECT_EQ(p_ptr->inven_cnt, 4);
	EXPECT_EQ(p_ptr->notice, 0u);  // a stack needs no sorting
	EXPECT_EQ(p_ptr->total_weight, weight_of_all());
	// One book, five potions, the sword and one scroll: 10 + 50 + 40 + 10 = 110.
	EXPECT_EQ(p_ptr->total_weight, 10 + 5 * 10 + 40 + 10);

	// An object without a kind is refused with -1 and takes no slot.
	object_type nothing{};
	EXPECT_EQ(inven_carry(&nothing), -1);
	EXPECT_EQ(p_ptr->inven_cnt, 4);
	EXPECT_TRUE(taken().empty());
}

TEST_F(Pack, AFullPackOverflowsIntoTheClassOverflowSlotOnce)
{
	for (bool small : {false, true}) {
		SCOPED_TRACE(small ? "small pack" : "full pack");
		for (auto &o : inventory) object_wipe(&o);
		p_ptr->inven_cnt = 0;
		p_ptr->total_weight = 0;
		cls_.flags = small ? CF_SMALL_PACK : 0;
		// The limit n is also the index of the overflow slot: 12 for a small pack, 23 otherwise.
		// The pack proper fills slots 0 to n - 1.
		const int n = small ? 12 : INVEN_PACK;
		EXPECT_EQ(pack_limit(), n);

		// Wands that are not known never stack: each takes a slot.
		for (int i = 0; i < n; i++) {
			object_type wand = obj(K_WAND);
			ASSERT_TRUE(inven_carry_okay(&wand));
			ASSERT_EQ(inven_carry(&wand), i);  // equal wands keep their order
		}
		object_type potion = obj(K_POTION);
		object_type wand = obj(K_WAND);
		EXPECT_FALSE(inven_carry_okay(&potion));
		EXPECT_FALSE(inven_carry_okay(&wand));
		// The potion sorts before the wands, but the overflow slot is not sorted.
		EXPECT_EQ(inven_carry(&potion), n);
		EXPECT_EQ(inventory[0].k_idx, K_WAND);
		EXPECT_EQ(p_ptr->inven_cnt, n + 1);
		// The overflow slot holds one object. A second is turned away with -1, and count and
		// weight stay as they were.
		EXPECT_EQ(inven_carry(&wand), -1);
		EXPECT_EQ(p_ptr->inven_cnt, n + 1);
		EXPECT_EQ(p_ptr->total_weight, weight_of_all());

		// Something that stacks still fits.
		object_type known = obj(K_WAND, 1, true);
		// One wand replaces another directly in the slot, so the count of slots stays right; put()
		// would count it twice.
		inventory[0] = known;
		EXPECT_TRUE(inven_carry_okay(&known));
		// Merging is possible even with the overflow slot taken, because it needs no new slot.
		EXPECT_EQ(inven_carry(&known), 0);
		EXPECT_EQ(inventory[0].number, 2);
	}
}

// Whether `second`, lying after `first`, is moved in front of it.
struct OrderCase {
	const char *why;
	object_type first;
	object_type second;
	// True when `second` is expected in slot 0 after reorder_pack().
	bool moves;
};

// Sets the fields that decide between objects of one kind: pval is the charges of wands and staffs
// and the recharge time of rods, and to_h raises a sword's value. The object is passed by value,
// so the caller's stays unchanged.
object_type with(object_type o, s16b pval, s16b to_h = 0)
{
	o.pval = pval;
	o.to_h = to_h;
	return o;
}

// Marks one of two otherwise equal objects, so a test can see whether they changed places.
object_type tagged(object_type o)
{
	o.note = 1;
	return o;
}

TEST_F(Pack, ReorderFollowsThePackOrderRules)
{
	const auto o = [](int k, bool known = false) { return Pack::obj(k, 1, known); };
	// The objects are built once, while each kind is aware. The unaware case works all the same,
	// because awareness is read from the kind, which the loop changes just before sorting.
	const OrderCase cases[] = {
		{"own realm's book before a higher class", o(K_MECHA), o(K_CHEST), true},
		{"own realm's book before the other realm", o(K_QUEST), o(K_CHEST), true},
		{"the other realm's book is an ordinary class", o(K_CHEST), o(K_QUEST), false},
		{"higher class first", o(K_SCROLL), o(K_POTION), true},
		{"lower class stays behind", o(K_POTION), o(K_SCROLL), false},
		{"lower sub-kind first", o(K_POTION_B), o(K_POTION), true},
		{"higher sub-kind stays behind", o(K_POTION), o(K_POTION_B), false},
		{"aware before unaware, whatever the sub-kind", o(K_POTION), o(K_POTION_B), true},
		{"known before unknown", o(K_WAND), o(K_WAND, true), true},
		{"unknown stays behind known", o(K_WAND, true), o(K_WAND), false},
		{"wands: more charges first", with(o(K_WAND, true), 2), with(o(K_WAND, true), 5), true},
		{"wands: fewer charges stay behind", with(o(K_WAND, true), 5), with(o(K_WAND, true), 2), false},
		{"staffs: more charges first", with(o(K_STAFF, true), 1), with(o(K_STAFF, true), 3), true},
		{"rods: less time to recharge first", with(o(K_ROD, true), 40), with(o(K_ROD, true), 10), true},
		{"rods: more time stays behind", with(o(K_ROD, true), 10), with(o(K_ROD, true), 40), false},
		{"higher value first", with(o(K_SWORD, true), 0, 1), with(o(K_SWORD, true), 0, 5), true},
		{"lower value stays behind", with(o(K_SWORD, true), 0, 5), with(o(K_SWORD, true), 0, 1), false},
		{"equal value keeps its place", o(K_SWORD, true), tagged(o(K_SWORD, true)), false},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.why);
		for (auto &slot : inventory) object_wipe(&slot);
		p_ptr->inven_cnt = 0;
		// The unaware case makes the lower sub-kind unaware.
		w_.kinds()[K_POTION].aware = std::string(c.why).find("unaware") == std::string::npos;
		put(0, c.first);
		put(1, c.second);
		reorder_pack();
		// Slot 0 is compared with `second` field by field, since many cases use one kind twice.
		// For wands with 2 and 5 charges, pval 5 in slot 0 shows the move; known and unknown wands
		// differ in ident, and the equal swords in note.
		EXPECT_EQ(inventory[0].k_idx == c.second.k_idx && inventory[0].pval == c.second.pval &&
		              inventory[0].to_h == c.second.to_h && inventory[0].ident == c.second.ident && inventory[0].note == c.second.note,
		          c.moves);
		EXPECT_EQ(taken(), c.moves ? Msgs{"You reorder some items in your pack."} : Msgs{});
	}
}

TEST_F(Pack, ReorderMovesEachObjectToItsPlaceInOnePass)
{
	put(0, obj(K_SCROLL));
	put(1, obj(K_POTION));
	put(2, obj(K_RING));
	put(3, obj(K_CHEST));
	put(4, obj(K_SWORD));
	reorder_pack();
	// Two objects start out of place: the potion belongs before the scroll, and the book before
	// them all. Both moves together give a single message.
	EXPECT_EQ(kinds_in_pack(), (std::vector<s16b>{K_CHEST, K_POTION, K_SCROLL, K_RING, K_SWORD}));
	EXPECT_EQ(taken(), Msgs{"You reorder some items in your pack."});
}

TEST_F(Pack, CombineMergesLaterSlotsIntoEarlierOnes)
{
	put(0, obj(K_POTION, 2));
	put(1, obj(K_WAND, 1, true));
	put(2, obj(K_WAND));  // not known: never stacks with the known wand
	put(3, obj(K_POTION, 3));
	put(4, obj(K_SCROLL));
	put(5, obj(K_POTION, 1));
	// Merging shifts objects between slots without adding or losing any, so the total weight has
	// to come out the same.
	const s32b weight = p_ptr->total_weight;
	combine_pack();
	// The potions add up to 2 + 3 + 1 = 6 in the first slot, and the slots behind close up,
	// leaving four of six. A gap would cut this list short.
	EXPECT_EQ(kinds_in_pack(), (std::vector<s16b>{K_POTION, K_WAND, K_WAND, K_SCROLL}));
	EXPECT_EQ(inventory[0].number, 6);
	EXPECT_EQ(p_ptr->inven_cnt, 4);
	EXPECT_EQ(p_ptr->total_weight, weight);
	EXPECT_TRUE(p_ptr->window & PW_INVEN);
	EXPECT_EQ(taken(), Msgs{"You combine some items in your pack."});

	// Nothing is left to merge, so a second run stays silent.
	combine_pack();
	EXPECT_TRUE(taken().empty());
}

TEST_F(Pack, TheDeferredNoticeWorkMergesThenSortsThePack)
{
	put(0, obj(K_SCROLL));
	put(1, obj(K_POTION, 2));
	put(2, obj(K_POTION, 1));
	p_ptr->notice = PN_COMBINE | PN_REORDER;
	notice_stuff();
	EXPECT_EQ(kinds_in_pack(), (std::vector<s16b>{K_POTION, K_SCROLL}));
	EXPECT_EQ(inventory[0].number, 3);
	EXPECT_EQ(p_ptr->notice, 0u);
	// The order matters: merging comes first, so the sort finds one stack of 3 potions and moves
	// it ahead of the scroll.
	EXPECT_EQ(taken(), (Msgs{"You combine some items in your pack.", "You reorder some items in your pack."}));
}

TEST_F(Pack, CountsAreClippedAndAnEmptiedSlotStaysUntilOptimised)
{
	put(0, obj(K_POTION, 250));
	put(1, obj(K_SCROLL, 1));
	// 250 + 10 would be 260, which a byte cannot hold; the count stops at 255 and the weight may
	// grow by just the 5 added.
	inven_item_increase(0, 10);
	EXPECT_EQ(inventory[0].number, 255);
	EXPECT_EQ(p_ptr->update, PU_BONUS | PU_MANA);
	EXPECT_EQ(p_ptr->notice, PN_COMBINE);
	EXPECT_EQ(p_ptr->window, PW_INVEN | PW_EQUIP);
	p_ptr->notice = p_ptr->update = p_ptr->window = 0;
	inven_item_increase(0, 1);  // nothing changes, nothing is asked
	EXPECT_EQ(p_ptr->notice | p_ptr->update | p_ptr->window, 0u);
	// 255 - 300 stops at 0. The slot keeps its kind, so a message can still name what ran out,
	// until inven_item_optimize clears it.
	inven_item_increase(0, -300);
	EXPECT_EQ(inventory[0].number, 0);
	EXPECT_EQ(inventory[0].k_idx, K_POTION);
	EXPECT_EQ(p_ptr->total_weight, weight_of_all());
	inven_item_optimize(1);  // not empty: stays
	EXPECT_EQ(inventory[1].k_idx, K_SCROLL);
	// Removing an empty pack slot moves the later ones up, so the scroll now has index 0.
	inven_item_optimize(0);
	EXPECT_EQ(kinds_in_pack(), std::vector<s16b>{K_SCROLL});
	EXPECT_EQ(p_ptr->inven_cnt, 1);

	put(INVEN_FEET, obj(K_BOOTS));
	p_ptr->update = p_ptr->window = 0;
	inven_item_increase(INVEN_FEET, -1);
	inven_item_optimize(INVEN_FEET);
	// An equipment slot is cleared in place, with no shifting, because each index stands for a
	// part of the body.
	EXPECT_EQ(inventory[INVEN_FEET].k_idx, 0);
	EXPECT_EQ(p_ptr->equip_cnt, 0);
	// update and window were cleared before both calls, so these are the bits of the decrease and
	// the removal together.
	EXPECT_EQ(p_ptr->update, PU_BONUS | PU_TORCH | PU_MANA);
	EXPECT_EQ(p_ptr->window, PW_INVEN | PW_EQUIP | PW_PLAYER_0 | PW_PLAYER_1);
	EXPECT_EQ(p_ptr->total_weight, weight_of_all());
}

TEST_F(Pack, DescriptionsAndCharges)
{
	put(0, obj(K_POTION, 0));
	object_type blade = obj(K_SWORD, 1, true);
	// An artifact that is used up reads "You no longer have the Sword" instead of "no more"; the
	// name is asked for without a count.
	blade.name1 = A_BLADE;
	put(1, blade);
	put(2, with(obj(K_WAND, 1, true), 1));
	put(3, with(obj(K_STAFF, 1, true), 4));
	put(4, with(obj(K_WAND), 3));  // unknown: charges are not told
	inven_item_describe(0);
	inven_item_describe(1);
	for (int i = 2; i <= 4; i++) inven_item_charges(i);
	// Written straight into the object list without taking a free index, which is enough here as
	// the object is only named by its index.
	o_list[1] = with(obj(K_STAFF, 1, true), 0);
	floor_item_charges(1);
	floor_item_describe(1);
	// Slot 4 gives no line at all. The word is singular for 1 charge and plural for 0 as well as
	// 4.
	EXPECT_EQ(taken(), (Msgs{"You have no more Potion (a).", "You no longer have the Sword (b).",
	                         "You have 1 charge remaining.", "You have 4 charges remaining.",
	                         "There are 0 charges remaining.", "You see 1 Staff."}));
}

TEST_F(Pack, ItemNumbersNameSlotsOrFloorObjectsAndLoseTheirCount)
{
	put(0, obj(K_POTION, 3));
	put(1, obj(K_SCROLL, 1));
	put(INVEN_FEET, obj(K_BOOTS));
	const s16b f = ObjectWorld::push(1, 1, obj(K_ARROW, 5));
	// Floor objects are given as negative indexes, and push() returns 0 when the list is full.
	// Going on with 0 would name pack slot 0 instead of the arrows.
	ASSERT_NE(f, 0);
	EXPECT_EQ(item_object(0), &inventory[0]);
	EXPECT_EQ(item_object(INVEN_FEET), &inventory[INVEN_FEET]);
	EXPECT_EQ(item_object(-f), &o_list[f]);

	item_decrease(0, 2);
	item_decrease(0, 1);  // emptied: the scroll moves up
	item_decrease(-f, 2);
	item_decrease(-f, 3);
	EXPECT_EQ(taken(), (Msgs{"You have 1 Potion (a).", "You have no more Potion (a).", "You see 3 Arrow.",
	                         "You see no more Arrow."}));
	// The emptied stack is gone from the pack without a separate call to optimise it, and the same
	// holds for the arrows, whose pile and list entry are cleared.
	EXPECT_EQ(kinds_in_pack(), std::vector<s16b>{K_SCROLL});
	EXPECT_EQ(p_ptr->inven_cnt, 1);
	EXPECT_EQ(p_ptr->total_weight, weight_of_all());
	EXPECT_EQ(cave_o_idx[1][1], 0);
	EXPECT_EQ(o_list[f].k_idx, 0);
}

TEST_F(Pack, TakingOffMovesTheAmountIntoThePackWithTheSlotsVerb)
{
	// The verb follows the slot and not the object: the same sword is wielded in one row and held
	// in the next, and junk serves as a light.
	struct Row { int slot; int k_idx; const char *msg; } rows[] = {
		{INVEN_WIELD, K_SWORD, "You were wielding 1 Sword (a)."},
		{INVEN_SHOOT, K_SWORD, "You were holding 1 Sword (a)."},
		{INVEN_LIGHT, K_JUNK, "You were holding 1 Junk (a)."},
		{INVEN_FEET, K_BOOTS, "You were wearing 1 Boots (a)."},
		{INVEN_NECK, K_AMULET, "You were wearing 1 Amulet (a)."},
	};
	for (auto r : rows) {
		SCOPED_TRACE(r.msg);
		put(r.slot, obj(r.k_idx, 1, true));
		// Five are asked for but one is worn, so the amount is cut to 1. The result is the pack
		// slot it landed in, and the message carries that slot's letter.
		EXPECT_EQ(inven_takeoff(r.slot, 5), 0);
		EXPECT_EQ(inventory[r.slot].k_idx, 0);
		EXPECT_EQ(inventory[0].k_idx, r.k_idx);
		EXPECT_EQ(p_ptr->equip_cnt, 0);
		EXPECT_EQ(p_ptr->total_weight, weight_of_all());
		EXPECT_EQ(taken(), Msgs{r.msg});
		// Empties the pack again, so the next row's object also lands in slot 0 with the letter
		// (a).
		inven_item_increase(0, -1);
		inven_item_optimize(0);
	}
	// Part of a stack; amt below 1 does nothing.
	put(INVEN_WIELD, obj(K_SWORD, 3, true));
	// The refused call leaves no message, as the single line expected below shows.
	EXPECT_EQ(inven_takeoff(INVEN_WIELD, 0), -1);
	EXPECT_EQ(inven_takeoff(INVEN_WIELD, 2), 0);
	EXPECT_EQ(inventory[INVEN_WIELD].number, 1);
	EXPECT_EQ(inventory[0].number, 2);
	EXPECT_EQ(taken(), Msgs{"You were wielding 2 Sword (a)."});
}

TEST_F(Pack, TakingOffTheMechaRedrawsTheHitPointRows)
{
	// The hit point rows are drawn on the terminal at once, so one must exist before the mecha
	// comes off.
	HeadlessTerm t(80, 24);
	p_ptr->mhp = 120;
	p_ptr->chp = 99;
	put(INVEN_RIDING, obj(K_MECHA));
	EXPECT_EQ(inven_takeoff(INVEN_RIDING, 1), 0);
	EXPECT_EQ(taken(), Msgs{"You were riding 1 Mecha (a)."});
	// Sends the pending output to the screen; the rows are read only after that.
	Term_fresh();
	std::string screen;
	for (int y = 0; y < 24; y++) screen += t.row_text(y) + "\n";
	// The numbers are right-aligned in a field of fixed width, so 99 has one more space in front
	// than 120.
	EXPECT_NE(screen.find("Max HP   120"), std::string::npos) << screen;
	EXPECT_NE(screen.find("Cur HP    99"), std::string::npos) << screen;
	EXPECT_EQ(screen.find("Mec"), std::string::npos) << screen;
}

TEST_F(Pack, TakingOffIntoAFullPackDropsAtTheFeet)
{
	// The bound includes the overflow slot: 24 wands in all, which leaves inven_takeoff no place
	// to put the boots.
	for (int i = 0; i <= INVEN_PACK; i++) put(i, obj(K_WAND));
	put(INVEN_FEET, obj(K_BOOTS, 1, true));
	EXPECT_EQ(inven_takeoff(INVEN_FEET, 1), -1);
	EXPECT_EQ(inventory[INVEN_FEET].k_idx, 0);
	const Msgs said = taken();
	const s16b floor = cave_o_idx[p_ptr->py][p_ptr->px];
	ASSERT_NE(floor, 0) << testing::PrintToString(said);
	EXPECT_EQ(o_list[floor].k_idx, K_BOOTS);
	// No letter follows the name, because the boots did not reach a pack slot.
	EXPECT_EQ(said, Msgs{"You were wearing 1 Boots."});
	EXPECT_EQ(p_ptr->total_weight, weight_of_all());

	// Dropping worn boots into that full pack drops them once.
	put(INVEN_FEET, obj(K_BOOTS, 1, true));
	// Dropping worn gear first takes it off, and here that step already puts it on the floor. The
	// drop must end there and not go on to a pack slot.
	inven_drop(INVEN_FEET, 1);
	int boots = 0;
	// Counts are summed along the pile, so the result is 2 whether the two pairs merged or lie
	// separately.
	for (s16b i = cave_o_idx[p_ptr->py][p_ptr->px]; i; i = o_list[i].next_o_idx) boots += o_list[i].number;
	EXPECT_EQ(boots, 2);
	EXPECT_EQ(inventory[INVEN_FEET].k_idx, 0);
	EXPECT_EQ(p_ptr->inven_cnt, INVEN_PACK + 1);
}

TEST_F(Pack, DroppingPartOrAllOfAStack)
{
	put(0, obj(K_POTION, 5));
	put(1, obj(K_SCROLL, 1));
	inven_drop(0, 2);
	EXPECT_EQ(inventory[0].number, 3);
	EXPECT_EQ(taken(), (Msgs{"You drop 2 Potion (a).", "You have 3 Potion (a)."}));
	// Asking for 9 drops the 3 that are left; the emptied stack is named before its slot is
	// removed and the scroll moves up.
	inven_drop(0, 9);
	EXPECT_EQ(taken(), (Msgs{"You drop 3 Potion (a).", "You have no more Potion (a)."}));
	EXPECT_EQ(kinds_in_pack(), std::vector<s16b>{K_SCROLL});
	EXPECT_EQ(p_ptr->inven_cnt, 1);
	inven_drop(0, 0);
	EXPECT_TRUE(taken().empty());
	EXPECT_EQ(p_ptr->total_weight, weight_of_all());
	int on_floor = 0;
	// The pile holds the 2 and the 3 dropped so far; the refused drop of 0 adds nothing.
	for (s16b i = cave_o_idx[p_ptr->py][p_ptr->px]; i; i = o_list[i].next_o_idx) on_floor += o_list[i].number;
	EXPECT_EQ(on_floor, 5);

	// From the equipment: taken off first, then dropped from the pack slot
	// it went to (behind the scroll).
	put(INVEN_WIELD, obj(K_SWORD, 1, true));
	inven_drop(INVEN_WIELD, 1);
	// The sword sorts behind the scroll into slot 1, so all three messages use (b). It leaves both
	// equipment and pack, and the scroll is alone again.
	EXPECT_EQ(taken(), (Msgs{"You were wielding 1 Sword (b).", "You drop 1 Sword (b).",
	                         "You have no more Sword (b)."}));
	EXPECT_EQ(kinds_in_pack(), std::vector<s16b>{K_SCROLL});
	EXPECT_EQ(p_ptr->equip_cnt, 0);
}

}  // namespace
