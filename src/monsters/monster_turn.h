// The monsters' turn: who is due, waking, movement by sight, sound and
// scent, fleeing, doors, breeding, picking up and speech.
#pragma once

#include "platform/basic_types.h"

struct monster_type;

// Lets every monster with at least minimum_energy act whose moment in the
// game turn lies beyond energy_moment (-1: every such monster).
void process_monsters(byte minimum_energy, int energy_moment);
void process_monster(int m_idx);
int compare_monsters(const monster_type *m_ptr, const monster_type *n_ptr);
// One random line of the block for race entry of a speech file.
errr get_rnd_line(cptr file_name, int entry, char *output);

#include <utility>
#include <vector>

// Test seams of the movement choice.
// The five keypad directions toward a target, best first, for the offset
// (monster minus target), which is not zero.
void monster_directions(int y, int x, int mm[5]);
// The offsets (dy, dx) at exactly distance d (1..9), in tie-breaking order.
const std::vector<std::pair<int, int>> &monster_ring_offsets(int d);
