// The map display on the headless display module: the glyph of each kind of
// grid, single-grid and whole-panel drawing at the right screen cells, the
// panel following the player, the reduced map, the path display and the map
// and locate commands with scripted keys.
#include "world/map.h"

#include "files/options.h"
#include "files/prefs.h"
#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "objects/visual.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/main.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "support/grid_fixture.h"
#include "support/headless_term.h"
#include "support/message_capture.h"
#include "support/scripted_rand.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/location.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The zero entry that closes the table must be the only one with priority 0, so a scan can stop on
// it. Stairs hold the ceiling of 25, which lets them win over anything else in a cell of the
// reduced map.
TEST(MapTables, PriorityTableEndsWithZerosAndRanksStairsHighest)
{
	const priority_entry &last = priority_table[PRIORITY_TABLE_SIZE - 1];
	EXPECT_EQ(last.feat, 0);
	EXPECT_EQ(last.prio, 0);
	int stairs = 0;
	// Stops one short of the closing entry, whose zero priority would fail the first check.
	for (int i = 0; i < PRIORITY_TABLE_SIZE - 1; i++) {
		EXPECT_GT(priority_table[i].prio, 0) << i;
		EXPECT_LE(priority_table[i].prio, 25) << i;
		if (priority_table[i].feat == FEAT_UP_STAIR || priority_table[i].feat == FEAT_DOWN_STAIR) {
			EXPECT_EQ(priority_table[i].prio, 25);
			stairs++;
		}
	}
	// Without this count a table that had lost a staircase would still pass, since the loop tests
	// only the entries it finds.
	EXPECT_EQ(stairs, 2);
	EXPECT_EQ(priority_table[0].feat, FEAT_NOTHING);
	EXPECT_EQ(priority_table[0].prio, 2);
}

TEST(MapTables, HallucinationSymbols)
{
	// The count is kept apart from the string, so a symbol added to one and not the other would
	// leave a roll past the end or a symbol that is never drawn.
	EXPECT_EQ(std::strlen(image_object_hack), static_cast<size_t>(IMAGE_OBJECT_COUNT));
	EXPECT_EQ(std::strlen(image_monster_hack), static_cast<size_t>(IMAGE_MONSTER_COUNT));
	EXPECT_EQ(image_object_hack[0], '?');
	EXPECT_EQ(image_object_hack[3], '\\');
	EXPECT_EQ(image_object_hack[17], '~');
	EXPECT_EQ(image_monster_hack[26], 'A');
}

TEST(MapTables, LightingTilesExistForFloorsTrapsVeinsAndWalls)
{
	std::vector<int> lit;
	for (int f = 0; f <= FEAT_DUEL_GUILD; f++)
		if (feat_supports_lighting(f)) lit.push_back(f);
	// Spelled out as numbers so that a change to the predicate shows up as a difference in the
	// list. The gaps matter: 49, 54 and 55 must stay out.
	std::vector<int> want = {1, 2};
	for (int f = 16; f <= 31; f++) want.push_back(f);
	for (int f : {48, 50, 51, 52, 53}) want.push_back(f);
	for (int f = 56; f <= 65; f++) want.push_back(f);
	EXPECT_EQ(lit, want);
}

TEST(MapTables, HallucinationGlyphsDrawTheSymbolFirstThenTheColour)
{
	{
		// 75 is the lowest first roll that gives an object symbol. Roll 3 picks index 3, the
		// backslash, and roll 4 gives colour 5, because one is added to keep the colour in 1 to
		// 15. The colour sits in the high byte and the symbol in the low one.
		ScriptedRand r{75, 3, 4};
		EXPECT_EQ(image_random(), (5 << 8) | '\\');
		// The ranges asked for pin the order of the rolls: kind, symbol, colour. Swapping the last
		// two would give other glyphs from the same script.
		EXPECT_EQ(r.ranges(), (std::vector<s32b>{100, 18, 15}));
	}
	{
		// 74 is the highest first roll that still gives a monster symbol; index 26 is 'A' and roll
		// 0 gives colour 1.
		ScriptedRand r{74, 26, 0};
		EXPECT_EQ(image_random(), (1 << 8) | 'A');
		EXPECT_EQ(r.ranges(), (std::vector<s32b>{100, 52, 15}));
	}
}

// ---------------------------------------------------------------------------

// Races of the test table.
constexpr int R_ORC = 1;         // plain
constexpr int R_GHOST = 2;       // CHAR_CLEAR
constexpr int R_VORTEX = 3;      // ATTR_CLEAR
constexpr int R_INVISIBLE = 4;   // both
constexpr int R_SHIMMER = 5;     // ATTR_MULTI
// Counts entry 0 too, which holds the player's own glyph.
constexpr int R_COUNT = 6;

constexpr int K_POTION = 1;      // plain kind
constexpr int K_FLAVOURED = 2;   // drawn by its flavour
// Index into misc_to_attr and misc_to_char, where reset() puts a glyph unlike the kind's own.
constexpr byte FLAVOUR = 0x85;
constexpr int K_COUNT = 3;

// One entry for each feature number up to the highest, so a lookup by any of them stays inside the
// table.
constexpr int F_COUNT = FEAT_DUEL_GUILD + 1;

