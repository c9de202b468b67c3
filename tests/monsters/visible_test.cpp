// Perception of monsters on a laid map with races made in the test: the
// senses against each kind of mind, blood and body, what coming into and
// leaving view sets off, the names of every naming mode and the pain lines.
#include "monsters/visible.h"

#include "files/options.h"
#include "monsters/lore.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/message_capture.h"
#include "world/cave.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Both sizes go into z_info and set the length of the tables. The tests use races up to 6 and
// slots up to 15; race() and put() index without a check, so a higher number needs these raised
// first.
constexpr int R_MAX = 8;
constexpr int M_MAX = 32;
// The player stands at the west end of the corridor, so a monster at distance d is in column PX +
// d of the same row, up to d = 29.
constexpr int PY = 10, PX = 5;

// V alone is a grid in line of view but dark; VS is in view and lit. The infravision rows depend
// on the difference.
constexpr byte V = CAVE_VIEW, VS = CAVE_VIEW | CAVE_SEEN;

// record_spot is a free function and cannot reach the fixture, so SetUp points this at the running
// test's vector.
std::vector<std::pair<int, int>> *spots = nullptr;

void record_spot(int y, int x)
{
	// Between TearDown and the next SetUp there is no vector to write to, and a redraw in that gap
	// is dropped.
	if (spots) spots->emplace_back(y, x);
}

// Replaces the global tables with vectors owned by the fixture. The guards are members, so they
// take the old values before SetUp runs and outlive every TearDown, including those a test calls
// itself. Tests then build a race, put a monster down, set the flags of its grid and only then
// update, because each step reads what the one before has set.
class Visible : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Table rows reuse the same grids. The first sense case lights the grid five steps east
		// and the second wants it bare, so flags must not pass from one case to the next.
		grid_reset();
		// A corridor of 30 grids east of the player.
		grid_lay({"@" + std::string(29, '.')}, PY, PX);
		*p_ptr = player_type{};
		// The position has to follow the wiping of the player record just above, which would set
		// it back to zero.
		p_ptr->py = PY;
		p_ptr->px = PX;
		limits_.r_max = R_MAX;
		limits_.m_max = M_MAX;
		z_info = &limits_;
		// assign() may move the storage, so the global pointer is taken from data() afterwards;
		// the other tables follow the same order.
		races_.assign(R_MAX, monster_race{});
		r_info = races_.data();
		// Offset 0 is an empty string, so a race with a zero name field has an empty name and the
		// first real name starts at offset 1.
		names_.assign(1, '\0');
		r_name = names_.data();
		lore_.assign(R_MAX, monster_lore{});
		l_list = lore_.data();
		monsters_.assign(M_MAX, monster_type{});
		m_list = monsters_.data();
		// All slots count as in use, which lets put() fill any slot in any order. Tests about slot
		// limits lower this themselves.
		m_max = M_MAX;
		m_cnt = 0;
		spots = &spots_;
		lite_spot_hook = record_spot;
		// Both options start off, so that in a test which turns one on a disturbance can be put
		// down to that option.
		disturb_move = disturb_near = false;
	}

	void TearDown() override
	{
		spots = nullptr;
		grid_reset();
	}

	// Builds the race from zero and appends its name, terminator included, to the shared buffer.
	// The record keeps an offset, which survives when the buffer moves, while r_name is a raw
	// pointer and is taken again after each insertion. From a fresh fixture, "orc" lands at offset
	// 1 and a following "ogre" at 5.
	monster_race &race(int idx, const char *name, u32b f1 = 0, u32b f2 = 0, char glyph = 'p')
	{
		monster_race &r = races_[idx];
		r = monster_race{};
		r.name = static_cast<u32b>(names_.size());
		names_.insert(names_.end(), name, name + std::strlen(name) + 1);
		r_name = names_.data();
		r.d_char = glyph;
		r.flags1 = f1;
		r.flags2 = f2;
		return r;
	}

	// A monster of race 1 `dist` grids east of the player, in slot m_idx.
	monster_type &put(int m_idx, int dist, int r_idx = 1)
	{
		// Writes over whatever the slot held without lifting the old monster off its grid or
		// lowering m_cnt. References returned earlier stay valid, since monsters_ keeps its size.
		// The zeroed record leaves ml false and cdis 0, so a first update must be a full one for
		// the distance to mean anything.
		monster_type &m = m_list[m_idx];
		m = monster_type{};
		m.r_idx = static_cast<s16b>(r_idx);
		m.fy = PY;
		m.fx = static_cast<byte>(PX + dist);
		m.hp = m.maxhp = 10;
		// The map holds the slot number and the monster holds its grid; both are set so that the
		// two agree.
		cave_m_idx[m.fy][m.fx] = static_cast<s16b>(m_idx);
		m_cnt++;
		return m;
	}

	void grid_flags_at(const monster_type &m, byte flags)
	{
		// Bits are only added here. A test that takes a grid out of view masks cave_info itself.
		cave_info[m.fy][m.fx] |= flags;
	}

	// Kept for the whole test, so that the table tests may reset the
	// fixture between cases with TearDown and SetUp.
	LevelGuard keep_level_;
	// Copies the whole player record, so tests may change any field of it.
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<decltype(z_info)> keep_z_{z_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(r_name)> keep_r_name_{r_name};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<decltype(m_cnt)> keep_m_cnt_{m_cnt};
	GlobalGuard<decltype(l_list)> keep_l_{l_list};
	GlobalGuard<decltype(lite_spot_hook)> keep_spot_{lite_spot_hook};
	GlobalGuard<bool> keep_disturb_move_{disturb_move};
	GlobalGuard<bool> keep_disturb_near_{disturb_near};
	maxima limits_{};
	std::vector<monster_race> races_;
	std::vector<char> names_;
	std::vector<monster_lore> lore_;
	std::vector<monster_type> monsters_;
	std::vector<std::pair<int, int>> spots_;
};

