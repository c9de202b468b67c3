// The limits, terrain, vault plans and location maps of the game's library,
// as the code relies on them: the counts are the team's and every array fits
// its cache, every feature code has a glyph and the disguised features look
// like what they pretend to be, both vault sizes exist within the blocks
// they are laid on, and every location map the game reads has its player
// start, fits the level and the fixed panel, and holds the grids that its
// puzzles, exits, bosses and stairs write to or stand on.
#include "world/feature.h"
#include "world/location.h"
#include "world/room.h"

#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/store.h"
#include "player/race_class.h"
#include "support/lib_data.h"
#include "world/parse_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Skips the test while a file it needs cannot be checked yet.
#define NEED_FILE(lib, name)                                                             \
	do {                                                                                 \
		std::string why_ = (lib).needs_limits(name);                                     \
		if (!why_.empty()) GTEST_SKIP() << why_;                                         \
		if (!(lib).has(std::string("edit/") + (name) + ".txt"))                         \
			GTEST_SKIP() << (name) << ".txt is not in the library yet";                  \
	} while (0)

TEST(LimitsData, CountsAreTheTeamsAndEveryArrayFitsItsCache)
{
	LibData lib;
	if (!lib.has("edit/limits.txt")) GTEST_SKIP() << "limits.txt is not in the library yet";
	ASSERT_TRUE(lib.limits_file().parsed()) << lib.limits_file().failure();
	const maxima &z = lib.limits();

	struct Fixed {
		const char *letter;
		long have;
		long want;
	};
	for (Fixed f : {Fixed{"F", z.f_max, 101}, Fixed{"K", z.k_max, 600}, Fixed{"A", z.a_max, 160},
	         Fixed{"E", z.e_max, 160}, Fixed{"R", z.r_max, 610}, Fixed{"O", z.o_max, 1024},
	         Fixed{"M", z.m_max, 1024}, Fixed{"C", z.c_max, 10}, Fixed{"N", static_cast<long>(z.fake_name_size), 65536},
	         Fixed{"T", static_cast<long>(z.fake_text_size), 393216}}) {
		EXPECT_EQ(f.have, f.want) << "limits.txt M:" << f.letter;
	}
	EXPECT_GE(z.v_max, 2) << "limits.txt M:V: a lesser and a greater vault at least";
	EXPECT_GE(z.w_max, 36) << "limits.txt M:W: the location maps up to record 35";
	EXPECT_GE(z.p_max, RACE_HENTENTMON + 1) << "limits.txt M:P";
	EXPECT_GE(z.h_max, 1) << "limits.txt M:H";
	EXPECT_GE(z.b_max, 2) << "limits.txt M:B";

	// A cache's info_size is 16 bits.
	struct Array {
		const char *what;
		long num;
		std::size_t len;
	};
	for (Array a : {Array{"F", z.f_max, sizeof(feature_type)}, Array{"K", z.k_max, sizeof(object_kind)},
	         Array{"A", z.a_max, sizeof(artifact_type)}, Array{"E", z.e_max, sizeof(ego_item_type)},
	         Array{"R", z.r_max, sizeof(monster_race)}, Array{"V", z.v_max, sizeof(vault_type)},
	         Array{"W", z.w_max, sizeof(wilderness_type)}, Array{"P", z.p_max, sizeof(player_race)},
	         Array{"C", z.c_max, sizeof(player_class)}, Array{"H", z.h_max, sizeof(hist_type)},
	         Array{"B", static_cast<long>(z.b_max) * MAX_STORES, sizeof(owner_type)},
	         Array{"P x P", static_cast<long>(z.p_max) * z.p_max, 1}}) {
		EXPECT_LE(a.num * static_cast<long>(a.len), INFO_SIZE_MAX) << "limits.txt M:" << a.what << ": records beyond a cache";
	}
}

class TerrainData : public ::testing::Test {
protected:
	void SetUp() override
	{
		NEED_FILE(lib, "terrain");
		feats = &lib.load("terrain");
		ASSERT_TRUE(feats->parsed()) << feats->failure();
	}
	const feature_type &feat(int i) const { return feats->rec<feature_type>(i); }
	std::string where(int i) const { return feats->where(i, feat(i).name); }

	LibData lib;
	const LibFile *feats = nullptr;
};

