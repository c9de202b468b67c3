// The effect library shared by spells, devices, consumables and traps:
// the projection wrappers, lighting and darkening, the detections, stat
// changes, healing, recall, level restoration and amnesia.
//
// Each routine returns whether the player noticed it, unless its comment
// says otherwise; item code uses that to learn a kind by use.
#pragma once

#include "platform/basic_types.h"

// Projection wrappers; dir is 1-9 (5: at the target).
bool project_hook(int typ, int dir, int dam, int flg);
bool project_hack(int typ, int dam);
bool fire_bolt(int typ, int dir, int dam);
bool fire_beam(int typ, int dir, int dam);
bool fire_bolt_or_beam(int prob, int typ, int dir, int dam);
bool fire_ball(int typ, int dir, int dam, int rad);
bool teleport_monster(int dir);
bool fear_monster(int dir, int plev);
bool confuse_monster(int dir, int plev);
bool poly_monster(int dir);
bool sleep_monster(int dir);
bool slow_monster(int dir);
bool speed_monster(int dir);
bool clone_monster(int dir);
bool heal_monster(int dir);
bool drain_life(int dir, int dam);
bool disarm_trap(int dir);
bool destroy_door(int dir);
bool lite_line(int dir);
bool wall_to_mud(int dir);
bool dispel_monsters(int dam);
bool dispel_evil(int dam);
bool dispel_undead(int dam);
bool banish_evil(int dist);
bool turn_undead();
bool sleep_monsters();
bool slow_monsters();
bool speed_monsters();
bool sleep_monsters_touch();
bool destroy_doors_touch();
bool door_creation();
bool trap_creation();
bool wall_creation();
bool glyph_creation();

// Light and darkness; the area routines always report TRUE.
bool lite_area(int dam, int rad);
bool unlite_area(int dam, int rad);
void lite_room(int y1, int x1);
void unlite_room(int y1, int x1);
// Adds one grid to the list of the room being lit or darkened (a list of
// its own, not the view's scratch list).
void cave_temp_room_aux(int y, int x);

// Detections over the visible map panel.
bool detect_traps();
bool detect_doors();
bool detect_stairs();
bool detect_treasure();
bool detect_objects_gold();
bool detect_objects_normal();
bool detect_objects_magic();
bool detect_monsters_normal();
bool detect_monsters_invis();
bool detect_monsters_evil();
bool detect_all();

// Stats: the plain routines report whether the stat changed, the do_
// routines whether the player noticed.
bool res_stat(int stat);
bool dec_stat(int stat, int amount, bool permanent);
bool inc_stat(int stat);
bool do_res_stat(int stat);
bool do_inc_stat(int stat);
bool do_dec_stat(int stat);

bool hp_player(int num);
bool restore_level();
bool lose_all_info();
void set_recall();
