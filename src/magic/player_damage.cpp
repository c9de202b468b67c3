// Damage to the player.  (Being built: placeholders that do nothing, so
// the game loop and the commands can call them meanwhile.)
#include "magic/player_damage.h"

void take_hit(int, cptr) {}
void acid_dam(int, cptr) {}
void elec_dam(int, cptr) {}
void fire_dam(int, cptr) {}
void cold_dam(int, cptr) {}
int inven_damage(bool (*)(const object_type *), int) { return 0; }
bool apply_disenchant(int) { return false; }
bool hates_acid(const object_type *) { return false; }
bool hates_elec(const object_type *) { return false; }
bool hates_fire(const object_type *) { return false; }
bool hates_cold(const object_type *) { return false; }
bool set_acid_destroy(const object_type *) { return false; }
bool set_elec_destroy(const object_type *) { return false; }
bool set_fire_destroy(const object_type *) { return false; }
bool set_cold_destroy(const object_type *) { return false; }
void teleport_player(int) {}
void teleport_player_to(int, int) {}
void teleport_player_level() {}
void teleport_away(int, int) {}
