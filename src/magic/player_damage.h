// Damage to the player: hit points lost with the cause of death, the
// elements with their harm to equipment and pack, disenchantment, and the
// teleports of the player and of monsters.
#pragma once

#include "platform/basic_types.h"

struct object_type;

void take_hit(int dam, cptr kb_str);
void acid_dam(int dam, cptr kb_str);
void elec_dam(int dam, cptr kb_str);
void fire_dam(int dam, cptr kb_str);
void cold_dam(int dam, cptr kb_str);
// Destroys pack items that test accepts, each unit with chance perc
// percent; the number of units destroyed.
int inven_damage(bool (*test)(const object_type *o_ptr), int perc);
bool apply_disenchant(int mode);
bool hates_acid(const object_type *o_ptr);
bool hates_elec(const object_type *o_ptr);
bool hates_fire(const object_type *o_ptr);
bool hates_cold(const object_type *o_ptr);
bool set_acid_destroy(const object_type *o_ptr);
bool set_elec_destroy(const object_type *o_ptr);
bool set_fire_destroy(const object_type *o_ptr);
bool set_cold_destroy(const object_type *o_ptr);
void teleport_player(int dis);
void teleport_player_to(int ny, int nx);
void teleport_player_level();
void teleport_away(int m_idx, int dis);