// The four values map_info hands back: a and c are drawn on top, ta and tc are the terrain
// beneath. On a bare grid both pairs are equal; an object or monster changes only the first.
struct Glyph {
	byte a;
	char c;
	byte ta;
	char tc;
	bool operator==(const Glyph &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Glyph &g)
{
	// The attributes are cast to int because a byte would be streamed as a character, making a
	// failed comparison unreadable.
	return os << "{" << int(g.a) << ",'" << g.c << "'," << int(g.ta) << ",'" << g.tc << "'}";
}

// Points the game's global tables at arrays the fixture owns, so each test controls every glyph.
// The guards are members, so they are built before SetUp() changes the globals. They are also
// declared after the arrays, so they are destroyed first, while the tables still exist.
class Map : public ::testing::Test {
protected:
	void SetUp() override
	{
		f_info = feats_.data();
		k_info = kinds_.data();
		r_info = races_.data();
		m_list = monsters_.data();
		m_max = static_cast<s16b>(monsters_.size());
		reset();
	}

public:
	// Fresh tables, level, player and options.
	void reset()
	{
		feats_.fill(feature_type{});
		// Each feature first stands for itself. With mimic left at 0, a grid would be looked up as
		// feature 0 and come out blank.
		for (int f = 0; f < F_COUNT; f++) feats_[f].mimic = static_cast<byte>(f);
		feat(FEAT_NOTHING, TERM_WHITE, ' ');
		feat(FEAT_FLOOR, TERM_WHITE, '.');
		// This keeps its own number as mimic and has a telltale red '^', so a hidden trap drawn
		// from its own entry would fail the test that wants a floor.
		feat(FEAT_HIDDEN_TRAP, TERM_RED, '^');
		feat(FEAT_OPEN_DOOR, TERM_UMBER, '\'');
		feat(FEAT_UP_STAIR, TERM_WHITE, '<');
		feat(FEAT_DOWN_STAIR, TERM_WHITE, '>');
		feat(FEAT_TRAP_FIRST, TERM_RED, '^');
		feat(FEAT_CLOSED_DOOR, TERM_UMBER, '+');
		feat(FEAT_SECRET_DOOR, TERM_YELLOW, 'S');
		// The yellow 'S' set above must never reach the screen: the door is drawn through its
		// mimic, as granite.
		feats_[FEAT_SECRET_DOOR].mimic = FEAT_GRANITE;
		feat(FEAT_RUBBLE, TERM_UMBER, ':');
		feat(FEAT_MAGMA, TERM_UMBER, '%');
		feat(FEAT_QUARTZ, TERM_LIGHT_SLATE, '%');
		feat(FEAT_GRANITE, TERM_WHITE, '#');
		feat(FEAT_PERM_SOLID, TERM_WHITE, '#');

		kinds_.fill(object_kind{});
		// Kind 0 supplies the glyph for a pile. Its default and its display glyph differ, so a
		// test can tell which of the two was read.
		kinds_[0].d_attr = TERM_RED;
		kinds_[0].d_char = '*';
		kinds_[0].x_attr = TERM_WHITE;
		kinds_[0].x_char = '&';
		kinds_[K_POTION].x_attr = TERM_BLUE;
		kinds_[K_POTION].x_char = '!';
		// Red '~' is a decoy: the flavour's green '?' has to win over it.
		kinds_[K_FLAVOURED].x_attr = TERM_RED;
		kinds_[K_FLAVOURED].x_char = '~';
		kinds_[K_FLAVOURED].flavor = FLAVOUR;
		misc_to_attr[FLAVOUR] = TERM_GREEN;
		misc_to_char[FLAVOUR] = '?';

		races_.fill(monster_race{});
		race(0, TERM_WHITE, '@', 0);
		// Must follow the race() call above, which writes both glyph pairs and would overwrite
		// this default.
		races_[0].d_attr = TERM_YELLOW;
		races_[0].d_char = 'p';
		race(R_ORC, TERM_GREEN, 'o', 0);
		race(R_GHOST, TERM_VIOLET, 'G', RF1_CHAR_CLEAR);
		race(R_VORTEX, TERM_RED, 'v', RF1_ATTR_CLEAR);
		race(R_INVISIBLE, TERM_UMBER, 'X', RF1_CHAR_CLEAR | RF1_ATTR_CLEAR);
		race(R_SHIMMER, TERM_LIGHT_BLUE, 'Z', RF1_ATTR_MULTI);
		monsters_.fill(monster_type{});

		grid_reset();
		*p_ptr = player_type{};
		p_ptr->depth = 1;  // the town's panel never scrolls
		// Options start off, so a test names the ones it depends on.
		std::fill(std::begin(op_ptr->opt), std::end(op_ptr->opt), false);
		// Text mode, where shading changes the colour. Tile shading, which changes the character
		// instead, is switched on only in the test for new tiles.
		use_graphics = false;
		VESKLAR_GRAF = "old";
		VESKLAR_SYS = "ibm";
	}

	// Sets the default and the display glyph alike; a test that needs them to differ changes one
	// side afterwards. This and the next helpers are public because the setup lambdas reach them
	// through a Map reference.
	void feat(int f, byte a, char c)
	{
		feats_[f].d_attr = feats_[f].x_attr = a;
		feats_[f].d_char = feats_[f].x_char = c;
	}
	void race(int r, byte a, char c, u32b flags1)
	{
		races_[r].d_attr = races_[r].x_attr = a;
		races_[r].d_char = races_[r].x_char = c;
		races_[r].flags1 = flags1;
	}
	// A monster of race r on (y, x), seen or not.
	void monster(int y, int x, int r, bool seen = true)
	{
		// Slot 1 is reused by each call, so a test can have one monster at a time. A second call
		// would move the record but leave the old grid still pointing at it.
		monsters_[1].r_idx = static_cast<s16b>(r);
		monsters_[1].fy = static_cast<byte>(y);
		monsters_[1].fx = static_cast<byte>(x);
		monsters_[1].ml = seen;
		// A positive index here means a monster, 0 an empty grid, and a negative one, as some
		// cases below set, the player.
		cave_m_idx[y][x] = 1;
	}
	// An object of kind k on top of the pile at (y, x).
	void object(int y, int x, int k, bool marked = true)
	{
		// The new object goes on the pile first, and its kind and mark are filled in afterwards
		// through the index returned.
		const s16b o = grid_drop_object(y, x);
		o_list[o].k_idx = static_cast<s16b>(k);
		o_list[o].marked = marked;
	}

	static Glyph glyph(int y, int x)
	{
		// Starts from zeros, so a value map_info failed to write shows up as a mismatch and not as
		// leftover memory.
		Glyph g{};
		map_info(y, x, &g.a, &g.c, &g.ta, &g.tc);
		return g;
	}

