// The player world's tables and the state it keeps for each test.
#include "player/player_world.h"

#include "files/options.h"
#include "objects/inventory.h"
#include "objects/kind.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "player/look.h"
#include "player/panel.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/view.h"

#include <array>
#include <cstring>

// The terminal hook is a plain function with no object argument, so it finds the fixture here.
// That allows one live PlayerWorld at a time.
PlayerWorld *PlayerWorld::self_ = nullptr;

// The constructor fills this by position, so a field added or moved here must be matched in its
// initializer list. The verify hook is kept too, though the constructor leaves it alone, so a test
// may replace it and have it put back.
struct PlayerWorld::Saved {
	player_type player;
	std::array<bool, OPT_MAX> opt;
	std::array<object_type, INVEN_TOTAL> inven;
	feature_type *f_info;
	char *f_name;
	monster_race *r_info;
	char *r_name;
	monster_lore *l_list;
	char *k_name;
	const player_class *cp;
	void (*redraw)();
	void (*window)();
	void (*handle)();
	void (*verify)();
	void (*update_monsters)(bool);
	void (*update_mon)(int, bool);
	int repeat_cnt;
	int repeat_idx;
	s16b icky;
	int depth;
	bool dungeon;
};

namespace {

// Appends a name to a buffer and returns its offset.
u32b add_name(std::vector<char> &buf, const char *name)
{
	// Offset 0 is reserved for an empty string, so a record whose name was left at 0 reads as
	// nameless. The first name therefore starts at 1: "cave orc" takes 8 characters and a
	// terminator, which puts the next name at 10.
	if (buf.empty()) buf.push_back('\0');
	const u32b off = static_cast<u32b>(buf.size());
	buf.insert(buf.end(), name, name + std::strlen(name) + 1);
	return off;
}

// cp_ptr points at this object during a test, so it has static lifetime and all its fields are
// zero.
const player_class plain_class{};

}  // namespace

