// The power commands of the classes that do not cast from books: the
// magical student, the magic knight, the mimic and the chi warrior, and
// the one menu frame they share with the meter powers.
//
// Every refusal (wrong class, confusion, Escape, too little mana or meter,
// a cancelled direction, target or prompt) spends nothing; a power that
// was used always spends the turn and its cost.
#pragma once

#include "monsters/race.h"
#include "platform/basic_types.h"

// One row of a power menu; a negative cost shows no cost column.
struct power_menu_row {
	cptr name;
	int cost;
};

// The words of a menu: the cost column ("Mana", "Meter" or nullptr for
// none), the prompt format with its two letters, and the bell text of an
// illegal key.
struct power_menu_words {
	cptr cost_header;
	cptr prompt;
	cptr illegal;
};

inline constexpr power_menu_words MANA_POWERS = {"Mana", "(Powers %c-%c, ESC=exit) Use which Power? ",
						  "Illegal POWER!"};
inline constexpr power_menu_words METER_POWERS = {"Meter", "(Powers %c-%c, ESC=exit) Use which Power? ",
						   "Illegal POWER!"};
inline constexpr power_menu_words CHI_TECHNIQUES = {"Mana", "(Powers %c-%c, ESC=exit) Use which Technique? ",
						     "Illegal Technique!"};

// Shows the menu over the map and waits for a row; its index, or -1 on
// Escape.  The screen is as it was afterwards.
int power_menu_choose(const power_menu_row *rows, int count, const power_menu_words &words);

// The shared little effects of the power tables.
bool power_heroism();  // heal 10, hero + 26 + rand_int(25), cure fear
bool power_berserk();  // heal 30, shero + 26 + rand_int(25), cure fear
void power_haste();    // fast + 1 + rand_int(5) when hasted, else plev + 1 + rand_int(20)

void do_cmd_power();
void do_cmd_mknight();

// Taking a monster's form and using its powers.
void do_cmd_mimic();
void extract_mimic_powers(const monster_race *r_ptr);
void do_cmd_mimic_cast();

// The chi warrior.
void do_cmd_chi_power();
void umareru();
void do_cmd_swap_chi_warrior();
void swap_which_power(int howmany);
void do_cmd_study_chi_warrior();

inline constexpr int MIMIC_POWERS_MAX = 60;
inline constexpr int CHI_POWERS_MAX = 30;
extern const cptr mimic_powers[MIMIC_POWERS_MAX];
extern const int mimic_powers_cost[MIMIC_POWERS_MAX];
extern const cptr chi_warrior_powers[CHI_POWERS_MAX];
extern const int chi_warrior_cost[CHI_POWERS_MAX];