	// An 80 by 24 screen holds the 66 by 22 panel at column 13, row 1. That leaves rows 0 and 23
	// and column 79 outside it, which the tests use to catch stray drawing.
	HeadlessTerm term_{80, 24};
	std::array<feature_type, F_COUNT> feats_{};
	std::array<object_kind, K_COUNT> kinds_{};
	std::array<monster_race, R_COUNT> races_{};
	std::array<monster_type, 4> monsters_{};

private:
	LevelGuard keep_level_;
	GlobalGuard<player_type> keep_player_{*p_ptr};
	GlobalGuard<player_other> keep_other_{*op_ptr};
	GlobalGuard<decltype(f_info)> keep_f_{f_info};
	GlobalGuard<decltype(k_info)> keep_k_{k_info};
	GlobalGuard<decltype(r_info)> keep_r_{r_info};
	GlobalGuard<decltype(m_list)> keep_m_{m_list};
	GlobalGuard<decltype(m_max)> keep_m_max_{m_max};
	GlobalGuard<decltype(misc_to_attr)> keep_misc_attr_{misc_to_attr};
	GlobalGuard<decltype(misc_to_char)> keep_misc_char_{misc_to_char};
	GlobalGuard<decltype(use_graphics)> keep_graphics_{use_graphics};
	GlobalGuard<decltype(VESKLAR_GRAF)> keep_graf_{VESKLAR_GRAF};
	GlobalGuard<decltype(VESKLAR_SYS)> keep_sys_{VESKLAR_SYS};
	GlobalGuard<decltype(redraw_stuff_hook)> keep_redraw_{redraw_stuff_hook};
	GlobalGuard<decltype(handle_stuff_hook)> keep_handle_{handle_stuff_hook};
};

constexpr int GY = 5;
constexpr int GX = 7;
// Remembered, in view and lit by the room itself: the state in which white floor stays white even
// with the lighting options on.
constexpr byte SEEN_LIT = CAVE_MARK | CAVE_SEEN | CAVE_GLOW;

// One grid to draw: feat is laid first, info is added to its flags, setup then changes whatever
// else the case needs, and want is the full four-part glyph.
struct GlyphCase {
	const char *name;
	int feat;
	byte info;
	std::function<void(Map &)> setup;
	// The random rolls map_info must use up, in order. For the hallucinated monster, {1, 26, 2}: 1
	// leaves the terrain real, 26 picks 'A' and 2 gives colour 3, orange. In the terrain case the
	// 0 triggers the change, and 80, 0, 0 then make a white '?'.
	std::vector<s32b> rolls;
	Glyph want;
};

// Takes reference wrappers because a list cannot hold plain references, and copies would leave the
// options unchanged. It only turns options on, so call it after reset().
void opts(std::initializer_list<std::reference_wrapper<bool>> on)
{
	for (bool &o : on) o = true;
}

TEST_F(Map, GlyphOfEachKindOfGrid)
{
	constexpr byte W = TERM_WHITE, D = TERM_LIGHT_DARK, S = TERM_SLATE, Y = TERM_YELLOW;
	const auto none = [](Map &) {};
	const auto special = [](Map &) { opts({view_special_lite}); };
	// With both on, granite turns slate once out of view and dark when the player is blind, but
	// stays white while in view.
	const auto granite = [](Map &) { opts({view_granite_lite, view_bright_lite}); };
	// Floor shows when marked or seen, a wall only when marked. Shading touches white glyphs
	// alone. Out of view, a floor turns dark if it is unlit or the player is blind, slate if lit
	// with the bright option, and otherwise stays white. Objects then cover terrain and monsters
	// cover objects, while the terrain pair stays as it was. A clear monster borrows its
	// character, its colour or both from what lies beneath, unless avoid_other is on.
	const std::vector<GlyphCase> cases = {
		{"unknown floor is blank", FEAT_FLOOR, 0, special, {}, {W, ' ', W, ' '}},
		{"seen lit floor", FEAT_FLOOR, SEEN_LIT, [](Map &) { opts({view_special_lite, view_yellow_lite}); }, {}, {W, '.', W, '.'}},
		{"floor lit by the player's light", FEAT_FLOOR, CAVE_MARK | CAVE_SEEN,
		 [](Map &) { opts({view_special_lite, view_yellow_lite}); }, {}, {Y, '.', Y, '.'}},
		{"own light without yellow", FEAT_FLOOR, CAVE_SEEN, special, {}, {W, '.', W, '.'}},
		{"remembered dark floor", FEAT_FLOOR, CAVE_MARK, special, {}, {D, '.', D, '.'}},
		{"remembered lit floor, bright", FEAT_FLOOR, CAVE_MARK | CAVE_GLOW,
		 [](Map &) { opts({view_special_lite, view_bright_lite}); }, {}, {S, '.', S, '.'}},
		{"remembered lit floor, not bright", FEAT_FLOOR, CAVE_MARK | CAVE_GLOW, special, {}, {W, '.', W, '.'}},
		{"remembered lit floor, blind", FEAT_FLOOR, CAVE_MARK | CAVE_GLOW,
		 [](Map &) { opts({view_special_lite, view_bright_lite}); p_ptr->blind = 3; }, {}, {D, '.', D, '.'}},
		{"shading off", FEAT_FLOOR, CAVE_MARK, none, {}, {W, '.', W, '.'}},
		{"coloured floor is not shaded", FEAT_FLOOR, CAVE_MARK,
		 [](Map &m) { m.feat(FEAT_FLOOR, TERM_UMBER, '.'); opts({view_special_lite}); }, {}, {TERM_UMBER, '.', TERM_UMBER, '.'}},
		{"hidden trap looks like floor", FEAT_HIDDEN_TRAP, SEEN_LIT, none, {}, {W, '.', W, '.'}},
		{"secret door looks like granite", FEAT_SECRET_DOOR, CAVE_MARK | CAVE_SEEN, none, {}, {W, '#', W, '#'}},
		{"unknown wall is blank", FEAT_GRANITE, CAVE_SEEN, granite, {}, {W, ' ', W, ' '}},
		{"remembered granite out of view", FEAT_GRANITE, CAVE_MARK, granite, {}, {S, '#', S, '#'}},
		{"remembered granite, blind", FEAT_GRANITE, CAVE_MARK,
		 [](Map &) { opts({view_granite_lite, view_bright_lite}); p_ptr->blind = 1; }, {}, {D, '#', D, '#'}},
		{"granite in view", FEAT_GRANITE, CAVE_MARK | CAVE_SEEN, granite, {}, {W, '#', W, '#'}},
		{"coloured vein is not shaded", FEAT_MAGMA, CAVE_MARK,
		 [](Map &) { opts({view_granite_lite}); p_ptr->blind = 1; }, {}, {TERM_UMBER, '%', TERM_UMBER, '%'}},
		{"white door is not a wall", FEAT_CLOSED_DOOR, CAVE_MARK,
		 [](Map &m) { m.feat(FEAT_CLOSED_DOOR, W, '+'); opts({view_granite_lite, view_bright_lite}); }, {}, {W, '+', W, '+'}},
		{"marked object over floor", FEAT_FLOOR, SEEN_LIT, [](Map &m) { m.object(GY, GX, K_POTION); }, {},
		 {TERM_BLUE, '!', W, '.'}},
		{"unmarked object unseen", FEAT_FLOOR, SEEN_LIT, [](Map &m) { m.object(GY, GX, K_POTION, false); }, {},
		 {W, '.', W, '.'}},
		{"flavoured object", FEAT_FLOOR, SEEN_LIT, [](Map &m) { m.object(GY, GX, K_FLAVOURED); }, {},
		 {TERM_GREEN, '?', W, '.'}},
		{"pile without show_piles shows the top", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); m.object(GY, GX, K_FLAVOURED); }, {}, {TERM_GREEN, '?', W, '.'}},
		{"pile with show_piles", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); m.object(GY, GX, K_FLAVOURED); opts({show_piles}); }, {},
		 {W, '&', W, '.'}},
		{"pile of one known object", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); m.object(GY, GX, K_FLAVOURED, false); opts({show_piles}); }, {},
		 {TERM_BLUE, '!', W, '.'}},
		{"visible monster over object", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); m.monster(GY, GX, R_ORC); }, {}, {TERM_GREEN, 'o', W, '.'}},
		{"unseen monster", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); m.monster(GY, GX, R_ORC, false); }, {}, {TERM_BLUE, '!', W, '.'}},
		{"clear character on floor", FEAT_FLOOR, SEEN_LIT, [](Map &m) { m.monster(GY, GX, R_GHOST); }, {},
		 {TERM_VIOLET, '.', W, '.'}},
		{"clear colour on object", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); m.monster(GY, GX, R_VORTEX); }, {}, {TERM_BLUE, 'v', W, '.'}},
		{"wholly clear monster", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); m.monster(GY, GX, R_INVISIBLE); }, {}, {TERM_BLUE, '!', W, '.'}},
		{"avoid_other shows the plain glyph", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.monster(GY, GX, R_GHOST); opts({avoid_other}); }, {}, {TERM_VIOLET, 'G', W, '.'}},
		{"shimmering colours", FEAT_FLOOR, SEEN_LIT, [](Map &m) { m.monster(GY, GX, R_SHIMMER); }, {4},
		 {TERM_GREEN, 'Z', W, '.'}},
		{"the player", FEAT_FLOOR, SEEN_LIT, [](Map &) { cave_m_idx[GY][GX] = -1; }, {}, {W, '@', W, '.'}},
		{"hidden running player", FEAT_FLOOR, SEEN_LIT,
		 [](Map &) { cave_m_idx[GY][GX] = -1; p_ptr->running = 1; opts({hidden_player}); }, {}, {W, '.', W, '.'}},
		{"hallucinated monster", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.monster(GY, GX, R_ORC); p_ptr->image = 10; }, {1, 26, 2}, {TERM_ORANGE, 'A', W, '.'}},
		{"hallucinated object", FEAT_FLOOR, SEEN_LIT,
		 [](Map &m) { m.object(GY, GX, K_POTION); p_ptr->image = 10; }, {1, 6, 9}, {TERM_VIOLET, '$', W, '.'}},
		{"hallucinated terrain", FEAT_FLOOR, SEEN_LIT, [](Map &) { p_ptr->image = 10; }, {0, 80, 0, 0},
		 {W, '?', W, '?'}},
		{"the outermost wall stays real", FEAT_PERM_SOLID, CAVE_MARK, [](Map &) { p_ptr->image = 10; }, {0},
		 {W, '#', W, '#'}},
	};
	for (const GlyphCase &k : cases) {
		SCOPED_TRACE(k.name);
		// Some setups recolour a feature or turn on options, so each case needs fresh tables to
		// keep it from leaking into the next.
		reset();
		cave_set_feat(GY, GX, k.feat);
		// Added with OR, after the feature is laid, so flags that belong to the feature itself are
		// kept.
		cave_info[GY][GX] |= k.info;
		k.setup(*this);
		// Scripted only once the setup is over, so the rolls are left for map_info alone.
		ScriptedRand r;
		for (s32b v : k.rolls) r.push(v);
		EXPECT_EQ(glyph(GY, GX), k.want);
		// A roll left over means map_info asked for fewer than expected. The outermost wall, for
		// one, still uses up its single roll although its glyph stays real.
		EXPECT_EQ(r.remaining(), 0u);
	}
}

