// The save-file writer: the chained byte layer, the record writers and the
// whole file.
//
// The file is encoded into memory; save_player (files/save.h) puts it on
// disk, so an encoding never leaves half a file behind.  Every byte after
// the four plain header bytes is stored XORed with the byte stored before
// it, and the two sums at the end cover the values and the stored bytes.
#pragma once

#include "platform/basic_types.h"

#include <vector>

struct object_type;
struct store_type;

// The version the writer stamps into the header.
inline constexpr byte SAVE_VERSION_MAJOR = 0;
inline constexpr byte SAVE_VERSION_MINOR = 6;
inline constexpr byte SAVE_VERSION_PATCH = 0;
inline constexpr byte SAVE_VERSION_EXTRA = 0;

// The name of the ghost record, which carries nothing else.
inline constexpr char SAVE_GHOST_NAME[] = "Broken Ghost";
inline constexpr int SAVE_GHOST_SPARE = 60;

// The writer's chaining byte (the last byte stored) and its two sums.
extern byte xor_byte;
extern u32b v_stamp;
extern u32b x_stamp;

// The file record.  sf_lives and sf_saves are shared with the reader: a
// loaded game goes on counting from the values it was saved with.
extern u32b sf_xtra;
extern u32b sf_when;
extern u16b sf_lives;
extern u16b sf_saves;

// The bytes stored so far.
const std::vector<byte> &sf_output();

void sf_put(byte v);
void wr_byte(byte v);
void wr_u16b(u16b v);
void wr_s16b(s16b v);
void wr_u32b(u32b v);
void wr_s32b(s32b v);
// The text and one zero byte.
void wr_string(cptr str);

void wr_item(const object_type *o_ptr);
void wr_store(const store_type *st_ptr);
// The level record; compacts the object and monster lists first.
void wr_dungeon();
void wr_ghost();

// Encodes the whole game; false when it could not be held in memory.
bool wr_savefile_new();
