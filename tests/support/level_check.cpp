// The level invariants, checked grid by grid and record by record.
#include "support/level_check.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/location.h"

#include <cstdio>
#include <cstdarg>

namespace {

// Turns the state of the level globals into a list of text lines, one for each mismatch found. The
// pass over the grids comes first: it tallies staircases, follows the floor piles and flags each
// object it reaches in `seen`. The object check then carries on with that same vector and the
// floor count while it follows the monsters' packs, so an object lying in both a pile and a pack
// is reached twice and shows. For this reason check_objects must run after check_grids and be
// given its results. The bounds helpers decide how much of a list may be read when its high-water
// mark is itself wrong.
constexpr std::size_t kMaxReports = 40;

class Report {
public:
	explicit Report(std::vector<std::string> &out) : out_(out) {}
	bool full() const { return out_.size() >= kMaxReports; }
	// The format attribute counts the implicit `this` as argument 1, hence 2 and 3. Once 40 lines
	// are held, further ones are dropped, so a level broken on thousands of grids still gives a
	// short report. A line longer than 255 characters is cut, not overrun.
	[[gnu::format(printf, 2, 3)]] void add(const char *fmt, ...)
	{
		if (full()) return;
		char buf[256];
		va_list vp;
		va_start(vp, fmt);
		std::vsnprintf(buf, sizeof(buf), fmt, vp);
		va_end(vp);
		out_.emplace_back(buf);
	}

private:
	// Borrowed from the caller: the vector must outlive the Report.
	std::vector<std::string> &out_;
};

// Leaves out the one-grid border on each side. The checks also use it as a guard before they index
// the grid arrays with coordinates taken from a record.
bool in_interior(int y, int x)
{
	return y > 0 && y < DUNGEON_HGT - 1 && x > 0 && x < DUNGEON_WID - 1;
}

bool wall_feature(int feat)
{
	return (feat >= FEAT_WALL_FIRST && feat <= FEAT_WALL_LAST) || (feat >= FEAT_COLOR_FIRST && feat <= FEAT_COLOR_LAST);
}

bool permanent_feature(int feat)
{
	return feat >= FEAT_PERM_BUILDING && feat <= FEAT_MAP_WALL_A;
}

// What the one pass over the grids finds for the later checks.
struct GridCensus {
	int player_marks = 0;
	int up = 0;
	int down = 0;
	// Objects reached through floor piles; check_objects adds the held ones and compares the sum
	// with the live count.
	int chained = 0;
};

// Walks a chain of objects and checks every link; the objects reached.
int walk_chain(Report &r, int first, int y, int x, int holder, std::vector<char> &seen)
{
	int n = 0;
	// Index 0 ends a chain, so object 0 is never visited.
	for (int o = first; o; o = o_list[o].next_o_idx) {
		// The range is tested before o_list is read, and the walk stops here because a dead or
		// outside slot has no next link worth following.
		if (o < 0 || o >= o_max || !o_list[o].k_idx) {
			r.add("a chain at (%d, %d) holder %d reaches object %d, which does not live", y, x, holder, o);
			return n;
		}
		// Also what ends a circular chain: with 5 -> 7 -> 5 the second visit to 5 is reported and
		// the walk returns 2. `seen` needs o_max entries, which holds when objects_checkable() is
		// true.
		if (seen[static_cast<std::size_t>(o)]) {
			r.add("object %d is reached twice (a chain at (%d, %d) holder %d)", o, y, x, holder);
			return n;
		}
		seen[static_cast<std::size_t>(o)] = 1;
		n++;
		const object_type &obj = o_list[o];
		if (obj.held_m_idx != holder) r.add("object %d is held by %d but chained to %d", o, obj.held_m_idx, holder);
		// The position is compared for floor piles alone (holder 0); a carried object's own
		// coordinates are not looked at.
		if (!holder && (obj.iy != y || obj.ix != x)) r.add("object %d says (%d, %d) but lies in the pile of (%d, %d)", o, obj.iy, obj.ix, y, x);
	}
	return n;
}

// The exclusive upper bound for walking m_list, cut to the table's size: an m_max of 1030 with
// room for 1024 gives 1024, and check_monsters reports the excess. Without a list it is 0, so
// loops do nothing and any positive index counts as dead.
int monster_top()
{
	if (!m_list || !z_info) return 0;
	return (m_max <= z_info->m_max) ? m_max : z_info->m_max;
}

// When this is false the piles are not walked, `seen` is empty and check_objects stops after
// reporting o_max.
bool objects_checkable()
{
	return o_list && z_info && o_max >= 1 && o_max <= z_info->o_max;
}

GridCensus check_grids(Report &r, std::vector<char> &seen)
{
	GridCensus c;
	const int top = monster_top();
	const bool piles = objects_checkable();
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const int feat = cave_feat[y][x];
			if (!in_interior(y, x) && !permanent_feature(feat))
				r.add("border grid (%d, %d) is feature %d, not permanent wall", y, x, feat);
			// Both sides are reduced to bool first, so a flag without a wall feature and a wall
			// feature without the flag are caught alike.
			if (wall_feature(feat) != ((cave_info[y][x] & CAVE_WALL) != 0))
				r.add("grid (%d, %d): CAVE_WALL disagrees with feature %d", y, x, feat);
			if (feat == FEAT_UP_STAIR) c.up++;
			if (feat == FEAT_DOWN_STAIR) c.down++;

			const int m = cave_m_idx[y][x];
			if (m == -1) {
				c.player_marks++;
				if (character_dungeon && (y != p_ptr->py || x != p_ptr->px)) r.add("grid (%d, %d) is marked as the player's", y, x);
			} else if (m > 0) {
				// The range test must come first; it keeps m_list from being read past its end, or
				// at all when there is no list.
				if (m >= top || !m_list[m].r_idx) r.add("grid (%d, %d) names monster %d, which does not live", y, x, m);
				else if (m_list[m].fy != y || m_list[m].fx != x) r.add("grid (%d, %d) names monster %d, which stands elsewhere", y, x, m);
			}
			if (piles && cave_o_idx[y][x]) c.chained += walk_chain(r, cave_o_idx[y][x], y, x, 0, seen);
		}
	}
	return c;
}