// In the new tile set shading leaves the attribute alone and steps the character to a neighbouring
// tile. Floor 0x90 becomes 0x91 when dark and 0x92 under the player's light. Granite 0xA0 becomes
// 0xA2 out of view, or 0xA1 with the bright option or blindness.
TEST_F(Map, NewTilesShadeByTheNeighbouringTile)
{
	const byte ta = 0x81;
	const char floor_tile = static_cast<char>(0x90);
	const char wall_tile = static_cast<char>(0xA0);
	// Has to run after each reset(), which goes back to text mode and restores the plain glyphs.
	const auto tiles = [&] {
		use_graphics = true;
		VESKLAR_GRAF = "new";
		feat(FEAT_FLOOR, ta, floor_tile);
		feat(FEAT_GRANITE, ta, wall_tile);
		// Magma has the same attribute and tile as granite, so its case shows that the feature
		// decides on shading here, not a white colour as in text mode.
		feat(FEAT_MAGMA, ta, wall_tile);
	};
	struct TileCase {
		const char *name;
		int feat;
		byte info;
		bool blind;
		bool bright;
		char want;
	};
	const std::vector<TileCase> cases = {
		{"own light", FEAT_FLOOR, CAVE_MARK | CAVE_SEEN, false, false, static_cast<char>(0x92)},
		{"remembered dark floor", FEAT_FLOOR, CAVE_MARK, false, false, static_cast<char>(0x91)},
		{"remembered lit floor, bright", FEAT_FLOOR, CAVE_MARK | CAVE_GLOW, false, true, static_cast<char>(0x91)},
		{"granite out of view", FEAT_GRANITE, CAVE_MARK, false, false, static_cast<char>(0xA2)},
		{"granite out of view, bright", FEAT_GRANITE, CAVE_MARK, false, true, static_cast<char>(0xA1)},
		{"granite, blind", FEAT_GRANITE, CAVE_MARK, true, true, static_cast<char>(0xA1)},
		{"vein tiles shade whatever their colour", FEAT_MAGMA, CAVE_MARK, true, false, static_cast<char>(0xA1)},
	};
	for (const TileCase &k : cases) {
		SCOPED_TRACE(k.name);
		reset();
		tiles();
		opts({view_special_lite, view_yellow_lite, view_granite_lite});
		// Assigned rather than passed to opts(), because the case may want it off.
		view_bright_lite = k.bright;
		p_ptr->blind = k.blind;
		cave_set_feat(GY, GX, k.feat);
		cave_info[GY][GX] |= k.info;
		EXPECT_EQ(glyph(GY, GX), (Glyph{ta, k.want, ta, k.want}));
	}

	// Old tiles are drawn as they are.
	reset();
	tiles();
	// Only the set's name changes. The same remembered granite would step to 0xA2 in the new set
	// and must now stay at 0xA0.
	VESKLAR_GRAF = "old";
	opts({view_special_lite, view_granite_lite});
	cave_info[GY][GX] |= CAVE_MARK;
	cave_set_feat(GY, GX, FEAT_GRANITE);
	EXPECT_EQ(glyph(GY, GX).c, wall_tile);
}

TEST_F(Map, ScreenDumpGlyphsAreTheDefaultOnes)
{
	// Makes the floor's display glyph differ from its default, so reading the wrong pair would
	// give a green comma. The dump is still shaded: the remembered floor comes out dark, not
	// white.
	feats_[FEAT_FLOOR].x_char = ',';
	feats_[FEAT_FLOOR].x_attr = TERM_GREEN;
	opts({view_special_lite, show_piles});
	grid_lay({"..@"}, GY, GX);
	cave_info[GY][GX] |= CAVE_MARK;
	cave_info[GY][GX + 1] |= SEEN_LIT;
	cave_info[GY][GX + 2] |= SEEN_LIT;
	object(GY, GX + 1, K_POTION);
	object(GY, GX + 1, K_FLAVOURED);

	byte a;
	char c;
	map_info_default(GY, GX, &a, &c);
	EXPECT_EQ(a, TERM_LIGHT_DARK);
	EXPECT_EQ(c, '.');
	map_info_default(GY, GX + 1, &a, &c);
	// Red '*' is kind 0's default glyph; the display one would be a white '&'.
	EXPECT_EQ(a, TERM_RED);
	EXPECT_EQ(c, '*');
	map_info_default(GY, GX + 2, &a, &c);
	EXPECT_EQ(a, TERM_YELLOW);
	EXPECT_EQ(c, 'p');

	// The flavour glyph is the kind's only one.
	show_piles = false;
	// The top object's own default glyph is blank in the test table, so the right answer can only
	// come from the flavour tables.
	map_info_default(GY, GX + 1, &a, &c);
	EXPECT_EQ(a, TERM_GREEN);
	EXPECT_EQ(c, '?');
}

