// The one player record and the one settings record of the run.
//
// Both are static and zero at start-up; p_ptr and op_ptr point at them for
// the whole run and can never be redirected.
#include "player/player.h"

namespace {
player_type player_type_body;
player_other player_other_body;
}  // namespace

player_type *const p_ptr = &player_type_body;
player_other *const op_ptr = &player_other_body;

const cptr game_type[2] = {"Classical", "Quest"};

// The character sheet shows a style name in the five columns before the class
// name, so none may be longer than five characters.
const cptr Grooves[MAX_GROOVES] = {"Fire", "Water", "Wind", "Metal", "Drunk", "Sand"};

const cptr stat_names[A_MAX] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};
const cptr stat_names_reduced[A_MAX] = {"Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};
