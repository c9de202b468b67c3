// The field of view and the sound map on five kinds of hand-drawn level:
// rooms, corridors, pillared halls, caves and the open.
//
// BM_View walks the player along a fixed route and times update_view beside a
// textbook recursive shadowcasting over the same route, map and radius, both
// in the same iterations; its counter "ratio" is update_view's time over the
// shadowcasting's, so it holds on a loaded machine.  An iteration is a batch
// of BATCH steps; view_us and ref_us are the times of one step.  BM_Flow times
// update_flow along the same route beside a textbook breadth-first spread by
// the same rules; "ns_per_grid" is update_flow's time per grid the spread
// reaches, "ratio" its time over the textbook's.  Run with
// --benchmark_repetitions and read the medians.
#include "files/options.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/feature.h"
#include "world/flow.h"
#include "world/view.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each kind is one tile, repeated three down and six across to fill the
// level; the outermost rows and columns then become permanent wall.
//   '#' granite   '.' dark floor   ',' lit floor   '+' closed door
//   ':' rubble    '%' magma
// Walls touching lit floor are lit too, as the room builder leaves them.
constexpr int TILE_HGT = 22;
constexpr int TILE_WID = 33;
using Tile = std::array<const char *, TILE_HGT>;

const Tile rooms_tile = {
	"#################################",
	"#,,,,,,,,,,,#####################",
	"#,,,,,,,,,,,#########,,,,,,,,,,##",
	"#,,,,,,,,,,,+........,,,,,,,,,,##",
	"#,,,,,,,,,,,#########,,,,,,,,,,##",
	"#,,,,,,,,,,,#########,,,,,,,,,,##",
	"######+##############,,,,,,,,,,##",
	"######.##############,,,,,,,,,,##",
	"######.##########################",
	"######..........................#",
	"###########.#####.###############",
	"###########.#####.###############",
	"#######,,,,,,,,,,,,,,,,,#########",
	"#######,,,,,,,,,,,,,,,,,#########",
	".......,,,,,,,,,,,,,,,,,+........",
	"#######,,,,,,,,,,,,,,,,,#####.###",
	"#######,,,,,,,,,,,,,,,,,#####.###",
	"###########+#################.###",
	"###########.#################.###",
	"###########...................###",
	"###########.#####################",
	"###########.#####################",
};

const Tile corridors_tile = {
	"#####.###########.###############",
	"#####.###########.###############",
	"#####...........#.######.........",
	"###############.#.######.########",
	"###############.#........########",
	"######........#.#########.#######",
	"######.######.#.#########.#######",
	"######.######...#########.......#",
	"######.#####################.####",
	".......#####################.####",
	"######.....+.........+.......####",
	"######.######.######.############",
	"######.######.######.############",
	"######.######.######........#####",
	"#####...#####.#############.#####",
	"#####.#.#####.#############.#####",
	"#####.#.......#############.#####",
	"#####.###########.#########......",
	"#####.###########.###############",
	"#####.....+.......###############",
	"#####.###########.###############",
	"#####.###########.###############",
};

const Tile halls_tile = {
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,#,,,#,,,#,,,#,,,#,,,#,,,#,,,#,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,#,,,#,,,#,,,#,,,#,,,#,,,#,,,#,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,#,,,#,,,#,,,#,,,#,,,#,,,#,,,#,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	"###########,,,,,,,,,,,###########",
	"###########,,,,,,,,,,,###########",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,#,#,#,#,,,,,,,,,,,,,,,#,#,#,#,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,#,#,#,#,,,,,,,,,,,,,,,#,#,#,#,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,#,#,#,#,,,,,,,,,,,,,,,#,#,#,#,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,##,,,##,,,,,,,,,,,,,",
	",,,,,,,,,,,,,##,,,##,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
};

const Tile caves_tile = {
	"####...####%%%####....###########",
	"###.....##%...%##......####...###",
	"##.......#.....##.......##.....##",
	"##..:....#......#.......#......##",
	"###......##....##......##.....###",
	"####....####..###.....###....####",
	"#####..######..####..####...#####",
	"####....######..###..###...######",
	"###......######..##..##...#######",
	"##..%%....######.......%.########",
	"#...%%%....######.......#########",
	"#....%.......####......##########",
	"##...........###.......#..#######",
	"###....##.......:.....#....######",
	"####..####...........#......#####",
	"####..#####.........##.......####",
	"###...######.......###.......####",
	"##...########.....####......#####",
	"##..#########....#####.....######",
	"###.##########..######....#######",
	"###.##########..#######..########",
	"####...####%%%...#####...########",
};