TEST_F(Map, LiteSpotDrawsOneCellWherePanelPutsTheGrid)
{
	// Fatal if wrong, because the test later draws through this hook. The grid code reaches the
	// map only by these pointers.
	ASSERT_EQ(lite_spot_hook, &lite_spot);
	ASSERT_EQ(verify_panel_hook, &verify_panel);

	p_ptr->wy = 10;
	p_ptr->wx = 20;
	grid_lay({"@."}, 12, 30);
	cave_info[12][31] |= SEEN_LIT;
	Term_fresh();
	// Drops what the setup sent, so that the list below holds only the cells of the one call.
	term_.clear_calls();

	lite_spot(12, 31);
	Term_fresh();
	// A grid's cell is its offset from the panel's origin plus the panel's place on screen: grid
	// (12, 31) lands at column 24, row 3.
	EXPECT_EQ(term_.sent_cells(), (std::vector<SentCell>{{31 - 20 + 13, 12 - 10 + 1, TERM_WHITE, '.', false}}));

	// Through the hook the grid code calls, as the player steps away.
	term_.clear_calls();
	// With the player's index gone the floor beneath has to show; it needs its flags on the next
	// line or the cell would be blank.
	cave_m_idx[12][30] = 0;
	cave_info[12][30] |= SEEN_LIT;
	lite_spot_hook(12, 30);
	Term_fresh();
	EXPECT_EQ(term_.sent_cells(), (std::vector<SentCell>{{30 - 20 + 13, 12 - 10 + 1, TERM_WHITE, '.', false}}));

	// Grids off the panel, or off the level, draw nothing.
	term_.clear_calls();
	// The panel spans rows 10 to 31 and columns 20 to 85, so the first four grids lie one step
	// past each edge. The last two are outside the level, where reading the cave arrays would be
	// out of bounds.
	for (auto [y, x] : {std::pair{9, 30}, {32, 30}, {12, 19}, {12, 86}, {-1, 25}, {DUNGEON_HGT, 25}})
		lite_spot(y, x);
	Term_fresh();
	EXPECT_TRUE(term_.sent_cells().empty());

	// The panel's corners land on its screen corners.
	grid_lay({"."}, 10, 20);
	grid_lay({"."}, 31, 85);
	cave_info[10][20] |= SEEN_LIT;
	cave_info[31][85] |= SEEN_LIT;
	lite_spot(10, 20);
	lite_spot(31, 85);
	Term_fresh();
	EXPECT_EQ(term_.char_at(PANEL_COL, PANEL_ROW), '.');
	// Grid (31, 85) is 21 rows and 65 columns from the origin, the last of each, hence column 78,
	// row 22.
	EXPECT_EQ(term_.char_at(78, 22), '.');
}

TEST_F(Map, PrtMapDrawsThePanelFromMemory)
{
	grid_lay({
		"#####",
		"#.@.#",
		"#...+",
		"#####",
	}, 3, 4);
	// Marked but not in view, so whatever appears comes from the player's memory.
	for (int y = 3; y <= 6; y++)
		for (int x = 4; x <= 8; x++) cave_info[y][x] |= CAVE_MARK;
	cave_info[5][5] &= static_cast<byte>(~CAVE_MARK);  // never seen
	object(5, 6, K_POTION);

	prt_map();
	Term_fresh();
	// The panel's origin is (0, 0), so a grid's row and column are also its offsets within the
	// panel.
	const std::string blank(PANEL_WID, ' ');
	for (int row = PANEL_ROW; row < PANEL_ROW + PANEL_HGT; row++) {
		std::string want = blank;
		const int y = row - PANEL_ROW;
		if (y == 3) want.replace(4, 5, "#####");
		if (y == 4) want.replace(4, 5, "#.@.#");
		// The gap at column 5 is the floor whose mark was removed: drawn as a space, though the
		// grids around it are known.
		if (y == 5) want.replace(4, 5, "# !.+");
		if (y == 6) want.replace(4, 5, "#####");
		EXPECT_EQ(term_.row_text(row).substr(PANEL_COL, PANEL_WID), want) << "row " << row;
	}
	// Rows 0 and 23 and the columns left of the panel belong to other parts of the screen; drawing
	// the map must not touch them.
	EXPECT_EQ(term_.row_text(0), std::string(80, ' '));
	EXPECT_EQ(term_.row_text(23), std::string(80, ' '));
	EXPECT_EQ(term_.row_text(4).substr(0, PANEL_COL), std::string(PANEL_COL, ' '));
	EXPECT_EQ(term_.attr_at(PANEL_COL + 6, PANEL_ROW + 5), TERM_BLUE);

	// A new level's panel lies off the level until it is placed: nothing
	// is read or drawn.
	term_.clear_calls();
	p_ptr->wy = DUNGEON_HGT;
	p_ptr->wx = DUNGEON_WID;
	prt_map();
	Term_fresh();
	EXPECT_TRUE(term_.sent_cells().empty());
}

TEST_F(Map, PrintRelAndCursorUseThePanel)
{
	p_ptr->wy = 22;
	p_ptr->wx = 66;
	print_rel('*', TERM_RED, 30, 70);
	// Row 21 is one above the panel. Without the check it would land on screen row 0, which is
	// tested to be blank below.
	print_rel('*', TERM_RED, 21, 70);  // off the panel
	move_cursor_relative(25, 100);
	Term_fresh();
	EXPECT_EQ(term_.char_at(70 - 66 + 13, 30 - 22 + 1), '*');
	EXPECT_EQ(term_.attr_at(70 - 66 + 13, 30 - 22 + 1), TERM_RED);
	// No terrain is passed along with the symbol, so the cell's terrain layer stays 0.
	EXPECT_EQ(term_.terrain_char_at(70 - 66 + 13, 30 - 22 + 1), 0);
	EXPECT_EQ(term_.row_text(0), std::string(80, ' '));
	int cx = -1, cy = -1;
	Term_locate(&cx, &cy);
	EXPECT_EQ(cx, 100 - 66 + 13);
	EXPECT_EQ(cy, 25 - 22 + 1);
	move_cursor_relative(0, 0);  // off the panel: the cursor stays
	Term_locate(&cx, &cy);
	EXPECT_EQ(cx, 100 - 66 + 13);
}

struct PanelCase {
	const char *name;
	int py, px;
	// Comparing this with the wanted origin also tells the test whether a redraw is due.
	int wy, wx;            // the origin before
	int depth, location;
	bool center, running, avoid_center;
	int want_wy, want_wx;
};

