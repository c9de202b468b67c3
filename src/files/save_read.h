// The save-file reader: the chained byte layer over a file held whole in
// memory, the record readers, and the version upgrades from 0.5.0 on.
//
// Guarantees: no read goes past the end of the file (a read there yields 0
// and marks the file short, which fails the read); every count and index
// taken from the file is checked before it sizes a loop or indexes a table;
// the reader never writes to disk.  A refused file notes its reason on the
// loader's progress rows; what was read before the refusal stays in the
// game's tables (the caller ends the program).
#pragma once

#include "platform/basic_types.h"

#include <cstddef>

struct object_type;
struct monster_type;

// The four plain header bytes of the file being read.
extern byte sf_major;
extern byte sf_minor;
extern byte sf_patch;
extern byte sf_extra;

// The random-artifact format word of the player block (read, not used).
extern u32b randart_version;

// Whether the file's version is below x.y.z.
bool older_than(byte x, byte y, byte z);

// The byte layer.  sf_get returns the value of the next stored byte.
byte sf_get();
void rd_byte(byte *ip);
void rd_u16b(u16b *ip);
void rd_s16b(s16b *ip);
void rd_u32b(u32b *ip);
void rd_s32b(s32b *ip);
void strip_bytes(int n);
// Up to and including the zero byte; at most max - 1 characters kept, and
// the buffer always ends with a zero.
void rd_string(char *buf, int max);
// True once a read ran past the end of the file.
bool sf_short();

// Record readers; 0 on success.
errr rd_item(object_type *o_ptr);
void rd_monster(monster_type *m_ptr);
errr rd_store(int n);
errr rd_randarts();
errr rd_dungeon();
// The player block with the upgrades of older versions, and the pack.
errr rd_player();
errr rd_inventory();

// A line on the loader's progress rows (2 to 23, wrapping).  In a
// namespace of its own: start-up's progress note has the same name.
namespace save_reader {
void note(cptr msg);
}

// Reads the save file `savefile`: -1 when it cannot be opened or read, or
// the reader refuses it.
errr rd_savefile_new();
// The reader over bytes already in memory (the whole file, header
// included); -1 when refused.
errr rd_savefile_bytes(const byte *data, std::size_t size);
