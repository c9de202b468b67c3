// The library's object records, read once per test process, and the world
// that installs fresh copies of them for each generation test.
#include "objects/generation_world.h"

#include "files/options.h"
#include "objects/generate.h"
#include "player/player.h"
#include "support/grid_fixture.h"
#include "support/lib_data.h"
#include "world/dungeon.h"
#include "world/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// One read of the three record files. If one of them does not parse, ok stays false and all the
// vectors stay empty.
struct library_objects {
	std::vector<object_kind> kinds;
	std::vector<artifact_type> arts;
	std::vector<ego_item_type> egos;
	std::vector<char> k_names, a_names, e_names;
	bool ok = false;
};

template <class T>
std::vector<T> records(const LibFile &f)
{
	// The bytes are copied as they are, so T must be trivially copyable and f.info must hold at
	// least count() records in T's memory layout.
	std::vector<T> out(static_cast<std::size_t>(f.count()));
	std::memcpy(out.data(), f.info.data(), out.size() * sizeof(T));
	return out;
}

const library_objects &library()
{
	// The static is filled on the first call and shared by all later ones, and a failed read is
	// not tried again. Everything is copied out of the LibFile records because data is destroyed
	// when the lambda returns.
	static const library_objects lib = [] {
		library_objects l;
		LibData data;
		const LibFile &k = data.load("object");
		const LibFile &a = data.load("artifact");
		const LibFile &e = data.load("ego_item");
		if (!k.parsed() || !a.parsed() || !e.parsed()) return l;
		l.kinds = records<object_kind>(k);
		l.arts = records<artifact_type>(a);
		l.egos = records<ego_item_type>(e);
		l.k_names = k.names;
		l.a_names = a.names;
		l.e_names = e.names;
		l.ok = true;
		return l;
	}();
	return lib;
}

}  // namespace

std::vector<alloc_entry> build_alloc_rows(const std::vector<std::array<int, 3>> &entries)
{
	std::vector<alloc_entry> rows;
	for (const auto &[index, level, prob] : entries) {
		alloc_entry e{};
		e.index = static_cast<s16b>(index);
		e.level = static_cast<byte>(level);
		// Level and chance are cut to a byte, so both must lie between 0 and 255. All three
		// chances start equal, which means that no filter is in force.
		e.prob1 = e.prob2 = e.prob3 = static_cast<byte>(prob);
		rows.push_back(e);
	}
	// The draw needs rows in ascending level. The stable sort keeps rows of one level in the order
	// given, and scripted tests rely on that to know which row a number falls on.
	std::stable_sort(rows.begin(), rows.end(), [](const alloc_entry &a, const alloc_entry &b) { return a.level < b.level; });
	return rows;
}

struct GenerationWorld::saved_state {
	char *k_name, *a_name, *e_name;
	alloc_entry *kind_table, *ego_table;
	s16b kind_size, ego_size;
	s16b depth, max_depth, location;
	s16b object_level, rating;
	bool good_item_flag, opening_chest;
	byte coin_type;
	bool no_artifacts, peek;
	bool rand_quick;
	u32b rand_value;
	u16b rand_place;
	std::array<u32b, RAND_DEG> rand_state;
	bool (*obj_hook)(int);
};