TEST_F(Map, VerifyPanelKeepsThePlayerInView)
{
	const int NEW = DUNGEON_HGT, NEWX = DUNGEON_WID;  // a new level's mark
	// Uncentred, the origin moves in half panels, 11 rows or 33 columns, and only when the player
	// nears an edge: at origin 33, row 35 stays but row 34 scrolls to 22. Centred, it is the
	// player's position less half a panel: (40, 100) gives (29, 67). Both are held within 0 to 44
	// and 0 to 132. At depth 0 the town and the pagoda floor keep (22, 66) wherever the player
	// stands.
	const std::vector<PanelCase> cases = {
		{"new level", 40, 100, NEW, NEWX, 1, 0, false, false, false, 33, 66},
		{"well inside: stays", 40, 100, 33, 66, 1, 0, false, false, false, 33, 66},
		{"two rows from the top edge: stays", 35, 70, 33, 66, 1, 0, false, false, false, 33, 66},
		{"one row from the top edge", 34, 100, 33, 66, 1, 0, false, false, false, 22, 66},
		{"two rows from the bottom edge", 53, 100, 33, 66, 1, 0, false, false, false, 44, 66},
		{"four columns from the left edge", 40, 69, 33, 66, 1, 0, false, false, false, 33, 33},
		{"four columns from the right edge", 40, 128, 33, 66, 1, 0, false, false, false, 33, 99},
		{"top left corner of the level", 1, 1, 22, 66, 1, 0, false, false, false, 0, 0},
		{"bottom right corner of the level", 64, 196, 0, 0, 1, 0, false, false, false, 44, 132},
		{"centred", 40, 100, 0, 0, 1, 0, true, false, false, 29, 67},
		{"centred near the top left", 3, 5, 22, 66, 1, 0, true, false, false, 0, 0},
		{"centred near the bottom right", 64, 196, 0, 0, 1, 0, true, false, false, 44, 132},
		{"running, not centred while running", 40, 100, 33, 66, 1, 0, true, true, true, 33, 66},
		{"running, centred", 40, 100, 33, 66, 1, 0, true, true, false, 29, 67},
		{"town: fixed", 40, 100, 0, 0, 0, LOC_TOWN, false, false, false, 22, 66},
		{"town, centred: fixed", 5, 5, 22, 66, 0, LOC_TOWN, true, false, false, 22, 66},
		{"fixed location", 3, 150, NEW, NEWX, 0, LOC_PAGODA_FLOOR_1, false, false, false, 22, 66},
		{"scrolling location", 40, 100, NEW, NEWX, 0, 1, false, false, false, 33, 66},
		{"the dungeon below the town scrolls", 40, 100, NEW, NEWX, 5, LOC_TOWN, false, false, false, 33, 66},
	};
	for (const PanelCase &k : cases) {
		SCOPED_TRACE(k.name);
		reset();
		p_ptr->py = static_cast<s16b>(k.py);
		p_ptr->px = static_cast<s16b>(k.px);
		p_ptr->wy = static_cast<s16b>(k.wy);
		p_ptr->wx = static_cast<s16b>(k.wx);
		p_ptr->depth = static_cast<s16b>(k.depth);
		p_ptr->location = static_cast<s16b>(k.location);
		p_ptr->running = k.running;
		center_player = k.center;
		run_avoid_center = k.avoid_center;
		verify_panel();
		EXPECT_EQ(p_ptr->wy, k.want_wy);
		EXPECT_EQ(p_ptr->wx, k.want_wx);
		const bool moved = k.want_wy != k.wy || k.want_wx != k.wx;
		// reset() cleared these flags, so they are set exactly when the origin changed; a needless
		// redraw fails as surely as a missing one.
		EXPECT_EQ((p_ptr->redraw & PR_MAP) != 0, moved);
		EXPECT_EQ((p_ptr->window & PW_OVERHEAD) != 0, moved);
	}
}

TEST_F(Map, PanelMovesDisturbOnlyWhenAsked)
{
	// Starting from origin (0, 0) with the player at (40, 100) forces a scroll each time. Being
	// disturbed ends the rest, so resting back at 0 is the sign of it.
	const auto move = [](bool disturb_opt, bool centre) {
		p_ptr->wy = p_ptr->wx = 0;
		p_ptr->py = 40;
		p_ptr->px = 100;
		p_ptr->resting = 9;
		disturb_panel = disturb_opt;
		center_player = centre;
		verify_panel();
		return p_ptr->resting == 0;
	};
	EXPECT_TRUE(move(true, false));
	EXPECT_FALSE(move(false, false));
	// A centred panel scrolls without disturbing, even with the option on.
	EXPECT_FALSE(move(true, true));
	// No move, no disturbance.
	p_ptr->resting = 9;
	disturb_panel = true;
	center_player = false;
	// The last move left the origin at (29, 67), with the player in the middle of the panel, so
	// the uncentred rule has no reason to scroll.
	verify_panel();
	EXPECT_EQ(p_ptr->resting, 9);
}

TEST_F(Map, PanelStepsByWholeAndHalfPanels)
{
	p_ptr->wy = p_ptr->wx = 0;
	// Moves by whole panels until the grid is inside: from 0, row 30 gives origin 22, although 11
	// would have shown it too.
	EXPECT_TRUE(adjust_panel(30, 70));
	EXPECT_EQ(p_ptr->wy, 22);
	EXPECT_EQ(p_ptr->wx, 66);
	// Row 43 and column 131 are the last ones on a panel whose origin is (22, 66).
	EXPECT_FALSE(adjust_panel(43, 131));  // already on it
	EXPECT_TRUE(adjust_panel(65, 197));   // a whole panel on, then clamped
	EXPECT_EQ(p_ptr->wy, 44);
	EXPECT_EQ(p_ptr->wx, 132);
	EXPECT_TRUE(adjust_panel(5, 5));
	EXPECT_EQ(p_ptr->wy, 0);
	EXPECT_EQ(p_ptr->wx, 0);

	// Keypad directions move half a panel: 3 goes down and right by 11 rows and 33 columns, 7 goes
	// back, and 5 goes nowhere.
	EXPECT_TRUE(change_panel(3));
	EXPECT_EQ(p_ptr->wy, 11);
	EXPECT_EQ(p_ptr->wx, 33);
	EXPECT_TRUE(change_panel(7));
	EXPECT_FALSE(change_panel(7));  // the top left already
	EXPECT_FALSE(change_panel(5));
	EXPECT_EQ(p_ptr->wy, 0);
	EXPECT_EQ(p_ptr->wx, 0);

	p_ptr->redraw = p_ptr->window = 0;
	// Both values are clamped to 0, where the panel already is, so nothing changes: the result is
	// false and no redraw is asked for.
	EXPECT_FALSE(modify_panel(-5, -5));
	EXPECT_EQ(p_ptr->redraw, 0u);
	EXPECT_TRUE(modify_panel(100, 300));
	EXPECT_EQ(p_ptr->wy, 44);
	EXPECT_EQ(p_ptr->wx, 132);
}

// ---------------------------------------------------------------------------

class ReducedMap : public Map {
protected:
	// The whole level known: floor, with the given features laid on it.
	void known_floor()
	{
		// Every grid is marked and lit, so the tests need to lay only the features that compete
		// with floor.
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++) {
				cave_set_feat(y, x, FEAT_FLOOR);
				cave_info[y][x] |= CAVE_MARK | CAVE_GLOW;
			}
	}
	void lay(int y, int x, int f)
	{
		cave_set_feat(y, x, f);
		// Adds the mark only; the lit flag from known_floor() is still there.
		cave_info[y][x] |= CAVE_MARK;
	}
};