PlayerWorld::PlayerWorld()
	: races_(R_MAX), lore_(R_MAX), feats_(FEAT_DUEL_GUILD + 1)
{
	// The copy is taken before any of the globals below are changed. The two array fields start
	// empty and are filled by the memcpy calls, as a built-in array cannot initialize a
	// std::array.
	saved_ = std::make_unique<Saved>(Saved{
		*p_ptr, {}, {}, f_info, f_name, r_info, r_name, l_list, k_name, cp_ptr, redraw_stuff_hook,
		window_stuff_hook, handle_stuff_hook, verify_panel_hook, update_monsters_hook, update_mon_hook,
		repeat__cnt, repeat__idx, character_icky, screen_depth, character_dungeon});
	std::memcpy(saved_->opt.data(), op_ptr->opt, sizeof(op_ptr->opt));
	std::memcpy(saved_->inven.data(), inventory, sizeof(inventory));

	// Terrain: each feature shows itself, under a name of its own.
	f_names_.reserve(4096);
	for (int f = 0; f <= FEAT_DUEL_GUILD; f++) {
		feats_[f].mimic = static_cast<byte>(f);
		feats_[f].x_attr = feats_[f].d_attr = TERM_WHITE;
		feats_[f].x_char = feats_[f].d_char = '.';
	}
	struct Named { int feat; const char *name; };
	const Named names[] = {
		{FEAT_NOTHING, "nothing"}, {FEAT_FLOOR, "open floor"}, {FEAT_HIDDEN_TRAP, "invisible trap"},
		{FEAT_WARD_GLYPH, "glyph of warding"}, {FEAT_OPEN_DOOR, "open door"}, {FEAT_BROKEN_DOOR, "broken door"},
		{FEAT_UP_STAIR, "up staircase"}, {FEAT_DOWN_STAIR, "down staircase"}, {FEAT_SHOP_FIRST, "General Store"},
		{FEAT_TRAP_FIRST, "trap door"}, {FEAT_CLOSED_DOOR, "door"}, {FEAT_SECRET_DOOR, "secret door"},
		{FEAT_RUBBLE, "pile of rubble"}, {FEAT_MAGMA, "magma vein"}, {FEAT_GRANITE, "granite wall"},
		{FEAT_PERM_SOLID, "permanent wall"}, {FEAT_EXIT, "exit"},
	};
	// Every feature first gets a common name, then the listed ones are pointed at their own. The
	// order matters, because the second loop replaces offsets set by the first.
	for (int f = 0; f <= FEAT_DUEL_GUILD; f++) feats_[f].name = add_name(f_names_, "feature");
	for (const Named &n : names) feats_[n.feat].name = add_name(f_names_, n.name);
	// These two replace the self-mimic set above: an unfound trap looks like floor and a secret
	// door like granite.
	feats_[FEAT_HIDDEN_TRAP].mimic = FEAT_FLOOR;
	feats_[FEAT_SECRET_DOOR].mimic = FEAT_GRANITE;
	f_info = feats_.data();
	// The pointer is taken after the last name is added, since an insertion that outgrows the
	// reserved space would move the buffer. The race and kind names follow the same rule.
	f_name = f_names_.data();

	// Races.
	struct Race { int idx; const char *name; char c; u32b f1; u32b f3; byte level; };
	const Race races[] = {
		{R_ORC, "cave orc", 'o', RF1_MALE, 0, 7},
		{R_WITCH, "witch", 'p', RF1_FEMALE, 0, 12},
		{R_GHOST, "poltergeist", 'G', 0, RF3_UNDEAD, 3},
		{R_KING, "Orc King", 'o', RF1_UNIQUE | RF1_MALE, 0, 20},
		{R_HIDDEN, "watcher", 'o', 0, 0, 1},
	};
	r_names_.reserve(1024);
	for (const Race &r : races) {
		monster_race &race = races_[r.idx];
		race.name = add_name(r_names_, r.name);
		race.d_char = race.x_char = r.c;
		race.d_attr = race.x_attr = TERM_GREEN;
		race.flags1 = r.f1;
		race.flags3 = r.f3;
		race.level = r.level;
		race.speed = 110;
		race.max_num = 100;
	}
	r_info = races_.data();
	r_name = r_names_.data();
	l_list = lore_.data();
	// The limits must agree with the sizes of races_ and feats_, or code that loops up to them
	// would run past the tables or stop early.
	w_.limits().r_max = R_MAX;
	w_.limits().f_max = FEAT_DUEL_GUILD + 1;

	// Object kinds: every kind named, aware and light.
	k_names_.reserve(1024);
	for (int k = 1; k < K_MAX; k++) {
		object_kind &kind = w_.kinds()[k];
		kind.aware = true;
		kind.weight = 10;
	}
	// In these names "&" marks where the article or count goes and "~" where a plural ending goes,
	// so a single K_SWORD reads "a Dagger". The gold kind has neither, as its name follows "worth
	// of".
	w_.kinds()[K_FOOD].name = add_name(k_names_, "& Ration~ of Food");
	w_.kinds()[K_SWORD].name = add_name(k_names_, "& Dagger~");
	w_.kinds()[K_ARROW].name = add_name(k_names_, "& Arrow~");
	w_.kinds()[K_CHEST].name = add_name(k_names_, "& Small wooden chest~");
	w_.kinds()[K_GOLD].name = add_name(k_names_, "copper");
	w_.kinds()[K_JUNK].name = add_name(k_names_, "& Shard~ of Pottery");
	k_name = k_names_.data();

	// The player: a fresh record at a level's depth, with no pack.
	*p_ptr = player_type{};
	p_ptr->depth = 1;
	p_ptr->lev = 1;
	p_ptr->mhp = p_ptr->chp = 10;
	p_ptr->wy = 0;
	p_ptr->wx = 0;
	for (auto &o : inventory) object_wipe(&o);
	cp_ptr = &plain_class;
	// The defaults are loaded before auto_more is set, so the copy cannot undo that setting.
	// Fixtures built on this one set their options later still.
	std::memcpy(op_ptr->opt, option_norm.data(), sizeof(op_ptr->opt));
	auto_more = true;
	repeat__cnt = repeat__idx = 0;
	character_icky = 0;
	screen_depth = 0;
	character_dungeon = false;

	// What the tests read is the state the commands leave, so the panel,
	// window and monster-visibility work is not run for them.
	redraw_stuff_hook = nullptr;
	window_stuff_hook = nullptr;
	handle_stuff_hook = nullptr;
	update_monsters_hook = nullptr;
	update_mon_hook = nullptr;
	vinfo_init();

	log_ = std::make_unique<MessageCapture>();
	// Key-reading state left by an earlier test is dropped, so that scripted keys start from a
	// known point.
	inkey_next = nullptr;
	inkey_base = inkey_xtra = inkey_scan = inkey_flag = false;
	msg_flag = false;

	// self_ and base_xtra_ must both be set before the hook goes in, because recording_xtra uses
	// them on its calls.
	self_ = this;
	base_xtra_ = term_.get()->xtra_hook;
	term_.get()->xtra_hook = recording_xtra;
}

