// The special levels: the location maps of w_info laid out by
// wilderness_gen, and the puzzle levels (the maze, the chain of teleport
// pads, the row of switches, the colour code, the counterfeit coins).
// Each builder lays out the whole level and places the player;
// build_counterfeit only adds to a map already laid.
//
// Every builder leaves the level's border permanent wall and bounds each of
// its random searches, so a broken map record or an unlucky draw gives a
// poorer level, never a write outside the grid or a hang.
#pragma once

// Lays the map of the location for this depth and places the player on
// its '@'.
void wilderness_gen(int loc, int depth);
void maze_gen();
void build_hamilton();
void build_euler();
void build_mastermind();
void build_counterfeit();
// The grid becomes a random teleport pad.
void place_random_tele(int y, int x);

// The w_info record wilderness_gen lays for a location at a depth: a record
// past the location file, or one without a map, gives way to the
// location's own record.
int wilderness_record(int loc, int depth);

// Every grid of the level becomes permanent solid wall.
void fill_special_level_with_wall();
