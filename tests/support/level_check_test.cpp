// The level invariants catch each kind of damage: a sound level passes,
// and one fault of each kind, made by hand, is reported.
#include "support/level_check.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/object.h"
#include "player/player.h"
#include "support/level_world.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/generate.h"
#include "world/quest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The first monster of the list and the first grid of a kind.
int first_monster()
{
	// Slot 0 is skipped because it stands for no monster, which is also what the 0 returned from
	// an empty list means.
	for (int i = 1; i < m_max; i++)
		if (m_list[i].r_idx) return i;
	return 0;
}

std::pair<int, int> first_grid(int feat)
{
	// Scans row by row, so the same level gives the same grid. The (0, 0) returned when nothing
	// matches is a border corner.
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++)
			if (cave_feat[y][x] == feat) return {y, x};
	return {0, 0};
}

// `apply` changes the game's globals directly; `reported` has to occur inside some line of the
// report, not equal it.
struct Damage {
	const char *name;
	std::function<void()> apply;
	const char *reported;  // a piece of the report
};

TEST(LevelCheck, ReportsEachKindOfDamage)
{
	LevelWorld world;
	const std::vector<Damage> cases = {
		{"a hole in the border", [] { cave_set_feat(0, 50, FEAT_FLOOR); }, "border grid (0, 50)"},
		{"a wall flag out of step", [] { cave_info[30][100] ^= CAVE_WALL; }, "CAVE_WALL disagrees"},
		{"the player in rock",
		 [] {
			 const auto [y, x] = first_grid(FEAT_GRANITE);
			 // The old mark is cleared and the new one set along with the position, so the marks
			 // stay consistent and the wall under the player is what remains to report.
			 cave_m_idx[p_ptr->py][p_ptr->px] = 0;
			 p_ptr->py = static_cast<s16b>(y);
			 p_ptr->px = static_cast<s16b>(x);
			 cave_m_idx[y][x] = -1;
		 },
		 "the player stands in a wall"},
		{"the player's mark left behind",
		 [] {
			 const auto [y, x] = first_grid(FEAT_FLOOR);
			 // Writes only on a grid without an occupant, so no monster loses its entry and the
			 // player's true mark stays.
			 if (cave_m_idx[y][x] == 0) cave_m_idx[y][x] = -1;
		 },
		 "marked as the player's"},
		{"a monster missing from its grid",
		 [] {
			 const monster_type &m = m_list[first_monster()];
			 cave_m_idx[m.fy][m.fx] = 0;
		 },
		 "its grid holds 0"},
		{"a monster miscounted", [] { r_info[m_list[first_monster()].r_idx].cur_num++; }, "cur_num"},
		{"a grid naming a dead monster",
		 [] {
			 const auto [y, x] = first_grid(FEAT_GRANITE);
			 // m_max is one past the last slot in use, so this index fails the range test whatever
			 // the list holds.
			 cave_m_idx[y][x] = static_cast<s16b>(m_max);
		 },
		 "which does not live"},
		{"a live count out of step", [] { m_cnt++; }, "m_cnt"},
		{"a staircase too many", [] { cave_set_feat(30, 100, FEAT_DOWN_STAIR); q_list[0].level = static_cast<byte>(p_ptr->depth); },
		 "down staircases where none may lead down"},
		{"a feeling above its rating", [] { feeling = 2; rating = 50; }, "below its band"},
		{"an excellent feeling without an object", [] { feeling = 1; good_item_flag = false; }, "feeling 1"},
	};
	for (const Damage &d : cases) {
		SCOPED_TRACE(d.name);
		// Each case starts from a newly made level with the same depth and seed, so one case's
		// damage does not reach the next.
		world.arrive(20, 31);
		generate_cave();
		// The level must pass before it is damaged, otherwise a matching line might not come from
		// the damage.
		ASSERT_EQ(check_level(), std::vector<std::string>{});
		d.apply();
		const std::vector<std::string> report = check_level();
		bool found = false;
		// Searches the whole report, since one fault can break several rules and its line need not
		// be first.
		for (const std::string &line : report) found = found || line.find(d.reported) != std::string::npos;
		EXPECT_TRUE(found) << "not reported; the report has " << report.size() << " lines"
		                   << (report.empty() ? std::string() : ": " + report[0]);
	}

	// A town without its staircase.
	world.arrive(0, 31);
	generate_cave();
	ASSERT_EQ(check_level(), std::vector<std::string>{});
	const auto [sy, sx] = first_grid(FEAT_DOWN_STAIR);
	cave_set_feat(sy, sx, FEAT_FLOOR);
	const std::vector<std::string> report = check_level();
	// Expecting exactly one line also shows that the town had a single down staircase and that
	// swapping it for floor upsets no other rule. It has to be an ASSERT, as report[0] is read
	// next.
	ASSERT_EQ(report.size(), 1u);
	EXPECT_EQ(report[0], "the town has no down staircase");
}

}  // namespace