const Tile open_tile = {
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,:,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,:,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,:,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
	",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
};

struct MapKind {
	const char *name;
	const Tile *tile;
};
const MapKind map_kinds[] = {
	{"rooms", &rooms_tile},
	{"corridors", &corridors_tile},
	{"halls", &halls_tile},
	{"caves", &caves_tile},
	{"open", &open_tile},
};

int feat_of(char c)
{
	switch (c) {
	case '.':
	case ',': return FEAT_FLOOR;
	case '+': return FEAT_CLOSED_DOOR;
	case ':': return FEAT_RUBBLE;
	case '%': return FEAT_MAGMA;
	case '#': return FEAT_GRANITE;
	default: std::abort();
	}
}

bool on_border(int y, int x)
{
	return y == 0 || y == DUNGEON_HGT - 1 || x == 0 || x == DUNGEON_WID - 1;
}

char tile_at(const Tile &tile, int y, int x)
{
	return tile[y % TILE_HGT][x % TILE_WID];
}

void lay_level(const Tile &tile)
{
	for (const char *row : tile)
		if (std::strlen(row) != TILE_WID) std::abort();

	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));
	view_n = temp_n = 0;
	flow_save = 0;

	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const char c = tile_at(tile, y, x);
			cave_set_feat(y, x, on_border(y, x) ? FEAT_PERM_SOLID : feat_of(c));
			if (c == ',') cave_info[y][x] |= CAVE_GLOW;
		}
	}
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			if (!(cave_info[y][x] & CAVE_WALL)) continue;
			for (int i = 0; i < 8; i++) {
				const int yy = y + ddy_ddd[i];
				const int xx = x + ddx_ddd[i];
				if (yy < 0 || yy >= DUNGEON_HGT || xx < 0 || xx >= DUNGEON_WID) continue;
				if (!(cave_info[yy][xx] & CAVE_WALL) && tile_at(tile, yy, xx) == ',')
					cave_info[y][x] |= CAVE_GLOW;
			}
		}
	}
}

bool open_grid(int y, int x)
{
	return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID && !(cave_info[y][x] & CAVE_WALL);
}

// A wander over the open grids that keeps its heading until blocked, so it
// crosses the level (edges included) rather than circling its start.  It is
// walked forward and then back, so every step of the loop is a single move.
std::vector<std::pair<int, int>> wander(int steps)
{
	std::mt19937 rng(20261227);
	int y = DUNGEON_HGT / 2, x = DUNGEON_WID / 2;
	while (!open_grid(y, x)) x++;
	int dir = 0;
	std::vector<std::pair<int, int>> route;
	route.emplace_back(y, x);
	while (static_cast<int>(route.size()) < steps) {
		if (rng() % 8 == 0) dir = static_cast<int>(rng() % 8);
		int tries = 0;
		while (!open_grid(y + ddy_ddd[dir], x + ddx_ddd[dir]) && tries++ < 16)
			dir = static_cast<int>(rng() % 8);
		if (tries > 16) break;
		y += ddy_ddd[dir];
		x += ddx_ddd[dir];
		route.emplace_back(y, x);
	}
	for (int i = static_cast<int>(route.size()) - 2; i > 0; i--) route.push_back(route[i]);
	return route;
}

// The textbook recursive shadowcasting, one octant at a time, over the same
// walls, marking what it sees in its own map and list so that each call
// clears only what the last one marked (as update_view does).
class Shadowcast {
public:
	void compute(int py, int px, int radius)
	{
		for (int i = 0; i < seen_n_; i++) seen_[seen_list_[i]] = 0;
		seen_n_ = 0;
		mark(py, px);
		for (int o = 0; o < 8; o++)
			cast_light(py, px, 1, 1.0f, 0.0f, radius, mult[0][o], mult[1][o], mult[2][o], mult[3][o]);
	}
	int seen() const { return seen_n_; }

private:
	static constexpr int mult[4][8] = {
		{1, 0, 0, -1, -1, 0, 0, 1},
		{0, 1, -1, 0, 0, -1, 1, 0},
		{0, 1, 1, 0, 0, -1, -1, 0},
		{1, 0, 0, 1, -1, 0, 0, -1},
	};

