// Rooms on a granite level from the real library: the fit test on the block
// map, the shape of each room type, nests and pits with their race filters,
// the scatterers, and vaults laid by their legend, from a small plan and
// from every plan of the vault file.
#include "world/room.h"

#include "files/options.h"
#include "monsters/monster.h"
#include "monsters/place.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "platform/rand.h"
#include "player/player.h"
#include "support/level_world.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/generate.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Depth and seed differ from case to case, so each test calls prepare itself, often once per loop
// turn, instead of relying on a SetUp. The generator works on globals; this fixture owns the
// dun_data they point to and clears the pointers and switches afterwards.
class RoomBuilder : public ::testing::Test {
protected:
	// A level of plain granite and an empty block map at `depth`.
	void prepare(int depth, u32b seed)
	{
		// The granite and the cleared flags come after arrive, so they overwrite whatever cave it
		// leaves behind.
		world_.arrive(depth, seed);
		std::memset(cave_info, 0, sizeof(cave_info));
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_GRANITE);
		d_ = dun_data{};
		// The full block map is open, so a refusal in a test comes from the room's own extent, its
		// depth or rooms built before it.
		d_.row_rooms = GEN_BLOCK_ROWS;
		d_.col_rooms = GEN_BLOCK_COLS;
		// d_ is reassigned in place, so the pointer stays good across repeated calls within one
		// test.
		dun = &d_;
		// The counters start from zero because tests compare rating and gen_stats with exact
		// numbers after a single build.
		rating = 0;
		good_item_flag = false;
		monster_level = object_level = static_cast<s16b>(depth);
		gen_stats = generation_stats{};
	}

	void TearDown() override
	{
		// dun points into this fixture, which is destroyed after the test, so the global must not
		// keep the address.
		dun = nullptr;
		get_mon_num_hook = nullptr;
		// Some tests turn this on; left set, it would carry over into whichever test runs next.
		cheat_room = false;
	}

	// Centre of the room room_build makes around a block.
	static std::pair<int, int> centre(int by0, int bx0, int typ)
	{
		// The sum stays doubled until the last division, so the half block is not lost. With by0 =
		// 2 and both row offsets 0 it gives 5 * BLOCK_HGT / 2, the middle of block row 2. With bx0
		// = 8 and offsets -1 and 1 it gives 17 * BLOCK_WID / 2, the middle of block column 8.
		const room_data &r = room[typ];
		return {((2 * by0 + r.dy1 + r.dy2 + 1) * BLOCK_HGT) / 2, ((2 * bx0 + r.dx1 + r.dx2 + 1) * BLOCK_WID) / 2};
	}

	// Both corners are inclusive and nothing is clipped, so the box must lie inside the cave
	// arrays. Only positive indexes count as monsters.
	static int monsters_in(int y1, int x1, int y2, int x2)
	{
		int n = 0;
		for (int y = y1; y <= y2; y++)
			for (int x = x1; x <= x2; x++)
				if (cave_m_idx[y][x] > 0) n++;
		return n;
	}

	LevelWorld world_;
	dun_data d_{};
};

// ----------------------------------------------------------------------
// The fit test

struct FitCase {
	const char *name;
	int depth;
	// Each entry is {{block row, block column}, type}. These builds must succeed, or the case
	// under test would start from the wrong block map.
	std::vector<std::pair<std::pair<int, int>, int>> before;  // rooms built first
	int by0, bx0, typ;
	bool fits;
};