// The fixture sets neither hook, so this compares the values that were in place before the test.
TEST_F(Visible, ModuleIsTheDefaultPerceptionOfPlacementAndPipeline)
{
	EXPECT_EQ(update_mon_hook, &update_mon);
	EXPECT_EQ(update_monsters_hook, &update_monsters);
}

// Places the monster through monster_place instead of put(), and never calls update_mon. Distance,
// visibility and the sighting must therefore come out of the placing itself.
TEST_F(Visible, PlacedMonsterIsSeenAtOnce)
{
	race(1, "kobold");
	// Slots from 1 up are now not yet in use, unlike in the fixture's default.
	m_max = 1;
	// The grid is lit before the placing, because sight is judged during that call.
	cave_info[PY][PX + 4] |= VS;
	monster_type n{};
	n.r_idx = 1;
	n.hp = n.maxhp = 3;
	n.mspeed = 110;
	const s16b m_idx = monster_place(PY, PX + 4, &n);
	// Stops the test on failure, since the lines below use the result as an index.
	ASSERT_GT(m_idx, 0);
	EXPECT_EQ(m_list[m_idx].cdis, 4);
	EXPECT_TRUE(m_list[m_idx].ml);
	EXPECT_TRUE(m_list[m_idx].mflag & MFLAG_VIEW);
	EXPECT_EQ(l_list[1].r_sights, 1);
}

// One monster against the player's senses.
struct SenseCase {
	const char *what;
	u32b flags2;     // the race's
	// The slot number decides only for weird minds: telepathy finds them in slots 5 and 15 but not
	// in slot 4.
	int m_idx;
	int dist;
	byte grid;       // CAVE_VIEW / CAVE_SEEN on its grid
	bool blind, telepathy, see_inv;
	int see_infra;
	bool marked;     // MFLAG_MARK
	// ml says the monster is perceived by some sense, view that it is seen directly. Telepathy or
	// a mark gives ml without view, even on a grid that is lit and in view.
	bool ml, view;   // expected
	// Compared for equality against a zeroed lore record, so a flag learned without cause fails as
	// well. Learning does not need ml: the empty mind under telepathy stays hidden, yet EMPTY is
	// learned from the failure.
	u32b learned;    // expected r_flags2
};

constexpr u32b SMART = RF2_SMART, STUPID = RF2_STUPID, EMPTY = RF2_EMPTY_MIND,
               WEIRD = RF2_WEIRD_MIND, INVIS = RF2_INVISIBLE, COLD = RF2_COLD_BLOOD;