	static bool inside(int y, int x) { return y >= 0 && y < DUNGEON_HGT && x >= 0 && x < DUNGEON_WID; }
	static bool blocked(int y, int x) { return !inside(y, x) || (cave_info[y][x] & CAVE_WALL); }

	void mark(int y, int x)
	{
		if (!inside(y, x)) return;
		const int g = y * DUNGEON_WID + x;
		if (seen_[g]) return;
		seen_[g] = 1;
		seen_list_[seen_n_++] = g;
	}

	void cast_light(int cy, int cx, int row, float start, float end, int radius, int xx, int xy, int yx, int yy)
	{
		if (start < end) return;
		const int radius2 = radius * radius;
		float new_start = 0.0f;
		for (int j = row; j <= radius; j++) {
			int dx = -j - 1;
			const int dy = -j;
			bool in_shadow = false;
			while (dx <= 0) {
				dx++;
				const int x = cx + dx * xx + dy * xy;
				const int y = cy + dx * yx + dy * yy;
				const float l_slope = (dx - 0.5f) / (dy + 0.5f);
				const float r_slope = (dx + 0.5f) / (dy - 0.5f);
				if (start < r_slope) continue;
				if (end > l_slope) break;
				if (dx * dx + dy * dy < radius2) mark(y, x);
				if (in_shadow) {
					if (blocked(y, x)) {
						new_start = r_slope;
						continue;
					}
					in_shadow = false;
					start = new_start;
				} else if (blocked(y, x) && j < radius) {
					in_shadow = true;
					cast_light(cy, cx, j + 1, start, l_slope, radius, xx, xy, yx, yy);
					new_start = r_slope;
				}
			}
			if (in_shadow) break;
		}
	}

	std::array<byte, DUNGEON_HGT * DUNGEON_WID> seen_{};
	std::array<int, DUNGEON_HGT * DUNGEON_WID> seen_list_{};
	int seen_n_ = 0;
};

// A textbook breadth-first spread by the same rules (at most a secret door
// passes, 31 steps deep), with a bounds test for every neighbour, on its
// own arrays.
class PlainSpread {
public:
	long compute(int py, int px)
	{
		if (++stamp_ == 0) {
			when_.fill(0);
			stamp_ = 1;
		}
		int head = 0, tail = 0;
		mark(py * DUNGEON_WID + px, 0);
		queue_[tail++] = py * DUNGEON_WID + px;
		long reached = 1;
		while (head < tail) {
			const int g = queue_[head++];
			const int y = g / DUNGEON_WID, x = g % DUNGEON_WID;
			if (cost_[g] >= 31) continue;
			for (int i = 0; i < 8; i++) {
				const int yy = y + ddy_ddd[i], xx = x + ddx_ddd[i];
				if (yy < 0 || yy >= DUNGEON_HGT || xx < 0 || xx >= DUNGEON_WID) continue;
				const int n = yy * DUNGEON_WID + xx;
				if (when_[n] == stamp_ || cave_feat[yy][xx] > FEAT_SECRET_DOOR) continue;
				mark(n, cost_[g] + 1);
				queue_[tail++] = n;
				reached++;
			}
		}
		return reached;
	}

private:
	void mark(int g, int cost)
	{
		when_[g] = stamp_;
		cost_[g] = static_cast<byte>(cost);
	}

	std::array<byte, DUNGEON_HGT * DUNGEON_WID> when_{};
	std::array<byte, DUNGEON_HGT * DUNGEON_WID> cost_{};
	std::array<int, DUNGEON_HGT * DUNGEON_WID> queue_{};
	byte stamp_ = 0;
};

// The player and the options as a game in progress has them, with no map
// display to redraw.
struct BenchLevel {
	std::vector<std::pair<int, int>> route;
	void (*saved_hook)(int, int) = lite_spot_hook;