void check_player(Report &r)
{
	if (!character_dungeon) return;
	const int py = p_ptr->py, px = p_ptr->px;
	if (!in_interior(py, px)) {
		r.add("the player stands at (%d, %d), outside the level's interior", py, px);
		// Stops here, since the tests below would index the grids with these coordinates.
		return;
	}
	if (cave_info[py][px] & CAVE_WALL) r.add("the player stands in a wall (%d, %d), feature %d", py, px, cave_feat[py][px]);
	// The other half of the mark test in check_grids: that one rejects marks elsewhere, this one
	// demands the mark here.
	if (cave_m_idx[py][px] != -1) r.add("the player's grid (%d, %d) holds %d, not -1", py, px, cave_m_idx[py][px]);
}

void check_monsters(Report &r)
{
	if (!m_list || !r_info || !z_info) return;
	const int r_max = z_info->r_max;
	// Reported without returning, because monster_top() keeps the loop below inside the table.
	if (m_max < 1 || m_max > z_info->m_max) r.add("m_max %d outside 1..%d", m_max, z_info->m_max);
	const int top = monster_top();
	std::vector<int> per_race(static_cast<std::size_t>(r_max), 0);
	int live = 0;
	for (int i = 1; i < top; i++) {
		const monster_type &m = m_list[i];
		if (!m.r_idx) continue;
		live++;
		if (m.r_idx < 0 || m.r_idx >= r_max) {
			r.add("monster %d has race %d outside the table", i, m.r_idx);
			continue;
		}
		// Counted before the position is tested, so a misplaced monster does not also show up as a
		// wrong race count.
		per_race[static_cast<std::size_t>(m.r_idx)]++;
		if (!in_interior(m.fy, m.fx)) {
			r.add("monster %d stands at (%d, %d), outside the interior", i, m.fy, m.fx);
			continue;
		}
		// Runs from record to grid, where check_grids runs from grid to record; together they
		// catch a stale entry on either side.
		if (cave_m_idx[m.fy][m.fx] != i) r.add("monster %d at (%d, %d): its grid holds %d", i, m.fy, m.fx, cave_m_idx[m.fy][m.fx]);
		const bool passes_walls = (r_info[m.r_idx].flags2 & RF2_PASS_WALL) != 0;
		if ((cave_info[m.fy][m.fx] & CAVE_WALL) && !passes_walls)
			r.add("monster %d (race %d) stands in a wall at (%d, %d), feature %d", i, m.r_idx, m.fy, m.fx, cave_feat[m.fy][m.fx]);
	}
	if (live != m_cnt) r.add("m_cnt is %d but %d monsters live", m_cnt, live);
	for (int rr = 1; rr < r_max; rr++)
		if (per_race[static_cast<std::size_t>(rr)] != r_info[rr].cur_num)
			r.add("race %d: cur_num %d but %d live", rr, r_info[rr].cur_num, per_race[static_cast<std::size_t>(rr)]);
}

