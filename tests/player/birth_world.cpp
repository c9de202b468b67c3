// The character-creation tests' ground (see birth_world.h).
#include "player/birth_world.h"

#include "files/options.h"
#include "magic/spell_types.h"
#include "platform/rand.h"
#include "player/birth.h"
#include "player/race_class.h"
#include "world/dungeon.h"

#include <algorithm>
#include <iterator>

// Saving comes first: members initialize in declaration order, so the globals are copied before
// world_ loads the library over them. The destructor puts them back, while screens() and
// screen_with() rebuild what was shown from the terminal's log of calls.
BirthWorld::BirthWorld(u32b seed)
    : inventory_(std::begin(inventory), std::end(inventory)),
      quests_(std::begin(q_list), std::end(q_list)),
      stat_use_(std::begin(stat_use), std::end(stat_use)),
      rp_(rp_ptr), cp_(cp_ptr), sp_(sp_ptr), mp_(mp_ptr),
      generated_(character_generated), ring_(ring_bell),
      world_(std::make_unique<LevelWorld>())
{
	term_ = std::make_unique<HeadlessTerm>(80, 24);
	character_generated = false;
	ring_bell = true;
	Rand_quick = false;
	Rand_state_init(seed);
}

BirthWorld::~BirthWorld()
{
	// Reset by hand because members are destroyed after this body, which would leave the terminal
	// alive past world_.reset() below.
	term_.reset();
	std::copy(inventory_.begin(), inventory_.end(), std::begin(inventory));
	std::copy(quests_.begin(), quests_.end(), std::begin(q_list));
	std::copy(stat_use_.begin(), stat_use_.end(), std::begin(stat_use));
	rp_ptr = static_cast<const player_race *>(rp_);
	cp_ptr = static_cast<const player_class *>(cp_);
	sp_ptr = static_cast<const player_sex *>(sp_);
	mp_ptr = static_cast<const player_magic *>(mp_);
	ring_bell = ring_;
	character_generated = generated_;
	// The library, the options, the player record and the random state go
	// back with the world.
	world_.reset();
}

std::vector<std::vector<std::string>> BirthWorld::screens(bool at_refresh) const
{
	const HeadlessTerm &t = *term_;
	// The log is replayed onto a blank grid. Text and wipes are cut at the right edge: five
	// characters at column 78 fill just 78 and 79.
	std::vector<std::string> rows(t.height(), std::string(t.width(), ' '));
	std::vector<std::vector<std::string>> out;
	for (const HookCall &c : t.calls()) {
		if (c.kind == HookCall::Text) {
			for (int i = 0; i < c.n && c.x + i < t.width(); i++) rows[c.y][c.x + i] = c.chars[i];
		} else if (c.kind == HookCall::Wipe) {
			for (int i = 0; i < c.n && c.x + i < t.width(); i++) rows[c.y][c.x + i] = ' ';
		} else if (c.kind == HookCall::Xtra && c.n == TERM_XTRA_CLEAR) {
			for (auto &r : rows) r.assign(r.size(), ' ');
		} else if (c.kind == HookCall::Xtra && c.n == TERM_XTRA_EVENT && c.v == 1) {
			out.push_back(rows);
		} else if (at_refresh && c.kind == HookCall::Xtra && c.n == TERM_XTRA_FRESH) {
			out.push_back(rows);
		}
	}
	// Added even when no key was awaited, so back() is valid on the result.
	out.push_back(rows);
	return out;
}

std::vector<std::string> BirthWorld::screen_with(int row, const std::string &text) const
{
	// row indexes the screen directly, so it must lie within the terminal's height.
	for (const auto &s : screens(true))
		if (s[row].find(text) != std::string::npos) return s;
	return {};
}

void BirthWorld::choose(int sex, int race, int cls)
{
	p_ptr->psex = static_cast<byte>(sex);
	p_ptr->prace = static_cast<byte>(race);
	p_ptr->pclass = static_cast<byte>(cls);
	sp_ptr = &sex_info[sex];
	rp_ptr = &p_info[race];
	cp_ptr = &c_info[cls];
	// Taken from the new cp_ptr, so it must follow the class.
	mp_ptr = &cp_ptr->spells;
}

std::string trim_right(std::string s)
{
	// On an all-blank string the search gives npos, and npos + 1 wraps to 0, which erases
	// everything.
	s.erase(s.find_last_not_of(' ') + 1);
	return s;
}