// Many rows stand in pairs on either side of a limit. Sight ends between 20 and 21 grids, and
// infravision of 3 reaches a monster at 3 but not at 4. A mark works beyond the sight limit;
// telepathy does not. Infravision also shows an invisible monster, unless it is cold-blooded, and
// in that case light alone does not help without see_inv.
const SenseCase sense_cases[] = {
	// what                          flags2          idx dist grid blind  tele   seeinv infra mark   ml     view   learned
	{"lit and in view",              0,               1,  5,  VS,  false, false, false, 0,    false, true,  true,  0},
	{"lit but out of view",          0,               1,  5,  0,   false, false, false, 0,    false, false, false, 0},
	{"in view, lit, 20 away",        0,               1,  20, VS,  false, false, false, 0,    false, true,  true,  0},
	{"in view, lit, 21 away",        0,               1,  21, VS,  false, false, false, 0,    false, false, false, 0},
	{"21 away but marked",           0,               1,  21, VS,  false, false, false, 0,    true,  true,  false, 0},
	{"marked, out of view",          0,               1,  5,  0,   false, false, false, 0,    true,  true,  false, 0},
	{"lit, blind",                   0,               1,  5,  VS,  true,  false, false, 0,    false, false, false, 0},
	{"dark, infravision reaches",    0,               1,  3,  V,   false, false, false, 3,    false, true,  true,  0},
	{"dark, infravision too short",  0,               1,  4,  V,   false, false, false, 3,    false, false, false, 0},
	{"dark, cold-blooded",           COLD,            1,  3,  V,   false, false, false, 3,    false, false, false, 0},
	{"lit, cold-blooded, infra",     COLD,            1,  3,  VS,  false, false, false, 3,    false, true,  true,  COLD},
	{"dark, infravision, blind",     0,               1,  3,  V,   true,  false, false, 3,    false, false, false, 0},
	{"lit, invisible",               INVIS,           1,  5,  VS,  false, false, false, 0,    false, false, false, 0},
	{"lit, invisible, see inv",      INVIS,           1,  5,  VS,  false, false, true,  0,    false, true,  true,  INVIS},
	{"invisible, marked",            INVIS,           1,  5,  VS,  false, false, false, 0,    true,  true,  false, INVIS},
	{"invisible, cold, infra+lit",   INVIS | COLD,    1,  3,  VS,  false, false, false, 5,    false, false, false, 0},
	{"dark, infravision, invisible", INVIS,           1,  3,  V,   false, false, false, 3,    false, true,  true,  0},
	{"telepathy, plain mind",        SMART,           1,  5,  0,   false, true,  false, 0,    false, true,  false, SMART},
	{"telepathy, stupid mind",       STUPID,          1,  5,  0,   false, true,  false, 0,    false, true,  false, STUPID},
	{"telepathy while blind",        0,               1,  5,  VS,  true,  true,  false, 0,    false, true,  false, 0},
	{"telepathy, 21 away",           SMART,           1,  21, 0,   false, true,  false, 0,    false, false, false, 0},
	{"telepathy, invisible",         INVIS,           1,  5,  VS,  false, true,  false, 0,    false, true,  false, INVIS},
	{"telepathy, empty mind",        EMPTY | SMART,   1,  5,  0,   false, true,  false, 0,    false, false, false, EMPTY},
	{"telepathy, weird mind, 5",     WEIRD | SMART,   5,  5,  0,   false, true,  false, 0,    false, true,  false, WEIRD | SMART},
	{"telepathy, weird mind, 15",    WEIRD | STUPID,  15, 5,  0,   false, true,  false, 0,    false, true,  false, WEIRD | STUPID},
	{"telepathy, weird mind, 4",     WEIRD | SMART,   4,  5,  0,   false, true,  false, 0,    false, false, false, 0},
	{"weird mind, not sensed, lit",  WEIRD,           4,  5,  VS,  false, true,  false, 0,    false, true,  true,  0},
	{"empty mind, lit in view",      EMPTY,           1,  5,  VS,  false, true,  false, 0,    false, true,  true,  EMPTY},
};