void check_objects(Report &r, int chained_on_floor, std::vector<char> &seen)
{
	if (!o_list || !z_info) return;
	if (!objects_checkable()) {
		r.add("o_max %d outside 1..%d", o_max, z_info->o_max);
		return;
	}
	int live = 0;
	for (int i = 1; i < o_max; i++) {
		const object_type &o = o_list[i];
		if (!o.k_idx) continue;
		live++;
		if (o.k_idx < 0 || o.k_idx >= z_info->k_max) r.add("object %d has kind %d outside the table", i, o.k_idx);
		if (o.held_m_idx) {
			const int m = o.held_m_idx;
			if (m < 0 || m >= monster_top() || !m_list[m].r_idx) r.add("object %d is held by monster %d, which does not live", i, m);
			// A held object is not on the floor, so the grid tests below do not apply to it.
			continue;
		}
		if (!in_interior(o.iy, o.ix)) {
			r.add("object %d lies at (%d, %d), outside the interior", i, o.iy, o.ix);
			continue;
		}
		if (cave_info[o.iy][o.ix] & CAVE_WALL) r.add("object %d lies in a wall at (%d, %d), feature %d", i, o.iy, o.ix, cave_feat[o.iy][o.ix]);
	}
	if (live != o_cnt) r.add("o_cnt is %d but %d objects live", o_cnt, live);

	int chained = chained_on_floor;
	for (int m = 1; m < monster_top(); m++)
		if (m_list[m].r_idx && m_list[m].hold_o_idx) chained += walk_chain(r, m_list[m].hold_o_idx, m_list[m].fy, m_list[m].fx, m, seen);
	// Finds objects that no chain reaches: with 12 live, 9 in piles and 2 held, the sum is 11 and
	// the line is added.
	if (chained != live) r.add("%d objects live but %d lie in piles or are held", live, chained);
}

// While the level is being left, the depth (and the location) already
// name the next level: the stairs and the feeling of this one are no
// longer measured against them.
bool depth_names_this_level()
{
	return character_dungeon && !p_ptr->leaving;
}

void check_stairs(Report &r, const GridCensus &c)
{
	if (!depth_names_this_level() || p_ptr->location != LOC_TOWN) return;
	const int depth = p_ptr->depth;
	if (depth == 0) {
		if (!c.down) r.add("the town has no down staircase");
		if (c.up) r.add("the town has %d up staircases", c.up);
		return;
	}
	if (!c.up && !c.down) r.add("dungeon level %d has no staircase", depth);
	if (c.down && (is_quest(depth) || depth >= 127)) r.add("level %d has %d down staircases where none may lead down", depth, c.down);
}

void check_feeling(Report &r)
{
	if (!character_dungeon) return;
	if (feeling > FEELING_BORING) r.add("feeling %d is beyond the scale", feeling);
	if (depth_names_this_level() && p_ptr->depth == 0 && feeling != FEELING_NONE) r.add("feeling %d at depth 0", feeling);
	if (feeling == 1 && !good_item_flag) r.add("feeling 1 without an excellent object");
	// The least rating of each feeling's band (feelings 2 to 9).
	static constexpr int kBandFloor[10] = {0, 0, 101, 81, 61, 41, 31, 21, 11, 1};
	// Only the lower edge is tested, because the rating may have grown since the feeling was
	// drawn. Feeling 2 needs at least 101, so a rating of 50 is reported, while feeling 9 passes
	// from 1 upwards.
	if (feeling >= 2 && feeling <= 9 && rating < kBandFloor[feeling])
		r.add("feeling %d with rating %d, below its band", feeling, rating);
}

}  // namespace

std::vector<std::string> check_level()
{
	std::vector<std::string> out;
	Report r(out);
	// One flag for each object index below o_max; entry 0 stays unused.
	std::vector<char> seen(objects_checkable() ? static_cast<std::size_t>(o_max) : 0, 0);
	const GridCensus census = check_grids(r, seen);
	check_player(r);
	check_monsters(r);
	check_objects(r, census.chained, seen);
	check_stairs(r, census);
	check_feeling(r);
	return out;
}