TEST_F(TerrainData, EveryFeatureCodeHasANameAndAGlyph)
{
	EXPECT_LT(feats->head.name_size, lib.limits().fake_name_size) << "terrain.txt names";
	ASSERT_GE(feats->count(), FEAT_DUEL_GUILD + 1) << "terrain.txt: feature codes 0-100";
	for (int i = 0; i <= FEAT_DUEL_GUILD; ++i) {
		ASSERT_NE(feat(i).name, 0u) << "terrain.txt: feature " << i << " is missing";
		// Trap names go into messages, store names onto the store screen.
		EXPECT_NE(feat(i).d_char, 0) << where(i) << ": no glyph";
		EXPECT_LT(feat(i).mimic, feats->count()) << where(i) << ": mimic";
		if (feat(i).mimic < feats->count()) {
			EXPECT_NE(feat(feat(i).mimic).d_char, 0) << where(i) << ": it shows a feature without a glyph";
		}
	}
	EXPECT_EQ(feat(FEAT_NOTHING).d_char, ' ') << where(FEAT_NOTHING) << ": unknown grids are blank";
	// The lit, dark and remembered shades apply to white floor only.
	EXPECT_EQ(feat(FEAT_FLOOR).d_attr, 1) << where(FEAT_FLOOR) << ": floor must be white";
}

TEST_F(TerrainData, DisguisedFeaturesLookLikeWhatTheyHide)
{
	struct Mimic {
		int feat;
		int shows;
	};
	for (Mimic m : {Mimic{FEAT_SECRET_DOOR, FEAT_GRANITE}, Mimic{FEAT_MAGMA_HIDDEN_GOLD, FEAT_MAGMA},
	         Mimic{FEAT_QUARTZ_HIDDEN_GOLD, FEAT_QUARTZ}}) {
		EXPECT_EQ(feat(m.feat).mimic, m.shows) << where(m.feat) << ": must look like feature " << m.shows;
	}
	std::set<int> colours;
	for (int i = FEAT_COLOR_FIRST; i <= FEAT_COLOR_LAST; ++i) colours.insert(feat(i).d_attr);
	EXPECT_EQ(colours.size(), 6u) << "terrain.txt: the master-mind colours 89-94 must be six different colours";
}

TEST(VaultData, BothVaultSizesExistWithinTheirBlocks)
{
	LibData lib;
	NEED_FILE(lib, "vault");
	const LibFile &v = lib.load("vault");
	ASSERT_TRUE(v.parsed()) << v.failure();
	EXPECT_LT(v.head.name_size, lib.limits().fake_name_size) << "vault.txt names";
	EXPECT_LT(v.head.text_size, lib.limits().fake_text_size) << "vault.txt texts";

	int lesser = 0;
	int greater = 0;
	for (int i = 1; i < v.count(); ++i) {
		const vault_type &vt = v.rec<vault_type>(i);
		if (!vt.name) continue;
		SCOPED_TRACE(v.where(i, vt.name));
		EXPECT_EQ(v.text_at(vt.text).size(), static_cast<std::size_t>(vt.hgt) * vt.wid) << "plan is not hgt x wid";
		if (vt.typ == ROOM_LESSER_VAULT) {
			++lesser;
			EXPECT_LE(vt.hgt, 22);
			EXPECT_LE(vt.wid, 33);
		} else if (vt.typ == ROOM_GREATER_VAULT) {
			++greater;
			EXPECT_LE(vt.hgt, 44);
			EXPECT_LE(vt.wid, 66);
		} else {
			ADD_FAILURE() << "type " << int{vt.typ} << " is never chosen";
		}
	}
	// Without one of each the generator would look for it forever.
	EXPECT_GE(lesser, 1) << "vault.txt: no lesser vault (type 7)";
	EXPECT_GE(greater, 1) << "vault.txt: no greater vault (type 8)";
}

// ---------------------------------------------------------------------------
// Location maps.

// The characters of a map that leave anything but a bare floor grid: walls,
// doors, exits, stores, stairs, the player, monsters, objects and traps.
bool bare_floor(char c)
{
	return c != ' ' && !std::strchr("#+012345679<>@ADGMRSTUVXY^*,kp", c);
}