// Runs one full update per row and checks distance, both visibility results and what the lore took
// from it.
TEST_F(Visible, SensesDecideWhatIsSeenAndTheLoreLearns)
{
	for (const SenseCase &c : sense_cases) {
		SCOPED_TRACE(c.what);
		// The framework has already run SetUp once and runs TearDown again after the loop, so both
		// have to stand being repeated. Without the reset, lore and grid flags would build up over
		// the rows.
		SetUp();
		race(1, "kobold", 0, c.flags2);
		monster_type &m = put(c.m_idx, c.dist);
		grid_flags_at(m, c.grid);
		if (c.marked) m.mflag |= MFLAG_MARK;
		p_ptr->blind = c.blind ? 5 : 0;
		p_ptr->telepathy = c.telepathy;
		p_ptr->see_inv = c.see_inv;
		p_ptr->see_infra = static_cast<s16b>(c.see_infra);

		// Full, because put() leaves cdis at 0 and every range check would pass on that value.
		update_mon(c.m_idx, true);

		EXPECT_EQ(m.cdis, c.dist);
		EXPECT_EQ(m.ml, c.ml);
		EXPECT_EQ((m.mflag & MFLAG_VIEW) != 0, c.view);
		EXPECT_EQ(l_list[1].r_flags2, c.learned);
		// The monster starts unseen with no sightings, so coming into perception counts exactly
		// once, whichever sense did it.
		EXPECT_EQ(l_list[1].r_sights, c.ml ? 1 : 0);
		TearDown();
	}
}

// Takes one monster through appearing, staying and vanishing. A disturbance shows in the rest
// counter: it is set to 9 and drops to 0 when the player is disturbed.
TEST_F(Visible, ComingIntoAndLeavingViewRedrawsCountsAndDisturbs)
{
	race(1, "kobold");
	monster_type &m = put(3, 5);
	// The health bar follows slot 3, the monster put down above; a change in its visibility must
	// therefore ask for PR_HEALTH.
	p_ptr->health_who = 3;
	disturb_move = true;

	grid_flags_at(m, VS);
	p_ptr->resting = 9;
	update_mon(3, true);
	EXPECT_TRUE(m.ml);
	EXPECT_EQ(spots_, (std::vector<std::pair<int, int>>{{PY, PX + 5}}));
	EXPECT_TRUE(p_ptr->redraw & PR_HEALTH);
	EXPECT_EQ(l_list[1].r_sights, 1);
	EXPECT_EQ(p_ptr->resting, 0);

	// Still in sight: nothing happens again.
	spots_.clear();
	// Clears the earlier traces, so that anything found after the next update was caused by it.
	p_ptr->redraw = 0;
	p_ptr->resting = 9;
	update_mon(3, false);
	EXPECT_TRUE(spots_.empty());
	EXPECT_EQ(p_ptr->redraw, 0u);
	EXPECT_EQ(l_list[1].r_sights, 1);
	EXPECT_EQ(p_ptr->resting, 9);

	// Out of sight: redrawn, health bar, disturbed, but no new sighting.
	cave_info[m.fy][m.fx] &= static_cast<byte>(~VS);
	// Nothing has moved, so the distance cached by the first, full update is still right and the
	// grid flags alone cause the loss of sight. The redraw flag and rest counter were left clear
	// and at 9 by the step before.
	update_mon(3, false);
	EXPECT_FALSE(m.ml);
	EXPECT_EQ(spots_.size(), 1u);
	EXPECT_TRUE(p_ptr->redraw & PR_HEALTH);
	EXPECT_EQ(l_list[1].r_sights, 1);
	EXPECT_EQ(p_ptr->resting, 0);
}

// Which option disturbs on which change: disturb_move on ml, disturb_near on
// direct sight.  Telepathy changes ml alone; sight changes both.
struct DisturbCase {
	const char *what;
	bool move, near, telepathy;
	// True when the rest counter is expected to fall to 0.
	bool disturbed;
};