TEST_F(RoomBuilder, RoomBuildRefusesWhatDoesNotFit)
{
	// Most refusals stand next to a case that fits, to pin the limit. An ordinary room reaches one
	// block column each way: from 16 it ends on 17, the last, while from 17 it would need 18.
	// Likewise a room at 5 takes columns 4 to 6, so one at 6 collides and one at 8, starting at 7,
	// does not.
	const std::vector<FitCase> cases = {
		{"greater vault at depth 9 is too shallow", 9, {}, 2, 8, ROOM_GREATER_VAULT, false},
		{"greater vault at depth 10 fits", 10, {}, 2, 8, ROOM_GREATER_VAULT, true},
		{"greater vault needs a block row above", 10, {}, 0, 8, ROOM_GREATER_VAULT, false},
		{"greater vault needs two block rows below", 10, {}, 4, 8, ROOM_GREATER_VAULT, false},
		{"greater vault needs two block columns left", 10, {}, 2, 1, ROOM_GREATER_VAULT, false},
		{"greater vault needs three block columns right", 10, {}, 2, 15, ROOM_GREATER_VAULT, false},
		{"lesser vault at depth 4", 4, {}, 2, 8, ROOM_LESSER_VAULT, false},
		{"lesser vault on the last block row", 20, {}, 5, 8, ROOM_LESSER_VAULT, false},
		{"cross room at depth 2", 2, {}, 2, 8, ROOM_CROSS, false},
		{"nest at depth 4", 4, {}, 2, 8, ROOM_NEST, false},
		{"ordinary room on the first block column", 1, {}, 2, 0, ROOM_NORMAL, false},
		{"ordinary room on the last block column", 1, {}, 2, 17, ROOM_NORMAL, false},
		{"ordinary room on the next-to-last block column", 1, {}, 2, 16, ROOM_NORMAL, true},
		{"overlapping blocks", 1, {{{2, 5}, ROOM_NORMAL}}, 2, 6, ROOM_NORMAL, false},
		{"neighbouring blocks", 1, {{{2, 5}, ROOM_NORMAL}}, 2, 8, ROOM_NORMAL, true},
		{"a pit after a nest", 30, {{{1, 3}, ROOM_NEST}}, 4, 10, ROOM_PIT, false},
		{"a nest after a pit", 30, {{{1, 3}, ROOM_PIT}}, 4, 10, ROOM_NEST, false},
		{"a large room after a pit", 30, {{{1, 3}, ROOM_PIT}}, 4, 10, ROOM_LARGE, true},
	};
	for (const FitCase &c : cases) {
		SCOPED_TRACE(c.name);
		prepare(c.depth, 77);
		for (const auto &b : c.before) ASSERT_TRUE(room_build(b.first.first, b.first.second, b.second));
		// Taken after the earlier rooms are built, so the checks below see only what the room
		// under test changed.
		const int cent_before = d_.cent_n;
		const s16b rating_before = rating;
		EXPECT_EQ(room_build(c.by0, c.bx0, c.typ), c.fits);
		if (!c.fits) {
			// A refused room must leave no trace, since the caller may go on to try another one on
			// the same level.
			EXPECT_EQ(d_.cent_n, cent_before);
			EXPECT_EQ(rating, rating_before);
			continue;
		}
		// The centre is recorded and every block of the extent is taken.
		ASSERT_EQ(d_.cent_n, cent_before + 1);
		const auto [yval, xval] = centre(c.by0, c.bx0, c.typ);
		EXPECT_EQ(d_.cent[cent_before].y, yval);
		EXPECT_EQ(d_.cent[cent_before].x, xval);
		const room_data &r = room[c.typ];
		// The offsets are inclusive at both ends and count from the block asked for, so the
		// columns may start to its left.
		for (int by = c.by0 + r.dy1; by <= c.by0 + r.dy2; by++)
			for (int bx = c.bx0 + r.dx1; bx <= c.bx0 + r.dx2; bx++) EXPECT_TRUE(d_.room_map[by][bx]) << by << "," << bx;
	}
}

// ----------------------------------------------------------------------
// Ordinary rooms

// Every open grid of a room is closed in by its walls: no neighbour of plain
// granite, and the room mark covers it and its walls.
void expect_enclosed(int yval, int xval, int rows, int cols)
{
	// Grids in the extent fall into three groups: plain granite, which must lack the room mark;
	// marked walls; and open grids, whose eight neighbours are checked. The neighbour check reads
	// one grid beyond the extent, so that margin must also lie within the level.
	int open = 0;
	for (int y = yval - rows; y <= yval + rows; y++) {
		for (int x = xval - cols; x <= xval + cols; x++) {
			if (cave_feat[y][x] == FEAT_GRANITE) {
				EXPECT_EQ(cave_info[y][x] & CAVE_ROOM, 0) << "room mark on the granite at " << y << "," << x;
				continue;
			}
			EXPECT_NE(cave_info[y][x] & CAVE_ROOM, 0) << "a grid of the room without the mark at " << y << "," << x;
			// Walls skip the neighbour check because the outer side of a wall properly touches
			// plain granite.
			if (cave_info[y][x] & CAVE_WALL) continue;
			open++;
			for (int dy = -1; dy <= 1; dy++)
				for (int dx = -1; dx <= 1; dx++)
					EXPECT_NE(cave_feat[y + dy][x + dx], FEAT_GRANITE) << "open to the rock at " << y << "," << x;
		}
	}
	// Without this count an extent of untouched granite would pass every check above.
	EXPECT_GT(open, 0);
	// Nothing of the room lies outside its extent.
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++)
			if (y < yval - rows || y > yval + rows || x < xval - cols || x > xval + cols) {
				// This scan relies on prepare having laid granite everywhere, so any other feature
				// here was put down by the room.
				EXPECT_EQ(cave_feat[y][x], FEAT_GRANITE) << y << "," << x;
			}
}