// The map record laid for a location at a depth.
int map_record(int loc, int depth)
{
	int r = loc + depth;
	if (r >= MAX_LOCATIONS) return depth;
	if (loc >= LOC_TOWER_FLOOR_9 && loc <= LOC_TOWER_FLOOR_2) return depth + 21;
	if (loc >= LOC_PAGODA_FLOOR_6 && loc <= LOC_PAGODA_FLOOR_2) return depth + 34;
	return r;
}

// One laid map: its grids by level coordinates.
struct Map {
	int rec = 0;
	int hgt = 0;
	int wid = 0;
	std::string text;

	int top() const { return (66 - hgt) / 2; }
	int left() const { return (198 - wid) / 2; }
	// The character at level grid (y, x), ' ' outside the map.
	char at(int y, int x) const
	{
		int r = y - top();
		int c = x - left();
		if (r < 0 || r >= hgt || c < 0 || c >= wid) return ' ';
		return text[static_cast<std::size_t>(r) * wid + c];
	}
	int count(char ch) const
	{
		int n = 0;
		for (char c : text) n += (c == ch);
		return n;
	}
};

class WildsData : public ::testing::Test {
protected:
	void SetUp() override
	{
		NEED_FILE(lib, "wilds");
		maps = &lib.load("wilds");
		ASSERT_TRUE(maps->parsed()) << maps->failure();
	}

	Map map(int rec) const
	{
		Map m;
		m.rec = rec;
		if (rec < 0 || rec >= maps->count()) return m;
		const wilderness_type &w = maps->rec<wilderness_type>(rec);
		m.hgt = w.hgt;
		m.wid = w.wid;
		m.text = maps->text_at(w.text);
		return m;
	}
	std::string where(int rec) const
	{
		if (rec < 0 || rec >= maps->count()) return "wilds.txt record " + std::to_string(rec);
		return maps->where(rec, maps->rec<wilderness_type>(rec).name);
	}

	LibData lib;
	const LibFile *maps = nullptr;
};

TEST_F(WildsData, EveryMapTheGameReadsHasOneStartAndFitsTheLevel)
{
	EXPECT_LT(maps->head.name_size, lib.limits().fake_name_size) << "wilds.txt names";
	EXPECT_LT(maps->head.text_size, lib.limits().fake_text_size) << "wilds.txt texts";

	// Every location but the town, the maze and the chain lays a map at
	// depth 0; the records below them serve the same locations deeper.
	std::set<int> read;
	for (int loc = 1; loc < MAX_LOCATIONS; ++loc) {
		if (loc == LOC_FUN_MAZE || loc == LOC_FUN_CHAIN) continue;
		read.insert(map_record(loc, 0));
	}
	for (int rec = 0; rec < maps->count(); ++rec) read.insert(rec);

	for (int rec : read) {
		Map m = map(rec);
		ASSERT_GT(m.hgt * m.wid, 0) << where(rec) << ": the game lays this map, and it is missing";
		SCOPED_TRACE(where(rec));
		EXPECT_EQ(m.text.size(), static_cast<std::size_t>(m.hgt) * m.wid) << "map is not hgt x wid";
		EXPECT_EQ(m.count('@'), 1) << "the player's start";
		// The permanent border of the level stays outside every map.
		EXPECT_LE(m.hgt, MAP_MAX_HGT);
		EXPECT_LE(m.wid, MAP_MAX_WID);
	}

	// A location with a fixed panel shows rows 22-43 and columns 66-131.
	for (int loc = 1; loc < MAX_LOCATIONS; ++loc) {
		if (!no_scroll[loc]) continue;
		Map m = map(map_record(loc, 0));
		EXPECT_LE(m.hgt, 22) << where(m.rec) << " (location " << loc << ", fixed panel)";
		EXPECT_LE(m.wid, 66) << where(m.rec) << " (location " << loc << ", fixed panel)";
	}
}