const DisturbCase disturb_cases[] = {
	{"neither option, seen",        false, false, false, false},
	{"disturb_move, seen",          true,  false, false, true},
	{"disturb_near, seen",          false, true,  false, true},
	{"disturb_move, sensed",        true,  false, true,  true},
	{"disturb_near, sensed",        false, true,  true,  false},
};

// Each row gives the monster one way of being noticed and turns on at most one option, so the
// result shows which change that option listens to.
TEST_F(Visible, OptionsChooseWhichChangesDisturb)
{
	for (const DisturbCase &c : disturb_cases) {
		SCOPED_TRACE(c.what);
		SetUp();
		race(1, "kobold");
		monster_type &m = put(1, 5);
		// A sensed monster gets no grid flags. Its ml changes while MFLAG_VIEW stays off, which is
		// why disturb_near keeps quiet in that case.
		if (c.telepathy) p_ptr->telepathy = true;
		else grid_flags_at(m, VS);
		disturb_move = c.move;
		disturb_near = c.near;
		p_ptr->resting = 9;
		update_mon(1, true);
		EXPECT_EQ(p_ptr->resting == 0, c.disturbed);
		TearDown();
	}
}

// The bar tracks slot 1 and the monster sits in slot 2: it becomes visible, but no health redraw
// may be asked for.
TEST_F(Visible, UntrackedMonsterLeavesTheHealthBarAlone)
{
	race(1, "kobold");
	monster_type &m = put(2, 5);
	p_ptr->health_who = 1;
	grid_flags_at(m, VS);
	update_mon(2, true);
	EXPECT_TRUE(m.ml);
	EXPECT_FALSE(p_ptr->redraw & PR_HEALTH);
}

// Pins down what the second argument does. The stale 30 is beyond the sight limit of 20, so the
// monster on a lit grid in view is passed over until a full update measures the true 5.
TEST_F(Visible, WithoutFullTheCachedDistanceDecides)
{
	race(1, "kobold");
	monster_type &m = put(1, 5);
	grid_flags_at(m, VS);
	m.cdis = 30;  // stale: the monster was far when last measured
	update_mon(1, false);
	EXPECT_FALSE(m.ml);
	EXPECT_EQ(m.cdis, 30);
	update_mon(1, true);
	EXPECT_EQ(m.cdis, 5);
	EXPECT_TRUE(m.ml);
}

TEST_F(Visible, SightingsStopAtTheirCap)
{
	race(1, "kobold");
	monster_type &m = put(1, 5);
	grid_flags_at(m, VS);
	// One below the cap, so the first sighting reaches it and the second has to be held there.
	l_list[1].r_sights = 32766;
	update_mon(1, true);
	EXPECT_EQ(l_list[1].r_sights, 32767);
	// Makes the next update count as a new appearance. If ml stayed true, no sighting would be
	// added and the cap would not be tested.
	m.ml = false;
	update_mon(1, true);
	EXPECT_EQ(l_list[1].r_sights, 32767);
}

// A smart mind met by telepathy would normally teach a flag, and the appearance itself would add a
// sighting. With l_list null both writes have to be skipped while perception still works.
TEST_F(Visible, WorksBeforeTheLoreExists)
{
	race(1, "kobold", 0, RF2_SMART);
	monster_type &m = put(1, 5);
	grid_flags_at(m, VS);
	p_ptr->telepathy = true;
	l_list = nullptr;
	update_mon(1, true);
	EXPECT_TRUE(m.ml);
}

// With m_max at 6 the slots in use end at 5. The two monsters leave gaps at 1, 3 and 4, so the
// walk has to step over empty records and still reach the last slot.
TEST_F(Visible, UpdateMonstersVisitsEveryLiveSlot)
{
	race(1, "kobold");
	m_max = 6;
	monster_type &a = put(2, 3);
	monster_type &b = put(5, 7);
	grid_flags_at(a, VS);
	grid_flags_at(b, VS);
	m_list[6].r_idx = 1;  // beyond m_max: not a slot in use
	m_list[6].fy = PY;
	m_list[6].fx = PX + 2;
	update_monsters(true);
	EXPECT_EQ(a.cdis, 3);
	EXPECT_EQ(b.cdis, 7);
	EXPECT_TRUE(a.ml && b.ml);
	EXPECT_FALSE(m_list[6].ml);
	// Both monsters are of race 1, so their sightings add up in one lore record.
	EXPECT_EQ(l_list[1].r_sights, 2);
	// Empty slots keep their zeroed records.
	EXPECT_EQ(m_list[3].cdis, 0);
	EXPECT_FALSE(m_list[3].ml);
}