TEST_F(RoomBuilder, OrdinaryRoomsAreClosedRectanglesOfTheirSize)
{
	struct Shape {
		int typ;
		int rows, cols;  // greatest reach from the centre, walls included
	};
	for (const Shape s : {Shape{ROOM_NORMAL, 5, 12}, Shape{ROOM_OVERLAP, 5, 12}, Shape{ROOM_CROSS, 5, 12}, Shape{ROOM_LARGE, 5, 12}}) {
		for (u32b seed = 1; seed <= 40; seed++) {
			SCOPED_TRACE("type " + std::to_string(s.typ) + " seed " + std::to_string(seed));
			// The fit table has the cross room refused at depth 2, so all four types are built one
			// level deeper.
			prepare(3, seed);
			ASSERT_TRUE(room_build(2, 8, s.typ));
			const auto [yval, xval] = centre(2, 8, s.typ);
			expect_enclosed(yval, xval, s.rows, s.cols);
			// Lit or dark as one.
			const byte glow = cave_info[yval][xval] & CAVE_GLOW;
			for (int y = yval - s.rows; y <= yval + s.rows; y++)
				for (int x = xval - s.cols; x <= xval + s.cols; x++)
					if (cave_info[y][x] & CAVE_ROOM) {
						// The centre grid's light stands for the whole room, and every marked
						// grid, walls included, must agree with it.
						ASSERT_EQ(cave_info[y][x] & CAVE_GLOW, glow);
					}
		}
	}
}

TEST_F(RoomBuilder, AnOrdinaryRoomFloorIsThreeToEightRowsAndThreeToTwentyThreeColumns)
{
	// Each side's reach from the centre, over many rooms.
	std::set<int> tops, bottoms, lefts, rights;
	// The exact sets below need every reach to turn up at least once, so the number of seeds
	// matters: far fewer could miss a rare value.
	for (u32b seed = 1; seed <= 300; seed++) {
		prepare(1, seed);
		ASSERT_TRUE(room_build(2, 8, ROOM_NORMAL));
		const auto [yval, xval] = centre(2, 8, ROOM_NORMAL);
		// The outline is outer granite; inside it, floor or pillars.
		int top = yval, bottom = yval, left = xval, right = xval;
		while (cave_feat[top - 1][xval] != FEAT_GRANITE_OUTER) top--;
		while (cave_feat[bottom + 1][xval] != FEAT_GRANITE_OUTER) bottom++;
		while (cave_feat[yval][left - 1] != FEAT_GRANITE_OUTER) left--;
		while (cave_feat[yval][right + 1] != FEAT_GRANITE_OUTER) right++;
		// A reach counts the grids between the centre and the wall, without either. The walk
		// passes over pillars, since only outer granite stops it, and it ends only if the outline
		// is closed on the centre row and column.
		tops.insert(yval - top);
		bottoms.insert(bottom - yval);
		lefts.insert(xval - left);
		rights.insert(right - xval);
		// At depth 1 every ordinary room is lit.
		EXPECT_NE(cave_info[yval][xval] & CAVE_GLOW, 0);
	}
	// With the centre row added, the reaches give 1 + 1 + 1 = 3 to 4 + 1 + 3 = 8 rows. Columns run
	// from 1 + 1 + 1 = 3 to 11 + 1 + 11 = 23; for them only the extremes are checked.
	EXPECT_EQ(tops, (std::set<int>{1, 2, 3, 4}));
	EXPECT_EQ(bottoms, (std::set<int>{1, 2, 3}));
	EXPECT_EQ(*lefts.begin(), 1);
	EXPECT_EQ(*lefts.rbegin(), 11);
	EXPECT_EQ(*rights.begin(), 1);
	EXPECT_EQ(*rights.rbegin(), 11);
}

TEST_F(RoomBuilder, TheLargeRoomHasItsTwoOutlines)
{
	std::set<int> doors_seen;
	for (u32b seed = 1; seed <= 40; seed++) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		prepare(30, seed);
		// Called directly with a centre grid, past the fit test and the block map, so the
		// coordinates below are plain offsets of 5 rows and 12 columns from (30, 90).
		build_type4(30, 90);
		for (int y = 25; y <= 35; y++) {
			for (int x = 78; x <= 102; x++) {
				const bool outer = (y == 25 || y == 35 || x == 78 || x == 102);
				// The inner outline lies two grids inside the outer one: rows 27 and 33 from
				// column 80 to 100, and columns 80 and 100 between those rows. That leaves a
				// passage one grid wide all round.
				const bool inner = (y == 27 || y == 33) ? (x >= 80 && x <= 100) : ((x == 80 || x == 100) && y >= 27 && y <= 33);
				const int f = cave_feat[y][x];
				if (outer) {
					EXPECT_EQ(f, FEAT_GRANITE_OUTER) << y << "," << x;
				}
				if (inner && f != FEAT_GRANITE_INNER) {
					EXPECT_EQ(f, FEAT_SECRET_DOOR) << y << "," << x;
					doors_seen.insert(f);
				}
				if (!outer && (y == 26 || y == 34 || x == 79 || x == 101)) {
					EXPECT_TRUE(f == FEAT_FLOOR || f == FEAT_HIDDEN_TRAP) << "the passage round the inner room at " << y << "," << x;
				}
			}
		}
	}
	// The set is empty if no seed opened a door, so this also demands at least one secret door in
	// the inner wall.
	EXPECT_EQ(doors_seen, std::set<int>{FEAT_SECRET_DOOR});
}

