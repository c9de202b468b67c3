// Directions, aiming, the target record, and the look and target screen.
#pragma once

void do_cmd_look();
void do_cmd_target();
void do_cmd_query_symbol();
// Targets monster m_idx (0 clears the monster target).
void target_set_monster(int m_idx);
// True while there is a usable target.
bool target_okay();