GenerationWorld::GenerationWorld(int depth, u32b seed) : base_(512)
{
	// The fields are filled by position, so a new one must go in the same place here and in
	// saved_state. rand_state starts empty and is copied on the next line. base_ is already built
	// at this point and is destroyed after the destructor's body, so these values are saved and
	// restored while it is alive.
	saved_ = std::make_unique<saved_state>(saved_state{
		k_name, a_name, e_name, alloc_kind_table, alloc_ego_table, alloc_kind_size, alloc_ego_size,
		p_ptr->depth, p_ptr->max_depth, p_ptr->location, object_level, rating, good_item_flag, opening_chest,
		coin_type, adult_no_artifacts, cheat_peek, Rand_quick, Rand_value, Rand_place, {}, get_obj_num_hook});
	std::copy(std::begin(Rand_state), std::end(Rand_state), saved_->rand_state.begin());

	const library_objects &lib = library();
	EXPECT_TRUE(lib.ok) << "the library's object files do not parse";
	// Each world works on its own copies, so a test may change or resize the records without
	// touching the shared ones.
	kinds_ = lib.kinds;
	arts_ = lib.arts;
	egos_ = lib.egos;
	k_names_ = lib.k_names;
	a_names_ = lib.a_names;
	e_names_ = lib.e_names;
	// An empty vector may have a null data pointer; a single zero byte gives the game an empty
	// string to read instead.
	if (k_names_.empty()) k_names_.assign(1, 0);
	if (a_names_.empty()) a_names_.assign(1, 0);
	if (e_names_.empty()) e_names_.assign(1, 0);

	maxima &z = base_.limits();
	z.k_max = static_cast<u16b>(kinds_.size());
	z.a_max = static_cast<u16b>(arts_.size());
	z.e_max = static_cast<u16b>(egos_.size());
	z.r_max = 0;
	k_info = kinds_.data();
	a_info = arts_.data();
	e_info = egos_.data();
	k_name = k_names_.data();
	a_name = a_names_.data();
	e_name = e_names_.data();

	rebuild_alloc();
	std::vector<std::array<int, 3>> egos;
	for (int e = 1; e < z.e_max; e++) {
		// Rarity 0 means no row and also avoids a division by zero. Otherwise the chance is 100 /
		// rarity in whole numbers, so 3 gives 33.
		if (egos_[e].rarity) egos.push_back({e, egos_[e].level, 100 / egos_[e].rarity});
	}
	ego_table_ = build_alloc_rows(egos);
	alloc_ego_table = ego_table_.data();
	alloc_ego_size = static_cast<s16b>(ego_table_.size());

	grid_lay({
		"...........",
		"...........",
		"...........",
		"...........",
		"...........",
		"...........",
		"...........",
	}, 1, 1);
	// The floor covers rows 1-7 and columns 1-11, so (4, 4) has three open grids on every side.
	p_ptr->py = p_ptr->px = 4;
	p_ptr->location = 0;
	set_depth(depth);
	rating = 0;
	good_item_flag = false;
	opening_chest = false;
	coin_type = 0;
	adult_no_artifacts = false;
	cheat_peek = false;
	get_obj_num_hook = nullptr;
	Rand_quick = false;
	// Seeding comes last, so a test starts at the beginning of the seeded sequence whatever the
	// steps above have drawn.
	Rand_state_init(seed);
}

GenerationWorld::~GenerationWorld()
{
	const saved_state &s = *saved_;
	// Both sides are tuples of references matched by position, so the two lists must keep the same
	// order.
	std::tie(k_name, a_name, e_name, alloc_kind_table, alloc_ego_table, alloc_kind_size, alloc_ego_size) =
		std::tie(s.k_name, s.a_name, s.e_name, s.kind_table, s.ego_table, s.kind_size, s.ego_size);
	p_ptr->depth = s.depth;
	p_ptr->max_depth = s.max_depth;
	p_ptr->location = s.location;
	object_level = s.object_level;
	rating = s.rating;
	good_item_flag = s.good_item_flag;
	opening_chest = s.opening_chest;
	coin_type = s.coin_type;
	adult_no_artifacts = s.no_artifacts;
	cheat_peek = s.peek;
	get_obj_num_hook = s.obj_hook;
	Rand_quick = s.rand_quick;
	Rand_value = s.rand_value;
	Rand_place = s.rand_place;
	std::copy(s.rand_state.begin(), s.rand_state.end(), std::begin(Rand_state));
}

void GenerationWorld::set_depth(int depth)
{
	// The three values are kept in step: the player's depth tells the town from the dungeon, while
	// object_level governs what is drawn.
	p_ptr->depth = static_cast<s16b>(depth);
	p_ptr->max_depth = static_cast<s16b>(depth);
	object_level = static_cast<s16b>(depth);
}

s16b GenerationWorld::kind_of(int tval, int sval) const
{
	// Starts at 1 because 0 is the empty kind, which is also the answer when nothing matches. The
	// failure recorded then does not stop the test.
	for (std::size_t k = 1; k < kinds_.size(); k++) {
		if (kinds_[k].tval == tval && kinds_[k].sval == sval) return static_cast<s16b>(k);
	}
	ADD_FAILURE() << "the library has no kind " << tval << ":" << sval;
	return 0;
}

object_type GenerationWorld::prepared(int tval, int sval) const
{
	object_type o{};
	object_prep(&o, kind_of(tval, sval));
	return o;
}

void GenerationWorld::rebuild_alloc()
{
	// Gives one row for each slot with a chance, so a kind may appear up to four times; a chance
	// of 4 becomes 25. Call it again after changing chances or locales through kinds(). It
	// replaces any table a KindTable has installed.
	std::vector<std::array<int, 3>> entries;
	for (std::size_t k = 1; k < kinds_.size(); k++) {
		for (int j = 0; j < 4; j++) {
			if (kinds_[k].chance[j]) entries.push_back({static_cast<int>(k), kinds_[k].locale[j], 100 / kinds_[k].chance[j]});
		}
	}
	kind_table_ = build_alloc_rows(entries);
	alloc_kind_table = kind_table_.data();
	alloc_kind_size = static_cast<s16b>(kind_table_.size());
}