// ----------------------------------------------------------------------
// Nests and pits

TEST_F(RoomBuilder, ANestIsFullOfAwakeMonstersOfItsKind)
{
	// The test learns which kind of nest was built from the message, and picks the matching race
	// filter by it.
	cheat_room = true;
	int built = 0;
	for (u32b seed = 1; seed <= 20 && built < 4; seed++) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		prepare(40, seed);
		ASSERT_TRUE(room_build(2, 8, ROOM_NEST));
		const auto [yval, xval] = centre(2, 8, ROOM_NEST);
		EXPECT_TRUE(d_.crowded);
		const int n = monsters_in(yval - 2, xval - 9, yval + 2, xval + 9);
		// A nest that found no races gets no rating, so it is passed over; the loop tries further
		// seeds until four populated ones are checked.
		if (n == 0) continue;
		built++;
		// Ten for the nest, and each monster deeper than the level adds
		// its excess depth.
		int deeper = 0;
		// Entries with r_idx 0 hold no monster. A single race of level 43 on this depth 40 level
		// would add 3, for a rating of 13.
		for (int i = 1; i < m_max; i++)
			if (m_list[i].r_idx && r_info[m_list[i].r_idx].level > 40) deeper += r_info[m_list[i].r_idx].level - 40;
		EXPECT_EQ(rating, 10 + deeper);
		const std::vector<std::string> msgs = world_.messages();
		ASSERT_EQ(msgs.size(), 1u);
		// The prefix is 14 characters and the last one is the closing bracket. "Monster nest
		// (jelly)" has 20, so 20 - 14 - 1 = 5 characters remain: "jelly".
		const std::string kind = msgs[0].substr(std::strlen("Monster nest ("), msgs[0].size() - std::strlen("Monster nest (") - 1);
		const std::map<std::string, bool (*)(int)> kinds = {
			{"brothel", vault_aux_brothel}, {"jelly", vault_aux_jelly}, {"animal", vault_aux_animal}, {"undead", vault_aux_undead}};
		ASSERT_TRUE(kinds.count(kind)) << msgs[0];
		// m_cnt covers the whole level, so equality means no monster was placed outside the inner
		// room.
		EXPECT_EQ(n, m_cnt) << "monsters outside the nest";
		for (int y = yval - 2; y <= yval + 2; y++) {
			for (int x = xval - 9; x <= xval + 9; x++) {
				const int m = cave_m_idx[y][x];
				if (m <= 0) continue;
				EXPECT_EQ(m_list[m].csleep, 0);
				EXPECT_TRUE(kinds.at(kind)(m_list[m].r_idx)) << "race " << m_list[m].r_idx;
			}
		}
	}
	EXPECT_EQ(built, 4);
}

TEST_F(RoomBuilder, APitPutsItsStrongestRacesInTheMiddle)
{
	// The race index each grid of the pit gets, by column offset, for the
	// middle three rows.
	auto index_at = [](int dy, int dx) {
		const int ax = dx < 0 ? -dx : dx;
		// The tests run from the rim inwards and each takes what the earlier ones left. Offset (0,
		// 4) gives 3, (1, 1) gives 5, (0, 1) gives 6 and the centre 7, while the top and bottom
		// rows are 0 at any column.
		if (dy == -2 || dy == 2) return 0;
		if (ax == 9) return 0;
		if (ax >= 7) return 1;
		if (ax >= 5) return 2;
		if (ax >= 3) return 3;
		if (ax == 2) return 4;
		if (dy != 0) return 5;
		return ax == 1 ? 6 : 7;
	};
	int built = 0;
	for (u32b seed = 1; seed <= 40 && built < 5; seed++) {
		SCOPED_TRACE("seed " + std::to_string(seed));
		prepare(60, seed);
		ASSERT_TRUE(room_build(2, 8, ROOM_PIT));
		// The mask must be back to zero after any pit, whatever its kind; the check stands before
		// the skip so that empty pits are covered too.
		EXPECT_EQ(vault_aux_dragon_mask4, 0u);
		const auto [yval, xval] = centre(2, 8, ROOM_PIT);
		if (monsters_in(yval - 2, xval - 9, yval + 2, xval + 9) == 0) continue;
		built++;
		std::map<int, std::set<int>> races;  // by index
		for (int dy = -2; dy <= 2; dy++) {
			for (int dx = -9; dx <= 9; dx++) {
				const int m = cave_m_idx[yval + dy][xval + dx];
				if (m > 0) races[index_at(dy, dx)].insert(m_list[m].r_idx);
			}
		}
		int last_level = -1;
		// The map iterates by rising index, that is from the rim to the middle, so levels may stay
		// equal but must not fall. Starting from -1 lets a level 0 race come first.
		for (const auto &[idx, set] : races) {
			EXPECT_EQ(set.size(), 1u) << "index " << idx << " holds more than one race";
			const int level = r_info[*set.begin()].level;
			EXPECT_GE(level, last_level) << "index " << idx;
			last_level = level;
		}
	}
	EXPECT_EQ(built, 5);
}

