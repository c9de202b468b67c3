// The effect library.  (Being built: placeholders with no effect, so the
// callers can link meanwhile.)
#include "magic/effects.h"

bool project_hook(int, int, int, int) { return false; }
bool project_hack(int, int) { return false; }
bool fire_bolt(int, int, int) { return false; }
bool fire_beam(int, int, int) { return false; }
bool fire_bolt_or_beam(int, int, int, int) { return false; }
bool fire_ball(int, int, int, int) { return false; }
bool teleport_monster(int) { return false; }
bool fear_monster(int, int) { return false; }
bool confuse_monster(int, int) { return false; }
bool poly_monster(int) { return false; }
bool sleep_monster(int) { return false; }
bool slow_monster(int) { return false; }
bool speed_monster(int) { return false; }
bool clone_monster(int) { return false; }
bool heal_monster(int) { return false; }
bool drain_life(int, int) { return false; }
bool disarm_trap(int) { return false; }
bool destroy_door(int) { return false; }
bool lite_line(int) { return false; }
bool wall_to_mud(int) { return false; }
bool dispel_monsters(int) { return false; }
bool dispel_evil(int) { return false; }
bool dispel_undead(int) { return false; }
bool banish_evil(int) { return false; }
bool turn_undead() { return false; }
bool sleep_monsters() { return false; }
bool slow_monsters() { return false; }
bool speed_monsters() { return false; }
bool sleep_monsters_touch() { return false; }
bool destroy_doors_touch() { return false; }
bool door_creation() { return false; }
bool trap_creation() { return false; }
bool wall_creation() { return false; }
bool glyph_creation() { return false; }
bool lite_area(int, int) { return false; }
bool unlite_area(int, int) { return false; }
void lite_room(int, int) {}
void unlite_room(int, int) {}
void cave_temp_room_aux(int, int) {}
bool detect_traps() { return false; }
bool detect_doors() { return false; }
bool detect_stairs() { return false; }
bool detect_treasure() { return false; }
bool detect_objects_gold() { return false; }
bool detect_objects_normal() { return false; }
bool detect_objects_magic() { return false; }
bool detect_monsters_normal() { return false; }
bool detect_monsters_invis() { return false; }
bool detect_monsters_evil() { return false; }
bool detect_all() { return false; }
bool res_stat(int) { return false; }
bool dec_stat(int, int, bool) { return false; }
bool inc_stat(int) { return false; }
bool do_res_stat(int) { return false; }
bool do_inc_stat(int) { return false; }
bool do_dec_stat(int) { return false; }
bool hp_player(int) { return false; }
bool restore_level() { return false; }
bool lose_all_info() { return false; }
void set_recall() {}
