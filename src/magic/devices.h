// Staffs, wands, rods and activations, and the costume step of the
// "Create Costume" power.
//
// Every command spends the turn once its item (and where asked its
// direction) is chosen, whatever the device roll says; a floor stack of
// devices is refused before that.  A device used from a stack in the pack
// is split off first, so the charge or the timer stays with the one used.
#pragma once

#include "objects/object.h"
#include "platform/basic_types.h"

void do_cmd_use_staff();
void do_cmd_aim_wand();
void do_cmd_zap_rod();
void do_cmd_activate();

// Objects that can be activated: known (or aware and easy to know) with
// TR3_ACTIVATE among their flags.
bool item_tester_hook_activate(const object_type *o_ptr);

// The costume step: the target monster's race goes into a costume; TRUE
// when one was made.  Spends no energy.
bool do_cmd_create_costume();

// The device roll against a difficulty (capped at 50); TRUE when the use
// succeeds.
bool device_roll_succeeds(int level);

// The effects by sval; TRUE when noticed.  A staff's or rod's *keep (rod:
// *unused) is set when the charge is not spent.  dir is the aimed
// direction, (py, px) the player's grid.
bool staff_effect(int sval, bool *keep);
bool wand_effect(int sval, int dir);
bool rod_effect(int sval, int dir, bool *unused, s16b *recharge);