TEST_F(RoomBuilder, ANestThatFindsNoRacesStaysEmptyButTakesItsBlocks)
{
	prepare(40, 9);
	std::vector<u16b> saved;
	for (int i = 0; i < alloc_race_size; i++) {
		saved.push_back(alloc_race_table[i].prob1);
		// With prob1 at zero in every entry no race can be drawn, whichever kind of nest is
		// picked.
		alloc_race_table[i].prob1 = 0;
	}
	const bool built = room_build(2, 8, ROOM_NEST);
	// The table is shared by the whole program, so it is put back before anything is checked, and
	// get_mon_num_prep then runs on the restored values.
	for (int i = 0; i < alloc_race_size; i++) alloc_race_table[i].prob1 = saved[static_cast<std::size_t>(i)];
	get_mon_num_prep();

	EXPECT_TRUE(built);
	EXPECT_EQ(m_cnt, 0);
	EXPECT_EQ(rating, 0);
	// Even an empty nest counts as crowded, which is what bars another nest or a pit from the
	// level.
	EXPECT_TRUE(d_.crowded);
	EXPECT_EQ(d_.cent_n, 1);
	EXPECT_TRUE(d_.room_map[2][7] && d_.room_map[2][8] && d_.room_map[2][9]);
	// The shell is still there, its inner room opened by one secret door.
	const auto [yval, xval] = centre(2, 8, ROOM_NEST);
	EXPECT_EQ(cave_feat[yval - 5][xval], FEAT_GRANITE_OUTER);
	int doors = 0;
	for (int y = yval - 5; y <= yval + 5; y++)
		for (int x = xval - 12; x <= xval + 12; x++)
			if (cave_feat[y][x] == FEAT_SECRET_DOOR) doors++;
	EXPECT_EQ(doors, 1);
}

// One race record changed for a filter case, put back afterwards.
class RaceEdit {
public:
	// The whole record is copied, and the destructor also runs when an ASSERT leaves the test
	// early. race() hands out the live entry of r_info, so the filters see each edit at once.
	explicit RaceEdit(int r_idx) : r_idx_(r_idx), saved_(r_info[r_idx]) {}
	~RaceEdit() { r_info[r_idx_] = saved_; }
	monster_race &race() { return r_info[r_idx_]; }

private:
	int r_idx_;
	monster_race saved_;
};

TEST_F(RoomBuilder, RaceFiltersTakeTheirGlyphsAndNoUniques)
{
	prepare(30, 1);
	struct Filter {
		const char *name;
		bool (*hook)(int);
		const char *glyphs;
	};
	const std::vector<Filter> filters = {
		{"demon", vault_aux_demon, "U"},     {"giant", vault_aux_giant, "P"},
		{"vortex", vault_aux_vortex, "v"},   {"feline", vault_aux_feline, "f"},
		{"brothel", vault_aux_brothel, "pM"}, {"troll", vault_aux_troll, "T"},
		{"hententmon", vault_aux_hententmon, "M"}, {"rodent", vault_aux_rodent, "r"},
		{"eye", vault_aux_eye, "ef"},        {"sentai", vault_aux_sentai, "o"},
		{"jelly", vault_aux_jelly, "ijm,"},
	};
	RaceEdit edit(1);
	monster_race &r = edit.race();
	// With the flags cleared, only the glyph and the unique flag can decide the answer.
	r.flags3 = 0;
	for (const Filter &f : filters) {
		SCOPED_TRACE(f.name);
		// The length of 18 is given so that the string keeps its zero character: 17 glyphs plus
		// the zero glyph, which no filter may accept.
		for (char c : std::string("UPvfpMTreoijm,aDd\0", 18)) {
			r.d_char = c;
			r.flags1 = 0;
			// strchr also finds the terminator of its string, so without the first test a zero
			// glyph would count as wanted by every filter.
			const bool want = c != '\0' && std::strchr(f.glyphs, c) != nullptr;
			EXPECT_EQ(f.hook(1), want) << "glyph '" << c << "'";
			r.flags1 = RF1_UNIQUE;
			EXPECT_FALSE(f.hook(1)) << "a unique '" << c << "'";
		}
	}
	// None of the glyph lists above contains 'a', so here the race flags are what decides.
	r.d_char = 'a';
	r.flags1 = 0;
	r.flags3 = RF3_ANIMAL;
	EXPECT_TRUE(vault_aux_animal(1));
	EXPECT_FALSE(vault_aux_undead(1));
	r.flags3 = RF3_UNDEAD;
	EXPECT_TRUE(vault_aux_undead(1));
	r.flags1 = RF1_UNIQUE;
	EXPECT_FALSE(vault_aux_undead(1));
}

