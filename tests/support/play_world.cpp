// The test character and the ground the game loop's tests play on.
#include "support/play_world.h"

#include "files/game_end.h"
#include "files/options.h"
#include "files/save.h"
#include "files/score.h"
#include "magic/spell_types.h"
#include "objects/inventory.h"
#include "platform/input.h"
#include "platform/main.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/prompt.h"
#include "platform/term.h"
#include "objects/flavor_guard.h"
#include "support/global_guard.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/dungeon.h"
#include "world/generate.h"

#include <algorithm>
#include <optional>
#include <string>
#include <cstring>

namespace {

// The keymaps as the game found them: the keymap editor is one key away
// from any game, so a test's random keys may bind any key.  The bindings
// are strings of the game's own allocator, so they are copied, and put
// back as fresh strings in place of whatever the game left.
class KeymapKeeper {
public:
	KeymapKeeper()
	{
		for (int m = 0; m < KEYMAP_MODES; m++)
			for (int k = 0; k < 256; k++)
				if (keymap_act[m][k]) saved_[m][k] = keymap_act[m][k];
	}
	~KeymapKeeper()
	{
		for (int m = 0; m < KEYMAP_MODES; m++)
			for (int k = 0; k < 256; k++) {
				cptr now = keymap_act[m][k];
				const std::optional<std::string> &was = saved_[m][k];
				if (was ? (now && *was == now) : !now) continue;
				string_free(now);
				keymap_act[m][k] = was ? string_make(was->c_str()) : nullptr;
			}
	}
	KeymapKeeper(const KeymapKeeper &) = delete;
	KeymapKeeper &operator=(const KeymapKeeper &) = delete;

private:
	std::optional<std::string> saved_[KEYMAP_MODES][256];
};

}  // namespace

struct PlayWorld::Saved {
	object_type pack[INVEN_TOTAL]{};
	const player_race *race = nullptr;
	const player_class *cls = nullptr;
	const player_sex *sex = nullptr;
	const player_magic *magic = nullptr;
	bool shimmer_monsters = false, shimmer_objects = false;
	bool repair_show = false, repair_mark = false;
	s16b character_icky = 0, character_xtra = 0;
	bool character_loaded = false;
	u32b seed_flavor = 0, seed_randart = 0;
	char savefile[SAVEFILE_LEN]{};
	bool arg_wizard = false, arg_original = false, arg_roguelike = false;
	int repeat_key[REPEAT_MAX]{};
	int repeat_cnt = 0, repeat_idx = 0;
	int screen_depth = 0;
	// The end of the game runs once and saves; a test's game must end
	// as a new program's would, and leave no trace for the next one.
	GlobalGuard<decltype(close_game_started)> started{close_game_started, false};
	GlobalGuard<decltype(character_saved)> saved{character_saved, false};
	GlobalGuard<decltype(signal_count)> signals{signal_count};
	GlobalGuard<decltype(death_time)> died{death_time};
	GlobalGuard<decltype(highscore_fd)> score_fd{highscore_fd, -1};
	GlobalGuard<decltype(score_idx)> score_at{score_idx, -1};
	// A game deals the flavours as it starts.
	FlavorGuard flavors;
	// The colour editor is one key away from any game.
	GlobalGuard<decltype(vesklar_color_table)> colours{vesklar_color_table};
	KeymapKeeper keymaps;
};

PlayWorld::PlayWorld() : saved_(std::make_unique<Saved>())
{
	Saved &s = *saved_;
	std::copy(std::begin(inventory), std::end(inventory), std::begin(s.pack));
	s.race = rp_ptr;
	s.cls = cp_ptr;
	s.sex = sp_ptr;
	s.magic = mp_ptr;
	s.shimmer_monsters = shimmer_monsters;
	s.shimmer_objects = shimmer_objects;
	s.repair_show = repair_mflag_show;
	s.repair_mark = repair_mflag_mark;
	s.character_icky = character_icky;
	s.character_xtra = character_xtra;
	s.character_loaded = character_loaded;
	s.seed_flavor = seed_flavor;
	s.seed_randart = seed_randart;
	std::memcpy(s.savefile, savefile, sizeof(s.savefile));
	s.arg_wizard = arg_wizard;
	s.arg_original = arg_force_original;
	s.arg_roguelike = arg_force_roguelike;
	std::copy(std::begin(repeat__key), std::end(repeat__key), std::begin(s.repeat_key));
	s.repeat_cnt = repeat__cnt;
	s.repeat_idx = repeat__idx;
	s.screen_depth = screen_depth;
	// No save file yet: the game names one after the character, inside
	// the library copy, so a save never reaches the real save directory.
	savefile[0] = '\0';

	term_ = std::make_unique<HeadlessTerm>(80, 24);
}

PlayWorld::~PlayWorld()
{
	term_.reset();
	Saved &s = *saved_;
	std::copy(std::begin(s.pack), std::end(s.pack), std::begin(inventory));
	rp_ptr = s.race;
	cp_ptr = s.cls;
	sp_ptr = s.sex;
	mp_ptr = s.magic;
	shimmer_monsters = s.shimmer_monsters;
	shimmer_objects = s.shimmer_objects;
	repair_mflag_show = s.repair_show;
	repair_mflag_mark = s.repair_mark;
	character_icky = s.character_icky;
	character_xtra = s.character_xtra;
	character_loaded = s.character_loaded;
	seed_flavor = s.seed_flavor;
	seed_randart = s.seed_randart;
	std::memcpy(savefile, s.savefile, sizeof(s.savefile));
	arg_wizard = s.arg_wizard;
	arg_force_original = s.arg_original;
	arg_force_roguelike = s.arg_roguelike;
	std::copy(std::begin(s.repeat_key), std::end(s.repeat_key), std::begin(repeat__key));
	repeat__cnt = s.repeat_cnt;
	repeat__idx = s.repeat_idx;
	screen_depth = s.screen_depth;
	inkey_next = nullptr;
	inkey_base = inkey_xtra = inkey_scan = inkey_flag = false;
}

void PlayWorld::arrive(int depth, u32b seed, bool enter)
{
	for (object_type &o : inventory) o = object_type{};
	world_.arrive(depth, seed);
	make_test_character();
	p_ptr->depth = p_ptr->max_depth = static_cast<s16b>(depth);
	term_->activate();
	generate_cave();
	if (enter) dungeon_enter_level();
}

bool PlayWorld::said(const std::string &text) const
{
	const std::vector<std::string> all = messages();
	return std::find(all.begin(), all.end(), text) != all.end();
}