// Naming.
struct DescCase {
	// Race 5 is a second neuter name, one that takes "a" instead of "an"; race 6 carries both sex
	// flags.
	int r_idx;     // 1 neuter "orc", 2 male "ogre", 3 female "elf", 4 unique male "Grip"
	bool ml;
	int mode;
	const char *want;
};

// The HIDDEN bits apply to a monster that would be given a pronoun, the VISIBLE ones to a seen
// monster. OBJ and POS choose the grammatical case, and both together ask for the reflexive. AH
// and AV override ml, with AV winning when both are set.
constexpr int OBJ = MDESC_OBJECTIVE, POS = MDESC_POSSESSIVE, IH = MDESC_INDEF_HIDDEN,
              IV = MDESC_INDEF_VISIBLE, PH = MDESC_PRONOUN_HIDDEN, PV = MDESC_PRONOUN_VISIBLE,
              AH = MDESC_ASSUME_HIDDEN, AV = MDESC_ASSUME_VISIBLE;

// For a seen monster the name is used unless PV asks for a pronoun. IV chooses the article by the
// first letter, "an orc" but "a kobold", and a unique has none. IH turns a pronoun into "someone"
// when the sex may be told and "something" when not, except that the reflexive ignores it: race 2
// with PV, IH, OBJ and POS gives "himself".
const DescCase desc_cases[] = {
	// seen, by name
	{1, true, 0, "the orc"},
	{1, true, IV, "an orc"},
	{2, true, IV, "an ogre"},
	{3, true, IV, "an elf"},
	{5, true, IV, "a kobold"},
	{1, true, POS, "the orc's"},
	{5, true, IV | POS, "a kobold's"},
	{1, true, OBJ, "the orc"},
	{4, true, 0, "Grip"},
	{4, true, IV, "Grip"},
	{4, true, POS, "Grip's"},
	{1, true, IH | PH, "the orc"},
	// seen, reflexive by the race's sex
	{1, true, OBJ | POS, "itself"},
	{2, true, OBJ | POS, "himself"},
	{3, true, OBJ | POS, "herself"},
	{4, true, OBJ | POS, "himself"},
	// seen, pronouns asked for
	{2, true, PV, "he"},
	{3, true, PV | OBJ, "her"},
	{2, true, PV | POS, "his"},
	{3, true, PV | POS | OBJ, "herself"},
	{1, true, PV, "it"},
	{2, true, PV | IH, "someone"},
	{1, true, PV | IH, "something"},
	{3, true, PV | IH | POS, "someone's"},
	{2, true, PV | IH | OBJ | POS, "himself"},
	// unseen: neuter unless PRONOUN_HIDDEN
	{2, false, 0, "it"},
	{2, false, OBJ, "it"},
	{2, false, POS, "its"},
	{2, false, OBJ | POS, "itself"},
	{2, false, IH, "something"},
	{2, false, IH | OBJ, "something"},
	{2, false, IH | POS, "something's"},
	{2, false, IH | OBJ | POS, "itself"},
	{2, false, PV, "it"},
	{2, false, PH, "he"},
	{2, false, PH | OBJ, "him"},
	{3, false, PH | POS, "her"},
	{2, false, PH | OBJ | POS, "himself"},
	{3, false, PH | IH, "someone"},
	{1, false, PH | IH, "something"},
	{2, false, PH | IH | POS, "someone's"},
	{4, false, IV, "it"},
	// both sexes: female wins
	{6, false, PH, "she"},
	// assumed visibility
	{1, true, AH, "it"},
	{1, false, AV, "the orc"},
	{1, true, AH | AV, "the orc"},
	{2, false, AH | AV | PH, "the ogre"},
};