TEST_F(RoomBuilder, ADragonPitTakesOnlyTheExactBreathMask)
{
	prepare(75, 1);
	RaceEdit edit(1);
	monster_race &r = edit.race();
	r.flags1 = 0;
	// The dragon filter reads its breath from this global, so the test sets it by hand and clears
	// it at the end. One extra flag beside the breath is enough for refusal.
	vault_aux_dragon_mask4 = RF4_BR_FIRE;
	const struct {
		char glyph;
		u32b flags4;
		bool unique;
		bool want;
	} cases[] = {
		{'D', RF4_BR_FIRE, false, true},
		{'d', RF4_BR_FIRE, false, true},
		{'D', RF4_BR_FIRE | RF4_SHRIEK, false, false},
		{'D', RF4_BR_COLD, false, false},
		{'D', 0, false, false},
		{'D', RF4_BR_FIRE, true, false},
		{'Z', RF4_BR_FIRE, false, false},
	};
	for (const auto &c : cases) {
		r.d_char = c.glyph;
		r.flags4 = c.flags4;
		r.flags1 = c.unique ? RF1_UNIQUE : 0;
		EXPECT_EQ(vault_aux_dragon(1), c.want) << c.glyph << " " << c.flags4 << " " << c.unique;
	}
	vault_aux_dragon_mask4 = 0;
}

// ----------------------------------------------------------------------
// Scatterers

TEST_F(RoomBuilder, OneRoundOfVaultMonstersFillsUpToNineGrids)
{
	int most = 0;
	for (u32b seed = 1; seed <= 20; seed++) {
		prepare(20, seed);
		// The patch of floor gives the scatterer room to place things on a level that is otherwise
		// solid.
		generate_fill(20, 80, 40, 120, FEAT_FLOOR);
		vault_monsters(30, 100, 1);
		// Only the three by three block around the centre is counted, which is where the limit of
		// nine comes from.
		const int near = monsters_in(29, 99, 31, 101);
		EXPECT_LE(near, 9);
		most = std::max(most, near);
	}
	// A round does not stop at its first monster.
	EXPECT_GE(most, 3);
}

TEST_F(RoomBuilder, VaultTrapsStayInTheirBoxOnBareFloor)
{
	for (u32b seed = 1; seed <= 20; seed++) {
		prepare(20, seed);
		generate_fill(20, 80, 40, 120, FEAT_FLOOR);
		// The box reaches 2 rows and 5 columns from the centre: rows 28 to 32 and columns 95 to
		// 105. The scan covers the whole level so that a stray trap would be found.
		vault_traps(30, 100, 2, 5, 6);
		int traps = 0;
		for (int y = 0; y < DUNGEON_HGT; y++) {
			for (int x = 0; x < DUNGEON_WID; x++) {
				if (cave_feat[y][x] != FEAT_HIDDEN_TRAP) continue;
				traps++;
				EXPECT_LE(std::abs(y - 30), 2);
				EXPECT_LE(std::abs(x - 100), 5);
			}
		}
		EXPECT_GE(traps, 1);
		// Six is the number asked for; fewer are accepted.
		EXPECT_LE(traps, 6);
	}
}

TEST_F(RoomBuilder, ScatterersOnSolidRockGiveUp)
{
	prepare(20, 3);
	// With no floor anywhere, each call must run out of tries and return; a search that repeated
	// until it succeeded would hang here.
	vault_traps(30, 100, 4, 10, 5);
	vault_objects(30, 100, 5);
	vault_monsters(30, 100, 2);
	EXPECT_EQ(m_cnt, 0);
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) ASSERT_EQ(cave_feat[y][x], FEAT_GRANITE);
}

// ----------------------------------------------------------------------
// Vaults

