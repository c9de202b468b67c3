// Names and base names.  The base name only ever holds letters, digits and
// '_', so a name typed by a player can never make a path that leaves the
// save directory.
#include "files/player_name.h"

#include "files/save.h"
#include "platform/files.h"
#include "platform/prompt.h"
#include "platform/rand.h"
#include "platform/util.h"
#include "player/player.h"
#include "player/race_class.h"
#include "world/paths.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int NAME_WORDS = 20;

// Names for the star-born race.
constexpr cptr sayajin_names[NAME_WORDS] = {
	"Korrab", "Vantis", "Zeridan", "Brokko", "Talrek", "Kalzo", "Umbero",
	"Rastik", "Gorvan", "Pellix", "Drazon", "Harku", "Skorra", "Tabrin",
	"Volcro", "Zukan", "Merrick", "Jorbo", "Kestra", "Luzzo",
};

// Names for the shape-changing race.
constexpr cptr hententmon_names[NAME_WORDS] = {
	"Pimmel", "Quibble", "Zorp", "Mumbo", "Flick", "Tizzy", "Gloop",
	"Wobbin", "Snark", "Pippet", "Doodle", "Fizzwick", "Nubbin", "Crinkle",
	"Bibble", "Mopsy", "Zizzle", "Tuffle", "Plonk", "Wiggum",
};

// Family names; each ends with the blank that separates it from the
// first name.  A family name and a first name together never pass the
// longest name a character may have, or a random name would be refused.
constexpr cptr family_names[NAME_WORDS] = {
	"Ashdown ", "Bracken ", "Corran ", "Dunmere ", "Elswyn ",
	"Farrow ", "Hallow ", "Hartley ", "Ivel ", "Jessop ",
	"Kettle ", "Larkin ", "Moorby ", "Nettle ", "Orrin ",
	"Penrose ", "Quarry ", "Rooke ", "Stowe ", "Thorne ",
};

constexpr cptr female_names[NAME_WORDS] = {
	"Aline", "Brisa", "Cerys", "Dalia", "Elowen", "Fenna", "Greta",
	"Hesper", "Isolde", "Juna", "Kira", "Liesel", "Maren", "Nell",
	"Orla", "Petra", "Rosalie", "Sabine", "Tamsin", "Wren",
};

constexpr cptr male_names[NAME_WORDS] = {
	"Aldric", "Bram", "Casimir", "Dorian", "Edmund", "Fergus", "Gideon",
	"Hollis", "Ivo", "Jasper", "Kester", "Lorcan", "Mattias", "Niall",
	"Osric", "Piers", "Quentin", "Rodrick", "Silas", "Tobias",
};

void set_full_name(cptr a, cptr b)
{
	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s%s", a, b);
}

} // namespace

void generate_name()
{
	switch (p_ptr->prace) {
	case RACE_HENTENTMON:
		set_full_name(hententmon_names[Rand_div(NAME_WORDS)], "");
		break;
	case RACE_SAYAJIN:
		set_full_name(sayajin_names[Rand_div(NAME_WORDS)], "");
		break;
	case RACE_NO_HUNGER:
		set_full_name(p_ptr->psex == 1 ? male_names[Rand_div(NAME_WORDS)]
		                               : female_names[Rand_div(NAME_WORDS)], "");
		break;
	default: {
		cptr family = family_names[Rand_div(NAME_WORDS)];
		cptr first = p_ptr->psex == 1 ? male_names[Rand_div(NAME_WORDS)]
		                              : female_names[Rand_div(NAME_WORDS)];
		set_full_name(family, first);
		break;
	}
	}
}

void process_player_name(bool sf)
{
	if (!op_ptr->full_name[0]) generate_name();

	cptr name = op_ptr->full_name;
	std::size_t len = std::strlen(name);
	if (len > static_cast<std::size_t>(PLAYER_NAME_MAX))
		quit_fmt("The name '%s' is too long!", name);

	for (std::size_t i = 0; i < len; i++) {
		auto c = static_cast<unsigned char>(name[i]);
		if (c < 32 || c == 127)
			quit_fmt("Illegal control char (0x%02X) in player name", static_cast<unsigned>(c));
	}

	// Letters and digits only (by the plain ASCII rules, whatever the
	// locale), so the base name is always a safe file name.
	std::size_t k = 0;
	for (std::size_t i = 0; i < len && k < static_cast<std::size_t>(PLAYER_BASE_NAME_MAX); i++) {
		auto c = static_cast<unsigned char>(name[i]);
		bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
		op_ptr->base_name[k++] = alnum ? static_cast<char>(c) : '_';
	}
	op_ptr->base_name[k] = '\0';
	if (!op_ptr->base_name[0])
		std::snprintf(op_ptr->base_name, sizeof(op_ptr->base_name), "%s", "PLAYER");

	if (sf) {
		if (path_build(savefile, sizeof(savefile), VESKLAR_DIR_SAVE, op_ptr->base_name) != 0)
			quit("The save directory's path is too long!");
	}
}

void get_name()
{
	char name[PLAYER_NAME_MAX + 1];
	std::snprintf(name, sizeof(name), "%.*s", PLAYER_NAME_MAX, op_ptr->full_name);
	if (!get_string("Enter a name for your character: ", name, sizeof(name))) return;

	std::snprintf(op_ptr->full_name, sizeof(op_ptr->full_name), "%s", name);
	process_player_name(false);
}

namespace {

// One of the mecha's names; false when the question was cancelled.
bool ask_mecha_name(cptr prompt, char (&field)[PY_MECHA_NAME_LEN], cptr fallback)
{
	char name[PY_MECHA_NAME_LEN];
	std::snprintf(name, sizeof(name), "%s", field);
	if (!get_string(prompt, name, sizeof(name))) return false;
	std::snprintf(field, sizeof(field), "%s", name[0] ? name : fallback);
	return true;
}

} // namespace

void get_mecha_info()
{
	if (!ask_mecha_name("Enter a name for your mecha: ", p_ptr->temp_mecha_name, "Mecha")) return;
	ask_mecha_name("Enter a name for your mecha weapon: ", p_ptr->temp_mecha_gun_name, "machine gun");
}
