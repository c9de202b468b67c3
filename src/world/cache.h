// The binary caches of the info arrays: how each record type is stored, and
// the reader and writer of cache files.
//
// A cache file is the 36-byte header block, the records, then the name and
// the text buffer.  Every value is stored little-endian, field by field, at
// the offset it has in memory (gaps are written as zero), so a file means
// the same on every host.
//
// Guarantees: a cache is written under a temporary name in its own
// directory and renamed over the old one only when every byte was written
// and synced, so a cache that exists is whole.  The reader accepts a cache
// only when the first 12 bytes of its header block match, every block is
// there in full, its buffer sizes fit the limits, each buffer begins and
// ends with a zero byte and every string offset of every record lies inside
// its buffer; it refuses anything else (and leaves the header untouched) so
// that the caller rebuilds the cache from the text.
#pragma once

#include "platform/basic_types.h"
#include "world/info.h"

#include <cstddef>

// What a stored field holds: a plain value, or an offset into the array's
// name or text buffer.
enum cache_role : byte { FIELD_PLAIN, FIELD_NAME, FIELD_TEXT };

// One field of a record: `count` values of `width` bytes (1, 2 or 4) from
// byte `offset`.
struct cache_field {
	u16b offset;
	byte width;
	u16b count;
	cache_role role;
};

// One record type as stored: its length, which buffers its array has, and
// its fields in increasing offset order.
struct info_layout {
	cptr what;  // the data file's name
	u16b len;
	bool names;
	bool texts;
	const cache_field *fields;
	int field_count;
};

// The stored layouts of the thirteen info arrays.
extern const info_layout maxima_layout;
extern const info_layout feature_layout;
extern const info_layout kind_layout;
extern const info_layout artifact_layout;
extern const info_layout ego_layout;
extern const info_layout monster_layout;
extern const info_layout vault_layout;
extern const info_layout wilderness_layout;
extern const info_layout hist_layout;
extern const info_layout player_race_layout;
extern const info_layout player_class_layout;
extern const info_layout owner_layout;
extern const info_layout price_layout;

// The bytes a buffer of `size` bytes in use takes: never less than one, so
// that offset 0 is always the empty string, even in an array without text.
u32b info_buffer_bytes(u32b size);

// The stored form of a header block (its reserved words are written as 0).
void cache_encode_header(const header_block &h, byte out[HEADER_BLOCK_SIZE]);
// `num` records to their stored form (`num` * lay.len bytes) and back.
void cache_encode_records(const info_layout &lay, const void *records, u16b num, byte *out);
void cache_decode_records(const info_layout &lay, const byte *in, u16b num, void *records);

// TRUE when every string offset of the `num` records lies inside a buffer
// of `name_size` / `text_size` bytes (0, the empty string, always does).
bool cache_offsets_valid(const info_layout &lay, const void *records, u16b num, u32b name_size,
                         u32b text_size);

// Writes the cache file `path` from the array `head` describes: 0 written;
// -1 when no temporary file could be made beside it; 1 when a write, the
// sync or the rename failed.  On failure the old file at `path`, if any, is
// left as it was and no temporary file remains.
errr cache_write(cptr path, const header *head, const info_layout &lay);

// Reads the cache open on `fd` into `head`, whose header block says what to
// expect: 0 read (the records and both buffers are then allocated and set
// in `head`); -1 refused.  `name_max` and `text_max` bound the buffer sizes.
errr cache_read(int fd, header *head, const info_layout &lay, u32b name_max, u32b text_max);
