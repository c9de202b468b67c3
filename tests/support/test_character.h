// The fixed character of the game loop's tests and benchmarks: a level-1
// human (race 0) of the given class with 14 in every stat, 15 hit points
// from its first level's roll, normal speed, well fed, at full hit and spell
// points, named "Tester".  The pack is left as it is.
//
//   world.arrive(5, 1234);            // LevelWorld: a clean player record
//   make_test_character();            // the character on it
//
// It sets the race, class, sex and magic pointers to the loaded tables; the
// caller puts them back (PlayWorld does).
#pragma once

void make_test_character(int pclass = 0);
