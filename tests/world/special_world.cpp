// The special-level test world: the real library installed as the live
// info arrays on copies, and everything put back afterwards.
#include "special_world.h"

#include "monsters/monster.h"
#include "monsters/race.h"
#include "objects/alloc.h"
#include "objects/kind.h"
#include "objects/object.h"
#include "platform/rand.h"
#include "player/player.h"
#include "support/lib_data.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/feature.h"
#include "world/info.h"
#include "world/location.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// The library is parsed once per process; the worlds copy from it.
struct ParsedLibrary {
	// The pointers below hold the addresses of references that load() returns, so they are good
	// only while lib lives. Both sit in the single static object of parsed(), which lasts until
	// the process ends.
	LibData lib;
	const LibFile *terrain = nullptr;
	const LibFile *wilds = nullptr;
	const LibFile *monster = nullptr;
	const LibFile *object = nullptr;
	// The first failure in the order terrain, wilds, monster, object; empty when the four files
	// parsed.
	std::string failure;

	ParsedLibrary()
	{
		terrain = &lib.load("terrain");
		wilds = &lib.load("wilds");
		monster = &lib.load("monster");
		object = &lib.load("object");
		for (const LibFile *f : {terrain, wilds, monster, object})
			if (!f->parsed() && failure.empty()) failure = f->failure();
	}
};

// Parses on the first call and hands out the same object afterwards. Worlds copy out of it, so a
// test that changes its own records leaves this one as parsed.
ParsedLibrary &parsed()
{
	static ParsedLibrary p;
	return p;
}

// Rebuilds typed records from the raw bytes of a parsed file. T must be the plain struct the file
// was parsed into, since count() times sizeof(T) bytes are copied without conversion. An empty
// file gives an empty vector and skips the memcpy, whose source could then be null.
template <class T>
std::vector<T> records_of(const LibFile &f)
{
	std::vector<T> out(static_cast<std::size_t>(f.count()));
	if (!out.empty()) std::memcpy(out.data(), f.info.data(), out.size() * sizeof(T));
	return out;
}

// Mixes one value into an FNV-1a digest.
void mix(std::uint64_t &h, std::uint64_t v)
{
	// Feeds the value in as eight bytes, lowest first, so even a small value goes through eight
	// multiplications. The digest depends on the order of the calls as well as on the values.
	for (int i = 0; i < 8; i++) {
		h ^= (v >> (8 * i)) & 0xff;
		h *= 1099511628211ull;
	}
}

}  // namespace

// Turns a level grid into an index into the row-by-row text, with the map centred on the level. A
// map 20 high and 60 wide has its top at (66 - 20) / 2 = 23 and its left at (198 - 60) / 2 = 69,
// so grid (24, 70) is row 1, column 1: character 61.
char LaidMap::at(int y, int x) const
{
	const int r = y - top();
	const int c = x - left();
	if (r < 0 || r >= hgt || c < 0 || c >= wid) return ' ';
	const std::size_t i = static_cast<std::size_t>(r) * wid + c;
	// The text can be shorter than the height times the width, for instance after set_map_size(),
	// and the rest then reads as blank.
	return (i < text.size()) ? text[i] : ' ';
}

// The globals as they stood before the world was built. The constructor fills this by position, so
// a member added or moved here must be added or moved there too. Info arrays and lists are kept as
// pointers, because install() redirects them; what is overwritten in place is kept by value.
struct SpecialWorld::Saved {
	maxima *z_info;
	feature_type *f_info;
	char *f_name;
	char *f_text;
	// Kept by value because install() and set_map() write to the live header itself.
	header w_head;
	wilderness_type *w_info;
	char *w_name;
	char *w_text;
	monster_race *r_info;
	char *r_name;
	char *r_text;
	object_kind *k_info;
	char *k_name;
	char *k_text;
	monster_type *m_list;
	s16b m_max, m_cnt, num_repro;
	object_type *o_list;
	s16b o_max, o_cnt;
	alloc_entry *alloc_race_table;
	s16b alloc_race_size;
	player_type player;
	s32b turn;
	s16b monster_level, object_level, rating;
	bool good_item_flag, character_dungeon;
	bool repair_born, repair_nice, repair_show, repair_mark, shimmer_m, shimmer_o;
	bool rand_quick;
	u32b rand_value;
	u16b rand_place;
	std::array<u32b, RAND_DEG> rand_state;
	std::vector<byte> info, feat;
	std::vector<s16b> o_idx, m_idx;
	std::vector<byte> cost, when;
	int view_n, temp_n, flow_save;
};

