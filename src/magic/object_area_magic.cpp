// Object and area magic.  (Being built: placeholders with no effect, so
// the callers can link meanwhile.)
#include "magic/object_area_magic.h"

void uncurse_object(object_type *) {}
int remove_curse_aux(bool) { return 0; }
bool remove_curse() { return false; }
bool remove_all_curse() { return false; }
bool ident_spell() { return false; }
bool identify_fully() { return false; }
void identify_pack() {}
bool enchant(object_type *, int, int) { return false; }
bool enchant_spell(int, int, int) { return false; }
bool recharge(int) { return false; }
void do_cmd_cook() {}
void earthquake(int, int, int) {}
void destroy_area(int, int, int, bool) {}
void warding_glyph() {}
void stair_creation() {}
bool probing() { return false; }
bool analyzing() { return false; }
bool kekkai() { return false; }
bool genocide() { return false; }
bool mass_genocide() { return false; }
void aggravate_monsters(int) {}
void self_knowledge() {}
