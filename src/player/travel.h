// Travel between the named locations: the special exits, the train, the
// teleport pads and the puzzle triggers under the player.
#pragma once

void hit_special(int location, int y, int x);
void do_train_station();
// The train's stops as a list at the right of the screen (rows 1 to 8).
void show_stations();
void hit_tele(int y, int x);
void hit_trigger(int y, int x);
void hit_trigger2(int y, int x);
