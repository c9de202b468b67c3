// The disk side of saving: the steps that put a new save file in place of
// the old one, and a test seam that sees each of them.
#pragma once

// The steps whose interruption a save must survive.
enum class save_step {
	write,   // one write of the new file's bytes
	sync,    // forcing the new file, or its directory, to the disk
	rename,  // moving the new file over the old one
};

// Test seam: when set, called just before each step of a save.  The game
// never sets it.
extern void (*save_step_hook)(save_step step);

// Bytes given to one write of the new file.
inline constexpr int SAVE_WRITE_CHUNK = 8192;