// What the first pass makes of a plan character (0: left alone).
int legend_feature(char c)
{
	switch (c) {
	case ' ': return 0;
	case '#': return FEAT_GRANITE_INNER;
	case '%': return FEAT_GRANITE_OUTER;
	case '^': return FEAT_HIDDEN_TRAP;
	case '+': return FEAT_SECRET_DOOR;
	case 'G': return FEAT_SHOP_EXTRA;
	case 'R': return FEAT_SHOP_RAMEN;
	case 'T': return FEAT_MAP_WALL_T;
	case 'V': return FEAT_SHOP_VENDING;
	case 'X': return FEAT_PERM_INNER;
	// The letters for monsters and objects end up here as well: they stand on floor, and this
	// function says nothing of what is put on it.
	default: return FEAT_FLOOR;  // '*' may also become a trap
	}
}

void expect_plan_laid(int top, int left, int hgt, int wid, const std::string &plan)
{
	for (int dy = 0; dy < hgt; dy++) {
		for (int dx = 0; dx < wid; dx++) {
			// The plan is one string read row by row: with width 9, row 2 and column 2 are
			// character 20. It must hold hgt * wid characters, and the whole rectangle must lie
			// inside the level.
			const char c = plan[static_cast<std::size_t>(dy * wid + dx)];
			const int y = top + dy, x = left + dx;
			const int f = cave_feat[y][x];
			SCOPED_TRACE(std::string("'") + c + "' at " + std::to_string(y) + "," + std::to_string(x));
			// A space leaves the rock as prepare laid it, with neither mark, so a vault need not
			// fill its rectangle.
			if (c == ' ') {
				EXPECT_EQ(f, FEAT_GRANITE);
				EXPECT_EQ(cave_info[y][x] & (CAVE_ROOM | CAVE_ICKY), 0);
				continue;
			}
			EXPECT_EQ(cave_info[y][x] & (CAVE_ROOM | CAVE_ICKY), CAVE_ROOM | CAVE_ICKY);
			if (c == '*') {
				EXPECT_TRUE(f == FEAT_FLOOR || f == FEAT_HIDDEN_TRAP) << f;
			} else {
				EXPECT_EQ(f, legend_feature(c));
			}
		}
	}
}

TEST_F(RoomBuilder, EveryLegendLetterMakesItsGrid)
{
	const std::string plan = "#%*^+GRTVX.&@98, ";
	for (u32b seed = 1; seed <= 10; seed++) {
		prepare(30, seed);
		build_vault(30, 100, 1, static_cast<int>(plan.size()), plan.c_str());
		// The plan is 17 characters long, so half its length is 8 and it starts at column 92.
		expect_plan_laid(30, 100 - static_cast<int>(plan.size()) / 2, 1, static_cast<int>(plan.size()), plan);
	}
	// The deep letters always find a race at this depth.
	int placed = 0;
	// Characters 12 to 14 of the plan are '@', '9' and '8', which puts them at columns 104 to 106.
	// The count looks at the level of the last seed.
	for (int x = 100 - 8 + 12; x <= 100 - 8 + 14; x++) placed += cave_m_idx[30][x] > 0;
	EXPECT_EQ(placed, 3);
}

TEST_F(RoomBuilder, EveryPlanOfTheVaultFileIsLaidByItsLegend)
{
	prepare(30, 5);
	int lesser = 0, greater = 0;
	for (int v = 1; v < z_info->v_max; v++) {
		const vault_type &vt = v_info[v];
		if (!vt.name) continue;
		SCOPED_TRACE(v_name + vt.name);
		ASSERT_TRUE(vt.typ == ROOM_LESSER_VAULT || vt.typ == ROOM_GREATER_VAULT);
		(vt.typ == ROOM_LESSER_VAULT ? lesser : greater)++;
		const std::string plan = v_text + vt.text;
		// An exact length makes every index in expect_plan_laid valid, and shows that no row of
		// the file is short or long.
		ASSERT_EQ(plan.size(), static_cast<std::size_t>(vt.hgt) * vt.wid);
		// A fresh level for each plan, because the check expects bare granite under its spaces.
		prepare(30, 5 + static_cast<u32b>(v));
		build_vault(33, 99, vt.hgt, vt.wid, plan.c_str());
		// The corner is found by integer division from the centre; heights 4 and 5 both start at
		// row 31.
		expect_plan_laid(33 - vt.hgt / 2, 99 - vt.wid / 2, vt.hgt, vt.wid, plan);
	}
	EXPECT_GE(lesser, 1);
	EXPECT_GE(greater, 1);
}