TEST_F(ReducedMap, FramedMapOfThePanelsSizeWithPriorities)
{
	known_floor();
	// Each cell of a 22 x 66 map covers 3 x 3 grids; cell (r, c) starts at
	// grid (3 (r - 1), 3 (c - 1)).
	lay(3, 4, FEAT_GRANITE);      // cell (2, 2): wall over floor
	lay(3, 7, FEAT_GRANITE);      // cell (2, 3): stairs over wall and door
	lay(4, 8, FEAT_DOWN_STAIR);
	lay(5, 6, FEAT_CLOSED_DOOR);
	lay(3, 10, FEAT_MAGMA);       // cell (2, 4): magma over floor and quartz
	lay(4, 11, FEAT_QUARTZ);
	lay(3, 13, FEAT_TRAP_FIRST);  // cell (2, 5): equal priorities, first wins
	lay(5, 14, FEAT_GRANITE);
	lay(65, 197, FEAT_UP_STAIR);  // the last cell
	cave_info[0][0] = 0;          // cell (1, 1): unknown loses to floor
	// Written straight to the arrays because lay() would mark the grid. Plain assignment on the
	// next line also drops the mark left by known_floor().
	cave_feat[6][3] = FEAT_GRANITE;  // cell (3, 2): an unknown wall shows floor
	cave_info[6][3] = CAVE_WALL;
	p_ptr->py = 40;
	p_ptr->px = 100;
	opts({view_special_lite, view_granite_lite, view_bright_lite});

	int cy = -1, cx = -1;
	display_map(&cy, &cx);
	Term_fresh();

	// The position is scaled down, then moved one cell in for the frame: row 40 gives 13 + 1 and
	// column 100 gives 33 + 1.
	EXPECT_EQ(cy, 40 * 22 / 66 + 1);
	EXPECT_EQ(cx, 100 * 66 / 198 + 1);
	// Drawing ignores these options but must leave them as the player set them.
	EXPECT_TRUE(view_special_lite);
	EXPECT_TRUE(view_granite_lite);

	const std::string edge = "+" + std::string(66, '-') + "+";
	EXPECT_EQ(term_.row_text(0).substr(0, 68), edge);
	EXPECT_EQ(term_.row_text(23).substr(0, 68), edge);
	EXPECT_EQ(term_.row_text(0).substr(68), std::string(12, ' '));
	for (int row = 1; row <= 22; row++) {
		EXPECT_EQ(term_.char_at(0, row), '|') << row;
		EXPECT_EQ(term_.char_at(67, row), '|') << row;
		EXPECT_EQ(term_.char_at(68, row), ' ') << row;
	}
	EXPECT_EQ(term_.row_text(2).substr(1, 6), ".#>%^.");
	// Magma and quartz share the '%', so only the colour tells which of them won the cell.
	EXPECT_EQ(term_.attr_at(4, 2), TERM_UMBER);
	EXPECT_EQ(term_.char_at(2, 3), '.');
	EXPECT_EQ(term_.char_at(1, 1), '.');
	EXPECT_EQ(term_.char_at(66, 22), '<');
	EXPECT_EQ(term_.char_at(cx, cy), '@');
	// The map is drawn unshaded, whatever the options.
	EXPECT_EQ(term_.attr_at(1, 1), TERM_WHITE);
	EXPECT_EQ(term_.attr_at(2, 2), TERM_WHITE);
}

TEST_F(ReducedMap, FillsTheWholeTermWithoutCursorPointers)
{
	known_floor();
	lay(65, 197, FEAT_DOWN_STAIR);
	p_ptr->py = 65;
	p_ptr->px = 0;
	// Given no cursor pointers, the map takes all 78 by 22 cells inside the frame, not the panel's
	// 66 by 22. Column 197 then maps to 197 * 78 / 198 + 1 = 78.
	display_map(nullptr, nullptr);
	Term_fresh();
	EXPECT_EQ(term_.row_text(0), "+" + std::string(78, '-') + "+");
	EXPECT_EQ(term_.row_text(23), "+" + std::string(78, '-') + "+");
	EXPECT_EQ(term_.row_text(12), "|" + std::string(78, '.') + "|");
	EXPECT_EQ(term_.char_at(1, 65 * 22 / 66 + 1), '@');
	EXPECT_EQ(term_.char_at(78, 22), '>');

	// A term too small for any map is left alone.
	HeadlessTerm tiny(2, 24);
	// Two columns hold just the frame's sides, with no room for a map between them.
	display_map(nullptr, nullptr);
	Term_fresh();
	EXPECT_EQ(tiny.row_text(0), "  ");
	// Makes the fixture's term current again before the tiny one goes out of scope.
	term_.activate();
}

TEST_F(ReducedMap, MapCommandShowsTheMapUntilAKeyThenRestores)
{
	known_floor();
	p_ptr->py = 33;
	p_ptr->px = 99;
	put_str("The screen before", 5, 20);
	Term_fresh();
	term_.script_keys("x");
	// Compared as a difference, so waits made before the command do not count.
	const int waits = term_.waits();

	do_cmd_view_map();

	EXPECT_EQ(term_.waits(), waits + 1);
	EXPECT_EQ(p_ptr->energy_use, 0);
	// What was on the device while the key was awaited.
	EXPECT_EQ(term_.row_text(23).substr(23, 23), "Hit any key to continue");
	EXPECT_EQ(term_.row_text(0).substr(0, 68), "+" + std::string(66, '-') + "+");
	EXPECT_EQ(term_.char_at(34, 12), '@');
	EXPECT_EQ(term_.cursor_x(), 34);
	EXPECT_EQ(term_.cursor_y(), 12);
	Term_fresh();
	EXPECT_EQ(term_.row_text(5).substr(20, 17), "The screen before");
	EXPECT_EQ(term_.row_text(0), std::string(80, ' '));
	// Back at 0, which shows that saving and restoring the screen were paired.
	EXPECT_EQ(character_icky, 0);
}

TEST_F(Map, PathMarksTheGridsUpToTheFirstKnownWall)
{
	display_path = true;
	int redraws = 0;
	// The hook is a plain function pointer, so its lambda can capture nothing; a static pointer
	// gives it a way to the local count.
	static int *counter;
	counter = &redraws;
	redraw_stuff_hook = [] {
		++*counter;
		// Drawing the panel afresh wipes the marks of the previous path before the new ones are
		// laid.
		prt_map();
	};
	grid_lay({"@.....#."}, 10, 10);
	for (int x = 10; x <= 17; x++) cave_info[10][x] |= SEEN_LIT;
	monster(10, 13, R_ORC);

	prt_path(10, 12);
	Term_fresh();
	EXPECT_EQ(redraws, 1);
	// Left set so that the next regular redraw removes the path.
	EXPECT_TRUE(p_ptr->redraw & PR_MAP);
	const int col = 10 + PANEL_COL;
	const int row = 10 + PANEL_ROW;
	// The path runs on past its target at column 12 and ends on the wall at column 16; the floor
	// behind the wall keeps its glyph.
	EXPECT_EQ(term_.row_text(row).substr(col, 8), "@******.");
	// Slate up to the target, dark beyond it, and on the monster's grid the monster's own green.
	EXPECT_EQ(term_.row_attrs(row).substr(col + 1, 6), "ssgDDD");

	// A monster drawn in the path colour gets white; the invulnerable
	// player sees the whole path white.
	races_[R_ORC].x_attr = TERM_SLATE;
	prt_path(10, 14);
	Term_fresh();
	// The target is now column 14, so slate reaches one grid past the monster, which turns white
	// to stand out from the path.
	EXPECT_EQ(term_.row_attrs(row).substr(col + 1, 6), "sswsDD");
	p_ptr->invuln = 5;
	prt_path(10, 14);
	Term_fresh();
	EXPECT_EQ(term_.row_attrs(row).substr(col + 1, 6), "wwwwww");

	// Off, nothing is drawn or redrawn.
	display_path = false;
	term_.clear_calls();
	prt_path(10, 14);
	Term_fresh();
	EXPECT_TRUE(term_.sent_cells().empty());
	// One redraw for each of the three paths shown, and none for the call with the option off.
	EXPECT_EQ(redraws, 3);
}

