// Program entry: reads the environment and the command line, starts a
// display module and runs the game.
#pragma once

// Runs the whole program; returns only when the game returns normally.
int vesklar_main(int argc, char **argv);