// Storage behind the live pointers once install() has run. A vector here may not be resized
// without setting its global pointer again, as set_map() does for the texts.
struct SpecialWorld::Copies {
	maxima limits{};
	std::vector<feature_type> features;
	std::vector<char> f_names, f_texts;
	std::vector<wilderness_type> maps;
	std::vector<char> w_names, w_texts;
	std::vector<monster_race> races;
	std::vector<char> r_names, r_texts;
	std::vector<object_kind> kinds;
	std::vector<char> k_names, k_texts;
	std::vector<monster_type> monsters;
	std::vector<object_type> objects;
	std::vector<alloc_entry> race_table;
};

namespace {

// Copies a whole two-dimensional grid into one flat vector, row after row; put_back() expects that
// same layout and size.
template <class T, std::size_t R, std::size_t C>
std::vector<T> grab(const T (&a)[R][C])
{
	return std::vector<T>(&a[0][0], &a[0][0] + R * C);
}

template <class T, std::size_t R, std::size_t C>
void put_back(T (&a)[R][C], const std::vector<T> &v)
{
	std::copy(v.begin(), v.end(), &a[0][0]);
}

}  // namespace

// The order matters: the globals are saved before install() redirects the pointers and before
// enter() clears the grids and the player record. If a file failed to parse, failure() says which
// error came first and the info pointers stay as they were.
SpecialWorld::SpecialWorld() : saved_(new Saved), copies_(new Copies)
{
	Saved &s = *saved_;
	// The values follow the declaration order of Saved. The empty braces leave the random state
	// zeroed, and the copy below fills it from the built-in array.
	s = Saved{z_info, f_info, f_name, f_text, w_head, w_info, w_name, w_text, r_info, r_name, r_text, k_info, k_name,
	          k_text, m_list, m_max, m_cnt, num_repro, o_list, o_max, o_cnt, alloc_race_table, alloc_race_size, *p_ptr,
	          turn, monster_level, object_level, rating, good_item_flag, character_dungeon, repair_mflag_born,
	          repair_mflag_nice, repair_mflag_show, repair_mflag_mark, shimmer_monsters, shimmer_objects, Rand_quick,
	          Rand_value, Rand_place, {}, grab(cave_info), grab(cave_feat), grab(cave_o_idx), grab(cave_m_idx),
	          grab(cave_cost), grab(cave_when), view_n, temp_n, flow_save};
	std::copy(std::begin(Rand_state), std::end(Rand_state), s.rand_state.begin());

	ParsedLibrary &p = parsed();
	failure_ = p.failure;
	if (failure_.empty()) install();
	enter(LOC_TOWN, 0);
}

SpecialWorld::~SpecialWorld()
{
	// Comes before the deletes, because the live pointers still lead into copies_ and would dangle
	// once it was freed.
	restore();
	delete copies_;
	delete saved_;
}