PlayerWorld::~PlayerWorld()
{
	// The hook comes out before self_ is cleared, since a call in between would go through a null
	// pointer. The table pointers must also be put back, because the vectors they point into are
	// destroyed with this object.
	term_.get()->xtra_hook = base_xtra_;
	self_ = nullptr;
	log_.reset();
	const Saved &s = *saved_;
	*p_ptr = s.player;
	std::memcpy(op_ptr->opt, s.opt.data(), sizeof(op_ptr->opt));
	std::memcpy(inventory, s.inven.data(), sizeof(inventory));
	f_info = s.f_info;
	f_name = s.f_name;
	r_info = s.r_info;
	r_name = s.r_name;
	l_list = s.l_list;
	k_name = s.k_name;
	cp_ptr = s.cp;
	redraw_stuff_hook = s.redraw;
	window_stuff_hook = s.window;
	handle_stuff_hook = s.handle;
	verify_panel_hook = s.verify;
	update_monsters_hook = s.update_monsters;
	update_mon_hook = s.update_mon;
	repeat__cnt = s.repeat_cnt;
	repeat__idx = s.repeat_idx;
	character_icky = s.icky;
	screen_depth = s.depth;
	character_dungeon = s.dungeon;
	msg_flag = false;
}

// A nonzero v means the terminal is asked to wait for an event, and at that moment the top row
// shows the question being asked. Each wait adds an entry, so a prompt that rejects a key and
// waits again appears twice. All requests go on to the original hook.
errr PlayerWorld::recording_xtra(int n, int v)
{
	if (n == TERM_XTRA_EVENT && v) {
		std::string row = self_->term_.row_text(0);
		// On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole string is
		// erased and an empty prompt is recorded.
		row.erase(row.find_last_not_of(' ') + 1);
		self_->prompts_.push_back(row);
	}
	return self_->base_xtra_(n, v);
}

void PlayerWorld::lay(const GridPicture &rows)
{
	// Clearing comes before any terrain is set, so nothing written by cave_set_feat or grid_lay is
	// wiped. The pack and the races' cur_num are not reset, so a test that lays several maps must
	// clear those itself.
	std::memset(cave_info, 0, sizeof(cave_info));
	std::memset(cave_o_idx, 0, sizeof(cave_o_idx));
	std::memset(cave_m_idx, 0, sizeof(cave_m_idx));
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_set_feat(y, x, FEAT_PERM_SOLID);
	// Index 0 stands for "no object" and ends each grid's list, so live entries start at 1. The
	// loop needs the old o_max, which is why it is reset afterwards; the monsters follow the same
	// pattern.
	for (int i = 1; i < o_max; i++) object_wipe(&o_list[i]);
	o_max = 1;
	o_cnt = 0;
	for (int i = 1; i < m_max; i++) m_list[i] = monster_type{};
	m_max = 1;
	m_cnt = 0;
	// The picture starts at row 0, column 0, so a character's place in it is its map coordinate:
	// the "@" in the second row of "#.@.#" is at (1, 2). Grids outside it stay permanent wall.
	grid_lay(rows, 0, 0);
}

s16b PlayerWorld::monster(int y, int x, int r_idx)
{
	const s16b m = ObjectWorld::add_monster(y, x);
	monster_type &mon = m_list[m];
	mon.r_idx = static_cast<s16b>(r_idx);
	mon.hp = mon.maxhp = 20;
	mon.ml = true;
	mon.mspeed = 110;
	cave_m_idx[y][x] = m;
	// The race's living count goes up with the level's count, to keep the tables consistent with
	// the monster list.
	races_[r_idx].cur_num++;
	m_cnt++;
	return m;
}

s16b PlayerWorld::drop(int y, int x, int k_idx, int number, bool seen)
{
	object_type o = ObjectWorld::make(k_idx, number);
	// The mark is set on the local object before it is pushed, so it is in place when the object
	// joins the grid's list.
	o.marked = seen;
	return ObjectWorld::push(y, x, o);
}

void PlayerWorld::remember_all()
{
	// The mark is added to the flags already there. Call this after lay, which zeroes cave_info.
	for (int y = 0; y < DUNGEON_HGT; y++)
		for (int x = 0; x < DUNGEON_WID; x++) cave_info[y][x] |= CAVE_MARK;
}

// seen_ holds how many messages were already handed out, so each call returns just the new ones.
// With 5 logged and seen_ at 3, it returns the last 2 and moves seen_ to 5; a second call at once
// returns none.
std::vector<std::string> PlayerWorld::said()
{
	std::vector<std::string> all = log_->messages();
	std::vector<std::string> out(all.begin() + static_cast<long>(seen_), all.end());
	seen_ = all.size();
	return out;
}

// Reads the row as it stands now, whether or not a key is awaited, with trailing blanks cut and a
// blank row returned as an empty string.
std::string PlayerWorld::top_row() const
{
	std::string row = term_.row_text(0);
	row.erase(row.find_last_not_of(' ') + 1);
	return row;
}
