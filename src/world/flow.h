// The monsters' sound map: how many steps of open way lie between each grid
// and the player, so that a monster can head for the player by the shortest
// route around walls.
//
// cave_cost holds the steps (0..31) and cave_when the stamp of the rebuild
// that reached the grid (world/cave.h); a grid's cost is current only while
// its stamp equals flow_save.  Stamps are bytes, so the map never needs
// clearing between rebuilds.
#pragma once

// Rebuilds the map from the player's grid (only while flow_by_sound is on).
void update_flow();
// Drops the map: every grid unreached, flow_save back to 0.
void forget_flow();
