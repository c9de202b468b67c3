// The special levels: the location maps of w_info laid out by
// wilderness_gen, and the puzzle levels (the maze, the chain of teleport
// pads, the row of switches, the colour code, the counterfeit coins).
// Each builder lays out the whole level and places the player;
// build_counterfeit only adds to a map already laid.
#pragma once

void wilderness_gen(int loc, int depth);
void maze_gen();
void build_hamilton();
void build_euler();
void build_mastermind();
void build_counterfeit();
// The grid becomes a random teleport pad.
void place_random_tele(int y, int x);