TEST_F(WildsData, ExitsBossesAndStairsAreWhereTheLocationsNeedThem)
{
	struct Need {
		int loc;
		const char *glyphs;  // each must appear in the location's map
	};
	const std::vector<Need> needs = {
		{LOC_DULK_HOUSE, "0U<>G"},   {LOC_HEKAR_TOMB, "0U"},  {LOC_FUN_PATH, "0U>"},
		{LOC_FUN_ROOM, "0"},         {LOC_DUEL_ARENA, "0U"},  {LOC_FUN_CITY, "0UD"},
		{LOC_PUZZLE_LAND, "0U"},     {LOC_TOWER_ROOF, "0U"},  {LOC_TOWER_FLOOR_9, "<>"},
		{LOC_TOWER_FLOOR_1, "0<"},   {LOC_TOKYO_TOWER, "0U"}, {LOC_KUMITE_ARENA, "0"},
		{LOC_TOLLBERG, "0"},         {LOC_BAKERY, "0U"},      {LOC_FOREST, "0U"},
		{LOC_PAGODA_ROOF, "0U"},     {LOC_PAGODA_FLOOR_6, "U<>"},
	};
	for (const Need &n : needs) {
		Map m = map(map_record(n.loc, 0));
		for (const char *g = n.glyphs; *g; ++g)
			EXPECT_GE(m.count(*g), 1) << where(m.rec) << " (location " << n.loc << "): no '" << *g << "'";
	}

	// On the pagoda's third floor a second boss stands on the grid above
	// the first; the floors share one map.
	Map pagoda = map(map_record(LOC_PAGODA_FLOOR_4, 0));
	for (int y = 0; y < 66; ++y)
		for (int x = 0; x < 198; ++x)
			if (pagoda.at(y, x) == 'U') {
				EXPECT_TRUE(bare_floor(pagoda.at(y - 1, x)))
					<< where(pagoda.rec) << ": the grid above 'U' at (" << y << "," << x << ") must be floor, not '"
					<< pagoda.at(y - 1, x) << "'";
			}
}

// A grid the game writes to or drops onto: it must be bare floor of the map.
struct Grid {
	int y;
	int x;
	const char *what;
};

void expect_floor(const Map &m, const std::string &where, const std::vector<Grid> &grids)
{
	for (const Grid &g : grids) {
		char c = m.at(g.y, g.x);
		EXPECT_TRUE(bare_floor(c)) << where << ": " << g.what << " at (" << g.y << "," << g.x << ") is '" << c
			<< "', not bare floor";
	}
}

TEST_F(WildsData, PuzzleMapsHoldTheGridsTheirPuzzlesUse)
{
	// The switch row: switches lie on rows 31 and 33, and a spent pad
	// elsewhere sends the player to (31, 81).
	{
		Map m = map(map_record(LOC_FUN_PATH, 0));
		std::vector<Grid> g = {{31, 81, "spent-pad landing"}};
		for (int k = 0; k < 5; ++k) {
			g.push_back({31, 87 + 5 * k, "switch"});
			g.push_back({33, 87 + 5 * k, "switch"});
		}
		expect_floor(m, where(m.rec) + " (switch puzzle)", g);
	}
	// The colour code: colours on row 29 above the triggers on row 30, the
	// guess row, the answer markers in column 83 and the stair at its top.
	{
		Map m = map(map_record(LOC_FUN_MASTERMIND, 0));
		std::vector<Grid> g;
		for (int x = 95; x <= 105; x += 2) {
			g.push_back({29, x, "colour"});
			g.push_back({30, x, "trigger"});
		}
		for (int x = 107; x <= 110; ++x) g.push_back({29, x, "guess slot"});
		for (int y = 29; y <= 32; ++y) g.push_back({y, 83, "answer marker / stair"});
		expect_floor(m, where(m.rec) + " (colour code)", g);
	}
	// The counterfeit coin: the pans, the triggers, the answer grid, the
	// markers, the stair and the row the coins are dropped on.
	{
		Map m = map(map_record(LOC_FUN_COIN, 0));
		std::vector<Grid> g = {{30, 94, "pan trigger"},  {30, 113, "answer trigger"}, {32, 114, "answer grid"},
		                       {31, 91, "left marker"},  {31, 97, "right marker"},    {31, 94, "balance marker"},
		                       {30, 112, "wrong marker"}, {29, 84, "stair"}};
		for (int y = 28; y <= 29; ++y)
			for (int x : {90, 91, 92, 96, 97, 98}) g.push_back({y, x, "pan"});
		for (int x = 84; x <= 95; ++x) g.push_back({35, x, "coin"});
		expect_floor(m, where(m.rec) + " (counterfeit coin)", g);
	}
	// The treasure room drops its sword and mecha here.
	{
		Map m = map(map_record(LOC_FUN_ROOM, 0));
		expect_floor(m, where(m.rec) + " (treasure room)", {{34, 91, "sword"}, {33, 92, "mecha"}});
	}
}

}  // namespace