// Fills the copies completely first and redirects the globals last, so no pointer is taken into a
// vector that can still grow.
void SpecialWorld::install()
{
	ParsedLibrary &p = parsed();
	Copies &c = *copies_;
	c.limits = p.lib.limits();
	c.features = records_of<feature_type>(*p.terrain);
	c.f_names = p.terrain->names;
	c.f_texts = p.terrain->texts;
	c.maps = records_of<wilderness_type>(*p.wilds);
	c.w_names = p.wilds->names;
	c.w_texts = p.wilds->texts;
	c.races = records_of<monster_race>(*p.monster);
	c.r_names = p.monster->names;
	c.r_texts = p.monster->texts;
	c.kinds = records_of<object_kind>(*p.object);
	c.k_names = p.object->names;
	c.k_texts = p.object->texts;
	// Sized by the library's limits, like the game's own lists. enter() refills these vectors
	// without resizing them, so m_list and o_list stay valid from one level to the next.
	c.monsters.assign(c.limits.m_max, monster_type{});
	c.objects.assign(c.limits.o_max, object_type{});

	// Counted like the start-up's table: every race with a rarity but the
	// last, by level.
	for (int r = 1; r < static_cast<int>(c.races.size()) - 1; r++) {
		const monster_race &race = c.races[static_cast<std::size_t>(r)];
		// A race without a rarity gets no entry, which also keeps the division below from dividing
		// by zero.
		if (!race.rarity) continue;
		alloc_entry e{};
		e.index = static_cast<s16b>(r);
		e.level = race.level;
		// Whole-number division: a rarity of 1 gives 100, 2 gives 50 and 3 gives 33.
		e.prob1 = e.prob2 = e.prob3 = static_cast<byte>(100 / race.rarity);
		c.race_table.push_back(e);
	}
	// Stable, so races of equal level keep their index order and a seed picks the same monsters on
	// each run.
	std::stable_sort(c.race_table.begin(), c.race_table.end(),
	                 [](const alloc_entry &a, const alloc_entry &b) { return a.level < b.level; });

	z_info = &c.limits;
	f_info = c.features.data();
	f_name = c.f_names.data();
	f_text = c.f_texts.data();
	w_head = p.wilds->head;
	w_info = c.maps.data();
	w_name = c.w_names.data();
	w_text = c.w_texts.data();
	r_info = c.races.data();
	r_name = c.r_names.data();
	r_text = c.r_texts.data();
	k_info = c.kinds.data();
	k_name = c.k_names.data();
	k_text = c.k_texts.data();
	m_list = c.monsters.data();
	o_list = c.objects.data();
	alloc_race_table = c.race_table.data();
	alloc_race_size = static_cast<s16b>(c.race_table.size());
}

// Puts back what the constructor saved, by pointer or by value. The grids and the random state are
// copied back over their arrays, so pointers that other code holds into those stay good.
void SpecialWorld::restore()
{
	const Saved &s = *saved_;
	z_info = s.z_info;
	f_info = s.f_info;
	f_name = s.f_name;
	f_text = s.f_text;
	w_head = s.w_head;
	w_info = s.w_info;
	w_name = s.w_name;
	w_text = s.w_text;
	r_info = s.r_info;
	r_name = s.r_name;
	r_text = s.r_text;
	k_info = s.k_info;
	k_name = s.k_name;
	k_text = s.k_text;
	m_list = s.m_list;
	m_max = s.m_max;
	m_cnt = s.m_cnt;
	num_repro = s.num_repro;
	o_list = s.o_list;
	o_max = s.o_max;
	o_cnt = s.o_cnt;
	alloc_race_table = s.alloc_race_table;
	alloc_race_size = s.alloc_race_size;
	*p_ptr = s.player;
	turn = s.turn;
	monster_level = s.monster_level;
	object_level = s.object_level;
	rating = s.rating;
	good_item_flag = s.good_item_flag;
	character_dungeon = s.character_dungeon;
	repair_mflag_born = s.repair_born;
	repair_mflag_nice = s.repair_nice;
	repair_mflag_show = s.repair_show;
	repair_mflag_mark = s.repair_mark;
	shimmer_monsters = s.shimmer_m;
	shimmer_objects = s.shimmer_o;
	Rand_quick = s.rand_quick;
	Rand_value = s.rand_value;
	Rand_place = s.rand_place;
	std::copy(s.rand_state.begin(), s.rand_state.end(), std::begin(Rand_state));
	put_back(cave_info, s.info);
	put_back(cave_feat, s.feat);
	put_back(cave_o_idx, s.o_idx);
	put_back(cave_m_idx, s.m_idx);
	put_back(cave_cost, s.cost);
	put_back(cave_when, s.when);
	view_n = s.view_n;
	temp_n = s.temp_n;
	flow_save = s.flow_save;
}