// ---------------------------------------------------------------------------

class Locate : public Map {
protected:
	void SetUp() override
	{
		// Must come first: it clears the options, and the bell is switched on further down.
		Map::SetUp();
		inkey_next = nullptr;
		inkey_base = inkey_xtra = inkey_scan = inkey_flag = false;
		// Counters and flags left over from another test could change how the prompt is shown or
		// how keys are read.
		screen_depth = 0;
		character_icky = 0;
		msg_flag = false;
		prompts.clear();
		// The hook is a plain function with no object of its own, so it finds the fixture through
		// this pointer.
		self = this;
		ring_bell = true;
		base_xtra_ = term_.get()->xtra_hook;
		term_.get()->xtra_hook = recording_xtra;
	}
	void TearDown() override
	{
		// Puts the original hook back while the term still exists, and before the pointer that the
		// recording hook relies on is cleared.
		term_.get()->xtra_hook = base_xtra_;
		self = nullptr;
		Map::TearDown();
	}

	// The prompt on the device whenever the game waits for a key.
	static errr recording_xtra(int n, int v)
	{
		// A nonzero v means the call will wait for a key. The top line is copied before the event
		// is passed on, so it shows exactly what the player would be looking at.
		if (n == TERM_XTRA_EVENT && v) self->prompts.push_back(self->term_.row_text(0));
		return self->base_xtra_(n, v);
	}
	errr (*base_xtra_)(int n, int v) = nullptr;
	static std::string trimmed(std::string s)
	{
		// On an all-blank line the search finds nothing and adding 1 wraps to 0, so the whole
		// string is erased.
		s.erase(s.find_last_not_of(' ') + 1);
		return s;
	}

	std::vector<std::string> prompts;
	static Locate *self;

private:
	KeyReaderGuard keep_keys_;
	GlobalGuard<decltype(screen_depth)> keep_depth_{screen_depth};
	GlobalGuard<decltype(character_icky)> keep_icky_{character_icky};
	GlobalGuard<decltype(msg_flag)> keep_msg_flag_{msg_flag};
};
Locate *Locate::self = nullptr;

TEST_F(Locate, SectorsAndTheirNamesAsTheViewMoves)
{
	MessageCapture log;
	// Static so that the captureless hook can reach it, and cleared next because it would
	// otherwise keep entries from an earlier run.
	static std::vector<std::pair<int, int>> drawn;
	drawn.clear();
	handle_stuff_hook = [] { drawn.emplace_back(p_ptr->wy, p_ptr->wx); };
	p_ptr->wy = 22;
	p_ptr->wx = 66;
	// One move down and right, a key that is no direction, one move up, then Escape to leave.
	term_.script_keys("3x8\x1b");

	do_cmd_locate();

	std::vector<std::string> shown;
	for (const std::string &p : prompts) shown.push_back(trimmed(p));
	// A sector is the origin counted in half panels: (33, 99) is [3,3]. The bearing is taken from
	// where the view began, not from the last move, and the rejected key brings the same prompt
	// back.
	EXPECT_EQ(shown, (std::vector<std::string>{
		"Map sector [2,2], which is your sector.  Direction?",
		"Map sector [3,3], which is South East of your sector.  Direction?",
		"Map sector [3,3], which is South East of your sector.  Direction?",
		"Map sector [2,3], which is East of your sector.  Direction?",
	}));
	EXPECT_EQ(log.messages(), (std::vector<std::string>{"Illegal direction for locate!"}));
	EXPECT_EQ(term_.bells(), 1);
	// Each move is drawn at once; leaving hands the panel back to the player.
	EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{33, 99}, {22, 99}, {22, 99}}));
	EXPECT_EQ(p_ptr->wy, 22);
	EXPECT_EQ(p_ptr->wx, 99);
	// Asks for the panel to be checked against the player later on, which ends the free view.
	EXPECT_TRUE(p_ptr->update & PU_PANEL);
	EXPECT_TRUE(p_ptr->redraw & PR_MAP);
	EXPECT_TRUE(p_ptr->window & PW_OVERHEAD);
	EXPECT_EQ(p_ptr->energy_use, 0);
}

TEST_F(Locate, NeverBeyondTheLevelAndCentredSectorsShowTheirOffset)
{
	center_player = true;
	p_ptr->wy = 17;
	p_ptr->wx = 70;
	term_.script_keys("7777999\x1b");

	do_cmd_locate();

	ASSERT_EQ(prompts.size(), 8u);
	// An origin off the half-panel steps shows its remainder in brackets: 17 is one step of 11 and
	// 6 over, 70 is two steps of 33 and 4 over.
	EXPECT_EQ(trimmed(prompts[0]), "Map sector [1(06),2(04)], which is your sector.  Direction?");
	EXPECT_EQ(trimmed(prompts[1]), "Map sector [0(06),1(04)], which is North West of your sector.  Direction?");
	// The second move is cut short, as 6 - 11 would be negative, so the remainder goes to 0 and
	// does not come back.
	EXPECT_EQ(trimmed(prompts[4]), "Map sector [0(00),0(00)], which is North West of your sector.  Direction?");
	EXPECT_EQ(trimmed(prompts[6]), "Map sector [0(00),2(00)], which is North West of your sector.  Direction?");
	EXPECT_EQ(p_ptr->wy, 0);
	// The three 9 keys also push up, against the top edge, yet the column still moves on by 33
	// each: 0 to 99.
	EXPECT_EQ(p_ptr->wx, 99);

	// Pushed against the far corner.
	prompts.clear();
	// Seven moves are more than needed: from row 0 the bottom is four steps away, from column 99
	// the right edge is one.
	term_.script_keys("3333333\x1b");
	do_cmd_locate();
	EXPECT_EQ(p_ptr->wy, PANEL_WY_MAX);
	EXPECT_EQ(p_ptr->wx, PANEL_WX_MAX);
	EXPECT_EQ(trimmed(prompts.back()), "Map sector [4(00),4(00)], which is South East of your sector.  Direction?");
}

TEST_F(Locate, OnlyDirectionKeysMoveTheView)
{
	p_ptr->wy = 22;
	p_ptr->wx = 66;
	term_.script_keys("6a5\x1b");
	do_cmd_locate();
	EXPECT_EQ(p_ptr->wy, 22);
	EXPECT_EQ(p_ptr->wx, 99);
	// One bell for the letter and one for 5, which is a digit but points nowhere.
	EXPECT_EQ(term_.bells(), 2);
}

TEST_F(Locate, AFixedPanelStaysInItsSector)
{
	p_ptr->depth = 0;
	p_ptr->location = LOC_TOWN;
	p_ptr->wy = PANEL_FIXED_WY;
	p_ptr->wx = PANEL_FIXED_WX;
	term_.script_keys("22\x1b");
	do_cmd_locate();
	// Two moves and the Escape make three prompts, so the moves were accepted but the view did not
	// shift.
	ASSERT_EQ(prompts.size(), 3u);
	EXPECT_EQ(trimmed(prompts[1]), "Map sector [2,2], which is your sector.  Direction?");
	EXPECT_EQ(p_ptr->wy, PANEL_FIXED_WY);
}

}  // namespace
