// A headless soak of the game loop: a random but reproducible stream of
// keys (every command key, directions, Escape, counts, answers) played on a
// generated level, with check_level() after every game turn.
//
//   PlayWorld game;
//   const std::string keys = soak_keys(7, 2000);
//   const SoakResult r = run_soak(game, 7, 5, keys);
//   EXPECT_TRUE(r.ok) << r.failure;   // the failure names the seed and keys
//
// The keys are played in chunks.  Before each chunk the character rests a
// while, so that game turns and the world upkeep pass even while most
// commands cost no time; each chunk ends with Escapes and save-and-quit,
// after which play resumes on the same level as after loading a save.
// A level left by stairs, recall or teleport is replaced by a new one as
// the game does; death ends the soak (it is no failure).
#pragma once

#include "platform/basic_types.h"

#include <string>

class PlayWorld;

struct SoakResult {
	bool ok = true;
	std::string failure;  // what broke, with the seed and the key script
	long game_turns = 0;
	int levels = 1;
	bool died = false;
	// Most awake monsters with spells met on one level, as it began.
	int awake_casters = 0;
};

// How a soak meets its monsters.  Deep down, awake monsters and a sturdy
// character make the casters use their spells at once and for long,
// instead of waiting to be woken or killing a fresh character in a turn.
struct SoakOptions {
	bool wake_monsters = false;  // every monster of each new level awake
	int level = 0;               // when nonzero, the character's level from the start
	int pclass = 0;              // the character's class
	bool outfit = false;         // with the class's starting kit in the pack
	bool at_store = false;       // in the town: starting on a store's entrance
	int location = 0;            // when nonzero, starting in this named place
};

// The key script of a seed: `count` keys drawn from the command keys,
// directions, Escape, counts and answers.
std::string soak_keys(u32b seed, int count);

// The keys as a C string literal body, so a failure can be replayed.
std::string printable_keys(const std::string &keys);

// Plays `keys` on a fresh level of `depth` made from `seed`.
SoakResult run_soak(PlayWorld &game, u32b seed, int depth, const std::string &keys,
                    const SoakOptions &options = {});