// The races stay the same for all rows, so no reset is needed and slot 1 is simply refilled. The
// panel origin is 0,0 and the monster stands at row 10, column 8, inside the panel, so no name
// gets an offscreen mark.
TEST_F(Visible, MonsterDescCoversEveryMode)
{
	race(1, "orc");
	race(2, "ogre", RF1_MALE);
	race(3, "elf", RF1_FEMALE);
	race(4, "Grip", RF1_UNIQUE | RF1_MALE);
	race(5, "kobold");
	race(6, "hermaphrodite", RF1_MALE | RF1_FEMALE);
	for (const DescCase &c : desc_cases) {
		SCOPED_TRACE(testing::Message() << "race " << c.r_idx << " ml " << c.ml << " mode 0x"
		                                << std::hex << c.mode);
		monster_type &m = put(1, 3, c.r_idx);
		// Set by hand: naming reads ml as it stands and no update is run.
		m.ml = c.ml;
		char buf[MONSTER_DESC_LEN];
		monster_desc(buf, &m, c.mode);
		EXPECT_STREQ(buf, c.want);
	}
}

struct OffscreenCase {
	// 0 to 21 down and 0 to 65 across lie on the panel; the rows test the last grid inside and the
	// first one outside on each side.
	int dy, dx;      // monster grid minus panel origin
	int mode;
	bool ml;
	const char *want;
};

// The mark follows the finished name, so it comes after the possessive ending. A pronoun gets no
// mark, whether the monster is unseen or PV asked for one.
const OffscreenCase offscreen_cases[] = {
	{0, 0, 0, true, "the orc"},
	{21, 65, 0, true, "the orc"},
	{22, 10, 0, true, "the orc (offscreen)"},
	{10, 66, 0, true, "the orc (offscreen)"},
	{-1, 10, 0, true, "the orc (offscreen)"},
	{10, -1, 0, true, "the orc (offscreen)"},
	{22, 10, MDESC_POSSESSIVE, true, "the orc's (offscreen)"},
	{22, 10, MDESC_INDEF_VISIBLE, true, "an orc (offscreen)"},
	{22, 10, 0, false, "it"},
	{22, 10, MDESC_PRONOUN_VISIBLE, true, "it"},
};

TEST_F(Visible, MonsterOffThePanelIsMarkedOffscreen)
{
	race(1, "orc");
	for (const OffscreenCase &c : offscreen_cases) {
		SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx << " mode " << c.mode);
		monster_type &m = put(1, 3);
		m.ml = c.ml;
		// The panel is moved and the monster stays put. With dy 22 the origin becomes row 10 - 22
		// = -12, with dy -1 it becomes 11.
		p_ptr->wy = static_cast<s16b>(m.fy - c.dy);
		p_ptr->wx = static_cast<s16b>(m.fx - c.dx);
		char buf[MONSTER_DESC_LEN];
		monster_desc(buf, &m, c.mode);
		EXPECT_STREQ(buf, c.want);
	}
}

// The buffer has 16 bytes more than the name may use, all filled with '#'. The terminator must
// fall on the last permitted byte, and the byte just after it must be untouched. The possessive
// ending is lost in the cut.
TEST_F(Visible, LongRaceNameIsCutToTheBuffer)
{
	const std::string long_name(300, 'x');
	race(1, long_name.c_str());
	monster_type &m = put(1, 3);
	m.ml = true;
	char buf[MONSTER_DESC_LEN + 16];
	std::memset(buf, '#', sizeof buf);
	monster_desc(buf, &m, MDESC_POSSESSIVE);
	EXPECT_EQ(std::strlen(buf), static_cast<size_t>(MONSTER_DESC_LEN - 1));
	EXPECT_EQ(std::string(buf, 4), "the ");
	EXPECT_EQ(buf[MONSTER_DESC_LEN], '#');
}

// If the name were ever used as a format string, %s and %n would reach for arguments that do not
// exist.
TEST_F(Visible, NameWithFormatCharactersIsTakenLiterally)
{
	race(1, "%s%n orc");
	monster_type &m = put(1, 3);
	m.ml = true;
	char buf[MONSTER_DESC_LEN];
	monster_desc(buf, &m, 0);
	EXPECT_STREQ(buf, "the %s%n orc");
}

