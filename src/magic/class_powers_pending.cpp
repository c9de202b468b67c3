// The mimic's and the chi warrior's powers.  (Being built: placeholders
// that do nothing, so their callers can link meanwhile.)
#include "magic/class_powers.h"

void do_cmd_mimic() {}
void extract_mimic_powers(const monster_race *) {}
void do_cmd_mimic_cast() {}
void do_cmd_chi_power() {}
void umareru() {}
void do_cmd_swap_chi_warrior() {}
void swap_which_power(int) {}
void do_cmd_study_chi_warrior() {}

const cptr mimic_powers[MIMIC_POWERS_MAX] = {};
const int mimic_powers_cost[MIMIC_POWERS_MAX] = {};
const cptr chi_warrior_powers[CHI_POWERS_MAX] = {};
const int chi_warrior_cost[CHI_POWERS_MAX] = {};