// Can be called again and again on one world. It resets the level, the lists, the races' counts
// and the player, but changes made through kind(), set_map() and set_map_size() stay.
void SpecialWorld::enter(int loc, int depth, u32b seed)
{
	character_dungeon = false;
	// Cleared before the rock is laid below, so that flags cave_set_feat() may set for the new
	// terrain are not wiped.
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	std::memset(cave_cost, 0, sizeof(cave_cost));
	std::memset(cave_when, 0, sizeof(cave_when));
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_PERM_SOLID);
	view_n = temp_n = 0;
	flow_save = 0;

	Copies &c = *copies_;
	std::fill(c.monsters.begin(), c.monsters.end(), monster_type{});
	std::fill(c.objects.begin(), c.objects.end(), object_type{});
	// Slot 0 stands for no monster and no object, so the empty lists begin at 1 while their counts
	// are 0.
	m_max = 1;
	m_cnt = 0;
	num_repro = 0;
	o_max = 1;
	o_cnt = 0;
	// Birth lets each unique live once.
	for (monster_race &r : c.races) {
		r.cur_num = 0;
		r.max_num = (r.flags1 & RF1_UNIQUE) ? 1 : 100;
	}

	*p_ptr = player_type{};
	// The cleared record leaves the player at (0, 0) with no mark on the grid. Until a generator
	// places him, level_faults() reports him off the level.
	p_ptr->location = static_cast<s16b>(loc);
	p_ptr->depth = static_cast<s16b>(depth);
	p_ptr->max_depth = static_cast<s16b>(depth);
	turn = 1;
	monster_level = object_level = static_cast<s16b>(depth);
	rating = 0;
	good_item_flag = false;

	// The seeding starts from wherever the generator stands.
	Rand_quick = false;
	// Starting at place 0 makes one seed give one sequence, whatever was drawn before.
	Rand_place = 0;
	Rand_state_init(seed);
}

// Takes the record from the live arrays, so set_map() and set_map_size() show in it. A record
// number out of range gives a map of size 0 by 0, whose at() is blank everywhere.
LaidMap SpecialWorld::map(int rec) const
{
	LaidMap m;
	m.rec = rec;
	if (!w_info || rec < 0 || rec >= w_head.info_num) return m;
	const wilderness_type &w = w_info[rec];
	m.hgt = w.hgt;
	m.wid = w.wid;
	// Offset 0 means the record has no text. The length is bounded by the end of the text block,
	// so a missing terminator cannot lead the read past it.
	if (w.text && w.text < w_head.text_size)
		m.text.assign(w_text + w.text, strnlen(w_text + w.text, w_head.text_size - w.text));
	return m;
}

// Record numbers run from 0 to one less than this.
int SpecialWorld::map_count() const
{
	return w_head.info_num;
}

// An index out of range throws std::out_of_range, as it does in kind(), set_map_size() and
// set_map().
const monster_race &SpecialWorld::race(int r_idx) const
{
	return copies_->races.at(static_cast<std::size_t>(r_idx));
}

// k_info points at these same records, so a change takes effect in the game at once and is gone
// when the world dies.
object_kind &SpecialWorld::kind(int k_idx)
{
	return copies_->kinds.at(static_cast<std::size_t>(k_idx));
}

// Changes the size but not the text, which is then cut into rows at the new width: a map widened
// from 10 to 12 starts its second row at character 12. Sizes must fit a byte, 0 to 255.
void SpecialWorld::set_map_size(int rec, int hgt, int wid)
{
	wilderness_type &w = copies_->maps.at(static_cast<std::size_t>(rec));
	w.hgt = static_cast<byte>(hgt);
	w.wid = static_cast<byte>(wid);
}

// Appends the new text behind the existing block instead of writing over the old one, so the
// offsets of other records stay right. With text_size 5000 and two rows of 4, the record gets
// offset 5000, height 2 and width 4, and text_size becomes 5009 with the terminator.
void SpecialWorld::set_map(int rec, const std::vector<std::string> &rows)
{
	Copies &c = *copies_;
	std::string text;
	for (const std::string &r : rows) text += r;
	const u32b off = w_head.text_size;
	if (c.w_texts.size() < off + text.size() + 1) c.w_texts.resize(off + text.size() + 1, '\0');
	std::memcpy(c.w_texts.data() + off, text.c_str(), text.size() + 1);
	w_head.text_size = static_cast<u32b>(off + text.size() + 1);
	// The resize may have moved the block, so the live pointer is taken again.
	w_text = c.w_texts.data();

	wilderness_type &w = c.maps.at(static_cast<std::size_t>(rec));
	w.text = off;
	w.hgt = static_cast<byte>(rows.size());
	// The rows were joined without separators, so the width of the first must hold for the others
	// too.
	w.wid = static_cast<byte>(rows.empty() ? 0 : rows[0].size());
}

