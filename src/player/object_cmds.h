// The player's commands on single objects: wearing and taking off,
// dropping and destroying, inscribing, examining, refuelling the light, and
// the two list commands.
//
// Each asks through the item prompt, refuses by message (curses, class
// principles) without spending time, and leaves the moving of objects to
// the pack routines; the time spent is in energy_use.
#pragma once

#include "objects/object.h"

// The item filters of these commands.
bool item_tester_refill_lantern(const object_type *o_ptr);
bool item_tester_refill_torch(const object_type *o_ptr);
bool item_tester_hook_wear(const object_type *o_ptr);

inline constexpr int FUEL_LAMP = 15000;
inline constexpr int FUEL_TORCH = 5000;

void do_cmd_wield();
void do_cmd_takeoff();
void do_cmd_drop();
void do_cmd_destroy();
void do_cmd_inscribe();
void do_cmd_uninscribe();
void do_cmd_observe();
void do_cmd_refill();
void do_cmd_equip();
void do_cmd_inven();