// Pain lines: the glyph's row and the remaining share of health.
struct PainCase {
	char glyph;
	// hp is what remains after the blow and dam what it took, so health before was hp + dam. With
	// hp 96 and dam 4 the share left is 96 * 100 / 100 = 96.
	int hp, dam;
	const char *want;
};

// The first group tests both sides of each step: a line needs a share above 95, 75, 50, 35, 20 or
// 10, and the last takes the rest. No damage is always "unharmed", even with 0 hp, where a share
// would mean dividing by zero. The later groups go once through the same steps for other glyphs.
const PainCase pain_cases[] = {
	{'j', 10, 0, "The orc is unharmed."},
	{'p', 0, 0, "The orc is unharmed."},
	{'j', 96, 4, "The orc barely notices."},        // 96
	{'m', 95, 5, "The orc flinches."},              // 95: not above 95
	{'v', 76, 24, "The orc flinches."},
	{'Q', 75, 25, "The orc squelches."},
	{'j', 51, 49, "The orc squelches."},
	{'j', 50, 50, "The orc quivers in pain."},
	{'j', 36, 64, "The orc quivers in pain."},
	{'j', 35, 65, "The orc writhes about."},
	{'j', 21, 79, "The orc writhes about."},
	{'j', 20, 80, "The orc writhes in agony."},
	{'j', 11, 89, "The orc writhes in agony."},
	{'j', 10, 90, "The orc jerks limply."},
	{'j', 0, 10, "The orc jerks limply."},
	{'C', 99, 1, "The orc shrugs off the attack."},
	{'Z', 80, 20, "The orc snarls with pain."},
	{'C', 60, 40, "The orc yelps in pain."},
	{'Z', 40, 60, "The orc howls in pain."},
	{'C', 30, 70, "The orc howls in agony."},
	{'Z', 15, 85, "The orc writhes in agony."},
	{'C', 0, 5, "The orc yelps feebly."},
	{'F', 99, 1, "The orc ignores the attack."},
	{'t', 80, 20, "The orc grunts with pain."},
	{'a', 60, 40, "The orc squeals in pain."},
	{'S', 40, 60, "The orc shrieks in pain."},
	{'R', 30, 70, "The orc shrieks in agony."},
	{'X', 15, 85, "The orc writhes in agony."},
	{'K', 0, 5, "The orc cries out feebly."},
	{'p', 99, 1, "The orc shrugs off the attack."},
	{'D', 80, 20, "The orc grunts with pain."},
	{'h', 60, 40, "The orc cries out in pain."},
	{'o', 40, 60, "The orc screams in pain."},
	{'U', 30, 70, "The orc screams in agony."},
	{'g', 15, 85, "The orc writhes in agony."},
	{'k', 0, 5, "The orc cries out feebly."},
};

// Collects all lines first and compares them afterwards, by position in the table.
TEST_F(Visible, PainMessagesFollowGlyphAndRemainingHealth)
{
	MessageCapture log;
	for (const PainCase &c : pain_cases) {
		// The race is rebuilt for each row because the glyph, which selects the set of lines,
		// belongs to the race and not to the monster.
		race(1, "orc", 0, 0, c.glyph);
		monster_type &m = put(1, 3);
		m.ml = true;
		m.hp = static_cast<s16b>(c.hp);
		message_pain(1, c.dam);
	}
	const std::vector<std::string> got = log.messages();
	// One line per row must have come out; otherwise the loop below would pair lines with the
	// wrong rows or run past the table.
	ASSERT_EQ(got.size(), std::size(pain_cases));
	for (size_t i = 0; i < got.size(); i++) {
		SCOPED_TRACE(testing::Message() << pain_cases[i].glyph << " hp " << pain_cases[i].hp
		                                << " dam " << pain_cases[i].dam);
		EXPECT_EQ(got[i], pain_cases[i].want);
	}
}

// put() leaves the monster unseen. The race is male, but the line must say "It" and so not give
// the sex away.
TEST_F(Visible, PainOfAnUnseenMonsterNamesIt)
{
	MessageCapture log;
	race(1, "orc", RF1_MALE);
	put(1, 3);
	message_pain(1, 0);
	EXPECT_EQ(log.messages(), (std::vector<std::string>{"It is unharmed."}));
}

} // namespace