// Two levels compare equal only when the grids are walked in the same order, hence the fixed
// row-by-row scan. Monsters go in by race and not by list slot, so the order in which they were
// placed does not count.
std::uint64_t SpecialWorld::level_hash() const
{
	std::uint64_t h = 1469598103934665603ull;
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			mix(h, cave_feat[y][x]);
			mix(h, cave_info[y][x]);
			const s16b m = cave_m_idx[y][x];
			// The offset keeps the value positive before the cast: an empty grid gives 1000 and
			// the player's mark of -1 gives 999.
			mix(h, (m > 0) ? static_cast<std::uint64_t>(m_list[m].r_idx) : static_cast<std::uint64_t>(m + 1000));
			// Walks the pile from its head, so the same objects stacked in another order give
			// another digest.
			for (s16b o = cave_o_idx[y][x]; o; o = o_list[o].next_o_idx) {
				mix(h, static_cast<std::uint64_t>(o_list[o].k_idx));
				mix(h, static_cast<std::uint64_t>(o_list[o].pval));
			}
		}
	}
	mix(h, static_cast<std::uint64_t>(p_ptr->py));
	mix(h, static_cast<std::uint64_t>(p_ptr->px));
	return h;
}

// Returns the first fault found. The border and the player come first, then each list is checked
// against the grid, and last the grid against the lists, since either side can go stale alone.
std::string SpecialWorld::level_faults() const
{
	auto at = [](int y, int x) { return " at (" + std::to_string(y) + "," + std::to_string(x) + ")"; };
	auto interior = [](int y, int x) { return y >= 1 && y <= DUNGEON_HGT - 2 && x >= 1 && x <= DUNGEON_WID - 2; };

	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++)
			if (!interior(y, x) && cave_feat[y][x] != FEAT_PERM_SOLID) return "border broken" + at(y, x);

	const int py = p_ptr->py;
	const int px = p_ptr->px;
	// Checked before the grids are read, so a wild position cannot index outside them; the monster
	// and object loops do the same.
	if (!interior(py, px)) return "player off the level" + at(py, px);
	if (cave_m_idx[py][px] != -1) return "player's grid does not hold him" + at(py, px);
	if (cave_info[py][px] & CAVE_WALL) return "player stands in a wall" + at(py, px);

	for (int i = 1; i < m_max; i++) {
		const monster_type &m = m_list[i];
		if (!m.r_idx) continue;
		if (!interior(m.fy, m.fx)) return "monster " + std::to_string(i) + " off the level" + at(m.fy, m.fx);
		// Two monsters on one grid are caught here as well, because the grid can hold only one of
		// their numbers.
		if (cave_m_idx[m.fy][m.fx] != i) return "monster " + std::to_string(i) + " not recorded" + at(m.fy, m.fx);
		if (cave_info[m.fy][m.fx] & CAVE_WALL) return "monster " + std::to_string(i) + " in a wall" + at(m.fy, m.fx);
	}
	for (int i = 1; i < o_max; i++) {
		const object_type &o = o_list[i];
		// An object carried by a monster lies in no pile, so its position is not checked.
		if (!o.k_idx || o.held_m_idx) continue;
		if (!interior(o.iy, o.ix)) return "object " + std::to_string(i) + " off the level" + at(o.iy, o.ix);
		bool in_pile = false;
		// Follows the links from the grid's first object until this one turns up or the pile ends.
		for (s16b j = cave_o_idx[o.iy][o.ix]; j && !in_pile; j = o_list[j].next_o_idx) in_pile = (j == i);
		if (!in_pile) return "object " + std::to_string(i) + " not in its grid's pile" + at(o.iy, o.ix);
	}
	for (int y = 0; y < DUNGEON_HGT; y++) {
		for (int x = 0; x < DUNGEON_WID; x++) {
			const s16b m = cave_m_idx[y][x];
			// A number at or past m_max is refused before it is used to index the list.
			if (m > 0 && (m >= m_max || !m_list[m].r_idx)) return "grid names a dead monster" + at(y, x);
			if (m < 0 && (y != py || x != px)) return "a second player mark" + at(y, x);
			const s16b o = cave_o_idx[y][x];
			if (o && (o >= o_max || !o_list[o].k_idx)) return "grid names an empty object" + at(y, x);
		}
	}
	return "";
}
