// Preference files with their expressions and includes, on a started game
// (so R, K and F lines reach real tables): the input is a file of the user
// directory read with process_pref_file, as the game reads a named file.
// Its own includes may name it again, or the library's other files.
#include "fuzz/fuzz_game.h"
#include "fuzz/fuzz_support.h"

#include "files/prefs.h"
#include "monsters/race.h"
#include "objects/kind.h"
#include "objects/visual.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "platform/message.h"
#include "platform/term.h"
#include "player/player.h"
#include "support/temp_lib.h"
#include "world/feature.h"
#include "world/info.h"

#include <cstring>
#include <vector>

namespace {

// What a preference file can change, to be put back after each input.
struct visual_state {
	std::vector<feature_type> features;
	std::vector<object_kind> kinds;
	std::vector<monster_race> races;
	byte tval_attr[TVAL_ATTR_MAX];
	byte misc_attr[MISC_VISUAL_MAX];
	char misc_char[MISC_VISUAL_MAX];
	byte colors[256][4];
	byte msg_colors[MSG_MAX];
	player_other options;
	cptr graf;

	void save()
	{
		features.assign(f_info, f_info + z_info->f_max);
		kinds.assign(k_info, k_info + z_info->k_max);
		races.assign(r_info, r_info + z_info->r_max);
		std::memcpy(tval_attr, tval_to_attr, sizeof tval_attr);
		std::memcpy(misc_attr, misc_to_attr, sizeof misc_attr);
		std::memcpy(misc_char, misc_to_char, sizeof misc_char);
		std::memcpy(colors, vesklar_color_table, sizeof colors);
		std::memcpy(msg_colors, message__color, sizeof msg_colors);
		options = *op_ptr;
		graf = VESKLAR_GRAF;
	}
	void restore() const
	{
		std::copy(features.begin(), features.end(), f_info);
		std::copy(kinds.begin(), kinds.end(), k_info);
		std::copy(races.begin(), races.end(), r_info);
		std::memcpy(tval_to_attr, tval_attr, sizeof tval_attr);
		std::memcpy(misc_to_attr, misc_attr, sizeof misc_attr);
		std::memcpy(misc_to_char, misc_char, sizeof misc_char);
		std::memcpy(vesklar_color_table, colors, sizeof colors);
		std::memcpy(message__color, msg_colors, sizeof msg_colors);
		*op_ptr = options;
		VESKLAR_GRAF = graf;
	}
};

void forget_macros_and_keymaps()
{
	macro_init();
	for (auto &mode : keymap_act) {
		for (cptr &act : mode) {
			string_free(act);
			act = nullptr;
		}
	}
	macro_buffer[0] = '\0';
}

} // namespace

int fuzz_prefs(const std::uint8_t *data, std::size_t size)
{
	if (!fuzz_game_start()) return 0;
	fuzz_lib().write("user/fuzz.prf", std::string(reinterpret_cast<const char *>(data), size));

	static visual_state before;
	before.save();
	fuzz_catching_quit([] { (void)process_pref_file("fuzz.prf"); });
	before.restore();
	forget_macros_and_keymaps();
	fuzz_lib().remove("user/fuzz.prf");

	if (!fuzz_persistent()) fuzz_game_stop();
	return 0;
}
