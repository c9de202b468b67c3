// Travel between the named locations: the special exits, the train, the
// teleport pads and the puzzle triggers under the player.
#pragma once

void hit_special(int location, int y, int x);
void do_train_station();
void hit_tele(int y, int x);
void hit_trigger(int y, int x);
void hit_trigger2(int y, int x);