// Plans whose rim meets the border of the level must not leave anything
// there for the border to bury.
TEST_F(RoomBuilder, NoPlanOfTheVaultFilePutsAnInhabitantOnItsRim)
{
	prepare(30, 1);
	for (int v = 1; v < z_info->v_max; v++) {
		const vault_type &vt = v_info[v];
		if (!vt.name) continue;
		const std::string plan = v_text + vt.text;
		for (int dy = 0; dy < vt.hgt; dy++) {
			for (int dx = 0; dx < vt.wid; dx++) {
				// Only the first and last rows and columns are examined. Nothing is built in this
				// test; it reads the plan text alone.
				if (dy != 0 && dy != vt.hgt - 1 && dx != 0 && dx != vt.wid - 1) continue;
				const char c = plan[static_cast<std::size_t>(dy * vt.wid + dx)];
				// These are the letters that can bring a trap, a monster or an object.
				EXPECT_EQ(std::string("*^&@98,").find(c), std::string::npos)
				    << v_name + vt.name << " row " << dy << " column " << dx << " '" << c << "'";
			}
		}
	}
}

TEST_F(RoomBuilder, BothKindsOfVaultAreBuiltFromTheFile)
{
	cheat_room = true;
	for (int typ : {ROOM_LESSER_VAULT, ROOM_GREATER_VAULT}) {
		SCOPED_TRACE("type " + std::to_string(typ));
		prepare(30, 11);
		ASSERT_TRUE(room_build(2, 8, typ));
		const std::vector<std::string> msgs = world_.messages();
		ASSERT_EQ(msgs.size(), 1u);
		const std::string head = (typ == ROOM_LESSER_VAULT) ? "Lesser vault (" : "Greater vault (";
		// Searching backwards from position 0 can match only at the start, so this tests for a
		// prefix.
		ASSERT_EQ(msgs[0].rfind(head, 0), 0u) << msgs[0];
		const std::string name = msgs[0].substr(head.size(), msgs[0].size() - head.size() - 1);
		// The rating rose by the rating of the plan named.
		int rat = -1;
		for (int v = 1; v < z_info->v_max; v++)
			if (v_info[v].name && name == v_name + v_info[v].name && v_info[v].typ == typ) rat = v_info[v].rat;
		// The -1 remains if no plan of this type bears the name in the message.
		ASSERT_GE(rat, 0) << name;
		// Not an equality, because monsters deeper than the level can add to the rating as well.
		EXPECT_GE(rating, rat);
		EXPECT_TRUE(good_item_flag) << "depth 30 always promises a good object";
		int icky = 0;
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++) icky += (cave_info[y][x] & CAVE_ICKY) != 0;
		EXPECT_GT(icky, 0);
		EXPECT_EQ(gen_stats.rooms[typ], 1);
	}
}

TEST_F(RoomBuilder, APlanIsClippedToTheLevelAndReadNoFurtherThanItsText)
{
	prepare(30, 2);
	// Centred on the corner: three quarters of it lie outside the arrays.
	const std::string plan = "#########" "#.......#" "#.&.^.,.#" "#.......#" "#########";
	// The plan's top left corner falls on (-2, -4), so its row 2, column 4 lands on (0, 0). That
	// character is '^', yet plain floor is expected, as the border takes no trap. Grid (2, 4) gets
	// the plan's last character, '#'.
	build_vault(0, 0, 5, 9, plan.c_str());
	build_vault(DUNGEON_HGT - 1, DUNGEON_WID - 1, 5, 9, plan.c_str());
	EXPECT_EQ(cave_feat[0][0], FEAT_FLOOR);
	EXPECT_EQ(cave_feat[2][4], FEAT_GRANITE_INNER);
	EXPECT_EQ(cave_feat[DUNGEON_HGT - 1][DUNGEON_WID - 1], FEAT_FLOOR);
	// Nothing is left on the border that will turn to permanent wall.
	for (int x = 0; x < DUNGEON_WID; x++) {
		EXPECT_EQ(cave_m_idx[0][x], 0);
		// In the second build the '&' falls on the bottom row, two columns left of the corner, and
		// must not bring a monster there.
		EXPECT_EQ(cave_m_idx[DUNGEON_HGT - 1][x], 0);
	}

	// A text shorter than its plan: the rest is left alone (the buffer is
	// exactly as long as the text, so a read past it shows under the
	// address sanitizer).
	const std::string shortplan = "%%%.+";
	auto text = std::make_unique<char[]>(shortplan.size() + 1);
	std::memcpy(text.get(), shortplan.c_str(), shortplan.size() + 1);
	// Three rows of five would need 15 characters and the text has 5. They fill row 39, columns 98
	// to 102, and the terminator ends the reading, so rows 40 and 41 stay granite without the room
	// mark.
	build_vault(40, 100, 3, 5, text.get());
	EXPECT_EQ(cave_feat[39][98], FEAT_GRANITE_OUTER);
	EXPECT_EQ(cave_feat[39][102], FEAT_SECRET_DOOR);
	EXPECT_EQ(cave_feat[40][98], FEAT_GRANITE);
	EXPECT_EQ(cave_info[41][100] & CAVE_ROOM, 0);
}

}  // namespace