	explicit BenchLevel(const Tile &tile)
	{
		vinfo_init();
		lite_spot_hook = nullptr;
		*p_ptr = player_type{};
		p_ptr->cur_lite = 2;
		view_perma_grids = true;
		view_torch_grids = false;
		flow_by_sound = true;
		lay_level(tile);
		route = wander(400);
	}
	~BenchLevel()
	{
		lite_spot_hook = saved_hook;
		*p_ptr = player_type{};
		view_perma_grids = view_torch_grids = flow_by_sound = false;
		forget_flow();
		view_n = temp_n = 0;
	}
	void stand(std::size_t step)
	{
		p_ptr->py = static_cast<s16b>(route[step].first);
		p_ptr->px = static_cast<s16b>(route[step].second);
	}
};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
	return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int BATCH = 16;

void BM_View(benchmark::State &state)
{
	const MapKind &kind = map_kinds[state.range(0)];
	BenchLevel level(*kind.tile);
	Shadowcast reference;
	const int radius = MAX_SIGHT;
	const std::size_t n = level.route.size();

	// The view and the reference take turns going first, so neither always
	// runs on the caches the other has just warmed.
	double view_s = 0, ref_s = 0;
	std::size_t step = 0;
	bool view_first = true;
	for (auto _ : state) {
		auto run_view = [&] {
			const auto start = Clock::now();
			for (int i = 0; i < BATCH; i++) {
				level.stand((step + i) % n);
				update_view();
			}
			const double s = seconds_since(start);
			view_s += s;
			return s;
		};
		auto run_ref = [&] {
			const auto start = Clock::now();
			for (int i = 0; i < BATCH; i++) {
				const auto [y, x] = level.route[(step + i) % n];
				reference.compute(y, x, radius);
				benchmark::DoNotOptimize(reference.seen());
			}
			ref_s += seconds_since(start);
		};
		double s = 0;
		if (view_first) {
			s = run_view();
			run_ref();
		} else {
			run_ref();
			s = run_view();
		}
		view_first = !view_first;
		state.SetIterationTime(s);
		step = (step + BATCH) % n;
	}
	const double calls = double(state.iterations()) * BATCH;
	state.counters["ratio"] = view_s / ref_s;
	state.counters["view_us"] = view_s * 1e6 / calls;
	state.counters["ref_us"] = ref_s * 1e6 / calls;
	state.SetLabel(kind.name);
}
BENCHMARK(BM_View)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Flow(benchmark::State &state)
{
	const MapKind &kind = map_kinds[state.range(0)];
	BenchLevel level(*kind.tile);
	const std::size_t n = level.route.size();

	// The grids each step reaches, counted once beforehand.
	std::vector<long> reached(n);
	for (std::size_t i = 0; i < n; i++) {
		level.stand(i);
		update_flow();
		long count = 0;
		for (int y = 0; y < DUNGEON_HGT; y++)
			for (int x = 0; x < DUNGEON_WID; x++) count += (cave_when[y][x] == flow_save);
		reached[i] = count;
	}

	PlainSpread reference;
	double flow_s = 0, ref_s = 0;
	long total_grids = 0;
	std::size_t step = 0;
	bool flow_first = true;
	for (auto _ : state) {
		auto run_flow = [&] {
			const auto start = Clock::now();
			for (int i = 0; i < BATCH; i++) {
				level.stand((step + i) % n);
				update_flow();
			}
			const double s = seconds_since(start);
			flow_s += s;
			return s;
		};
		auto run_ref = [&] {
			const auto start = Clock::now();
			for (int i = 0; i < BATCH; i++) {
				const auto [y, x] = level.route[(step + i) % n];
				benchmark::DoNotOptimize(reference.compute(y, x));
			}
			ref_s += seconds_since(start);
		};
		double s = 0;
		if (flow_first) {
			s = run_flow();
			run_ref();
		} else {
			run_ref();
			s = run_flow();
		}
		flow_first = !flow_first;
		for (int i = 0; i < BATCH; i++) total_grids += reached[(step + i) % n];
		state.SetIterationTime(s);
		step = (step + BATCH) % n;
	}
	const double calls = double(state.iterations()) * BATCH;
	state.counters["ns_per_grid"] = flow_s * 1e9 / double(total_grids);
	state.counters["ref_ns_per_grid"] = ref_s * 1e9 / double(total_grids);
	state.counters["ratio"] = flow_s / ref_s;
	state.counters["flow_us"] = flow_s * 1e6 / calls;
	state.counters["grids"] = double(total_grids) / calls;
	state.SetLabel(kind.name);
}
BENCHMARK(BM_Flow)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
