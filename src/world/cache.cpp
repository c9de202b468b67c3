// The binary caches: the stored layout of every record type, and the
// reader and writer.  Nothing read from a cache file is trusted until it
// has been checked against the header the caller expects and the limits.
#include "world/cache.h"

#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/store.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "player/race_class.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/room.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>


namespace {

// ---------------------------------------------------------------------------
// Layouts.  Each field is described from the record type itself; the checks
// below make sure every table is ordered, aligned, inside its record and
// covers every byte but the known padding.

template <class M>
using elem_t = std::remove_all_extents_t<M>;

// Type, width and count come from the member itself, so changing a member's type updates its row.
// remove_all_extents strips every array dimension, so a two-dimensional array is stored as one
// flat run: a 2 by 3 array of 16-bit values gives width 2 and count 6.
#define CACHE_FIELD(T, m, role)                                                         \
	cache_field                                                                         \
	{                                                                                   \
		static_cast<u16b>(offsetof(T, m)), static_cast<byte>(sizeof(elem_t<decltype(T::m)>)), \
		    static_cast<u16b>(sizeof(T::m) / sizeof(elem_t<decltype(T::m)>)), role        \
	}
// The role makes no difference to encoding or decoding; only cache_offsets_valid looks at it. A
// string offset listed as PLAIN would still be stored correctly, but nothing would check it
// against its buffer.
#define PLAIN(T, m) CACHE_FIELD(T, m, FIELD_PLAIN)
#define NAME(T, m) CACHE_FIELD(T, m, FIELD_NAME)
#define TEXT(T, m) CACHE_FIELD(T, m, FIELD_TEXT)
// Arrays of small records of bytes, stored byte by byte.
#define BYTES(T, m) \
	cache_field { static_cast<u16b>(offsetof(T, m)), 1, static_cast<u16b>(sizeof(T::m)), FIELD_PLAIN }

// Evaluated at compile time by the static_asserts below. `padding` is the total of all gaps in the
// record, wherever they lie. A 4-byte field at 0 and a 1-byte field at 4 in an 8-byte record cover
// 5 bytes, so the padding must be given as 3.
template <std::size_t N>
constexpr bool layout_ok(const cache_field (&f)[N], std::size_t size, std::size_t padding)
{
	std::size_t end = 0;
	std::size_t covered = 0;
	for (const cache_field &c : f) {
		// get_held and put_held treat any width other than 1 or 2 as 4, so another width must not
		// get past this point.
		if (c.width != 1 && c.width != 2 && c.width != 4) return false;
		// `end` is where the previous field stopped. A field may start exactly there, but a
		// smaller offset means that the rows overlap or are out of memory order.
		if (c.offset % c.width != 0 || c.offset < end || c.count == 0) return false;
		end = c.offset + std::size_t{c.width} * c.count;
		covered += std::size_t{c.width} * c.count;
	}
	// Comparing for equality, rather than allowing slack, is what catches a dropped row: `covered`
	// then falls short by the size of that field and the build stops.
	return end <= size && covered + padding == size;
}

// Rows follow the order of the members in memory, in this table and in those below. Moving a
// member in its struct means moving its row as well.
constexpr cache_field maxima_fields[] = {
	PLAIN(maxima, fake_text_size), PLAIN(maxima, fake_name_size), PLAIN(maxima, f_max),
	PLAIN(maxima, k_max),          PLAIN(maxima, a_max),          PLAIN(maxima, e_max),
	PLAIN(maxima, r_max),          PLAIN(maxima, v_max),          PLAIN(maxima, p_max),
	PLAIN(maxima, h_max),          PLAIN(maxima, b_max),          PLAIN(maxima, c_max),
	PLAIN(maxima, w_max),          PLAIN(maxima, o_max),          PLAIN(maxima, m_max),
};
static_assert(layout_ok(maxima_fields, sizeof(maxima), 2));

// The check below allows no padding, so `extra` and `unused` need rows like any other member,
// whether or not their values matter.
constexpr cache_field feature_fields[] = {
	NAME(feature_type, name),     TEXT(feature_type, text),   PLAIN(feature_type, mimic),
	PLAIN(feature_type, extra),   PLAIN(feature_type, unused), PLAIN(feature_type, d_attr),
	PLAIN(feature_type, d_char),  PLAIN(feature_type, x_attr), PLAIN(feature_type, x_char),
};
static_assert(layout_ok(feature_fields, sizeof(feature_type), 0));

constexpr cache_field kind_fields[] = {
	NAME(object_kind, name),    TEXT(object_kind, text),    PLAIN(object_kind, tval),
	PLAIN(object_kind, sval),   PLAIN(object_kind, pval),   PLAIN(object_kind, to_h),
	PLAIN(object_kind, to_d),   PLAIN(object_kind, to_a),   PLAIN(object_kind, ac),
	PLAIN(object_kind, dd),     PLAIN(object_kind, ds),     PLAIN(object_kind, weight),
	PLAIN(object_kind, cost),   PLAIN(object_kind, flags1), PLAIN(object_kind, flags2),
	PLAIN(object_kind, flags3), PLAIN(object_kind, locale), PLAIN(object_kind, chance),
	PLAIN(object_kind, level),  PLAIN(object_kind, extra),  PLAIN(object_kind, d_attr),
	PLAIN(object_kind, d_char), PLAIN(object_kind, x_attr), PLAIN(object_kind, x_char),
	PLAIN(object_kind, flavor), PLAIN(object_kind, aware),  PLAIN(object_kind, tried),
};
static_assert(layout_ok(kind_fields, sizeof(object_kind), 3));

constexpr cache_field artifact_fields[] = {
	NAME(artifact_type, name),        TEXT(artifact_type, text),     PLAIN(artifact_type, tval),
	PLAIN(artifact_type, sval),       PLAIN(artifact_type, pval),    PLAIN(artifact_type, to_h),
	PLAIN(artifact_type, to_d),       PLAIN(artifact_type, to_a),    PLAIN(artifact_type, ac),
	PLAIN(artifact_type, dd),         PLAIN(artifact_type, ds),      PLAIN(artifact_type, weight),
	PLAIN(artifact_type, cost),       PLAIN(artifact_type, flags1),  PLAIN(artifact_type, flags2),
	PLAIN(artifact_type, flags3),     PLAIN(artifact_type, level),   PLAIN(artifact_type, rarity),
	PLAIN(artifact_type, cur_num),    PLAIN(artifact_type, max_num), PLAIN(artifact_type, activation),
	PLAIN(artifact_type, time),       PLAIN(artifact_type, randtime),
};
static_assert(layout_ok(artifact_fields, sizeof(artifact_type), 3));

constexpr cache_field ego_fields[] = {
	NAME(ego_item_type, name),      TEXT(ego_item_type, text),     PLAIN(ego_item_type, slot),
	PLAIN(ego_item_type, rating),   PLAIN(ego_item_type, level),   PLAIN(ego_item_type, rarity),
	PLAIN(ego_item_type, tval),     PLAIN(ego_item_type, min_sval), PLAIN(ego_item_type, max_sval),
	PLAIN(ego_item_type, xtra),     PLAIN(ego_item_type, max_to_h), PLAIN(ego_item_type, max_to_d),
	PLAIN(ego_item_type, max_to_a), PLAIN(ego_item_type, max_pval), PLAIN(ego_item_type, cost),
	PLAIN(ego_item_type, flags1),   PLAIN(ego_item_type, flags2),  PLAIN(ego_item_type, flags3),
};
static_assert(layout_ok(ego_fields, sizeof(ego_item_type), 2));

// `blow` goes through BYTES because its elements are records, not plain values. That works as long
// as those records hold only single bytes, which have no byte order; a wider member inside would
// be stored in the host's order.
constexpr cache_field monster_fields[] = {
	NAME(monster_race, name),        TEXT(monster_race, text),       PLAIN(monster_race, origin),
	PLAIN(monster_race, hdice),      PLAIN(monster_race, hside),     PLAIN(monster_race, ac),
	PLAIN(monster_race, sleep),      PLAIN(monster_race, aaf),       PLAIN(monster_race, speed),
	PLAIN(monster_race, mexp),       PLAIN(monster_race, extra),     PLAIN(monster_race, freq_inate),
	PLAIN(monster_race, freq_spell), PLAIN(monster_race, flags1),    PLAIN(monster_race, flags2),
	PLAIN(monster_race, flags3),     PLAIN(monster_race, flags4),    PLAIN(monster_race, flags5),
	PLAIN(monster_race, flags6),     PLAIN(monster_race, flags7),    PLAIN(monster_race, flags8),
	BYTES(monster_race, blow),       PLAIN(monster_race, level),     PLAIN(monster_race, rarity),
	PLAIN(monster_race, d_attr),     PLAIN(monster_race, d_char),    PLAIN(monster_race, x_attr),
	PLAIN(monster_race, x_char),     PLAIN(monster_race, max_num),   PLAIN(monster_race, cur_num),
};
static_assert(layout_ok(monster_fields, sizeof(monster_race), 0));

constexpr cache_field vault_fields[] = {
	NAME(vault_type, name), TEXT(vault_type, text), PLAIN(vault_type, typ),
	PLAIN(vault_type, rat), PLAIN(vault_type, hgt), PLAIN(vault_type, wid),
};
static_assert(layout_ok(vault_fields, sizeof(vault_type), 0));

constexpr cache_field wilderness_fields[] = {
	NAME(wilderness_type, name),      TEXT(wilderness_type, text),   PLAIN(wilderness_type, hgt),
	PLAIN(wilderness_type, wid),      PLAIN(wilderness_type, no_scroll), PLAIN(wilderness_type, unique),
	PLAIN(wilderness_type, act_index), PLAIN(wilderness_type, quest),
};
static_assert(layout_ok(wilderness_fields, sizeof(wilderness_type), 1));

// There is no NAME row here, which is why hist_layout is made without a name buffer.
constexpr cache_field hist_fields[] = {
	TEXT(hist_type, text), PLAIN(hist_type, roll),  PLAIN(hist_type, chart),
	PLAIN(hist_type, next), PLAIN(hist_type, bonus),
};
static_assert(layout_ok(hist_fields, sizeof(hist_type), 0));

constexpr cache_field player_race_fields[] = {
	NAME(player_race, name),    TEXT(player_race, text),    PLAIN(player_race, r_adj),
	PLAIN(player_race, r_dis),  PLAIN(player_race, r_dev),  PLAIN(player_race, r_sav),
	PLAIN(player_race, r_stl),  PLAIN(player_race, r_srh),  PLAIN(player_race, r_fos),
	PLAIN(player_race, r_thn),  PLAIN(player_race, r_thb),  PLAIN(player_race, r_rlb),
	PLAIN(player_race, r_mhp),  PLAIN(player_race, r_exp),  PLAIN(player_race, b_age),
	PLAIN(player_race, m_age),  PLAIN(player_race, m_b_ht), PLAIN(player_race, m_m_ht),
	PLAIN(player_race, m_b_wt), PLAIN(player_race, m_m_wt), PLAIN(player_race, f_b_ht),
	PLAIN(player_race, f_m_ht), PLAIN(player_race, f_b_wt), PLAIN(player_race, f_m_wt),
	PLAIN(player_race, infra),  PLAIN(player_race, choice), PLAIN(player_race, hist),
	PLAIN(player_race, flags1), PLAIN(player_race, flags2), PLAIN(player_race, flags3),
};
static_assert(layout_ok(player_race_fields, sizeof(player_race), 2));

// The role follows the buffer an offset points into, not the member's name: `title` is an offset
// into the text buffer.
constexpr cache_field player_class_fields[] = {
	NAME(player_class, name),         TEXT(player_class, title),        PLAIN(player_class, c_adj),
	PLAIN(player_class, c_dis),       PLAIN(player_class, c_dev),       PLAIN(player_class, c_sav),
	PLAIN(player_class, c_stl),       PLAIN(player_class, c_srh),       PLAIN(player_class, c_fos),
	PLAIN(player_class, c_thn),       PLAIN(player_class, c_thb),       PLAIN(player_class, c_mmt),
	PLAIN(player_class, mstudent),    PLAIN(player_class, x_dis),       PLAIN(player_class, x_dev),
	PLAIN(player_class, x_sav),       PLAIN(player_class, x_stl),       PLAIN(player_class, x_srh),
	PLAIN(player_class, x_fos),       PLAIN(player_class, x_thn),       PLAIN(player_class, x_thb),
	PLAIN(player_class, c_mhp),       PLAIN(player_class, c_exp),       PLAIN(player_class, flags),
	PLAIN(player_class, max_attacks), PLAIN(player_class, min_weight),  PLAIN(player_class, att_multiply),
	PLAIN(player_class, spell_book),  PLAIN(player_class, spell_stat),  PLAIN(player_class, spell_type),
	PLAIN(player_class, spell_first), PLAIN(player_class, spell_weight), PLAIN(player_class, sense_base),
	PLAIN(player_class, sense_div),   BYTES(player_class, c_p),         BYTES(player_class, start_items),
	BYTES(player_class, spells),
};
static_assert(layout_ok(player_class_fields, sizeof(player_class), 2));

// No row has the TEXT role, although owner_layout declares a text buffer. The reader still
// allocates one for this array, at least one byte long.
constexpr cache_field owner_fields[] = {
	NAME(owner_type, owner_name), PLAIN(owner_type, max_cost),  PLAIN(owner_type, max_inflate),
	PLAIN(owner_type, min_inflate), PLAIN(owner_type, haggle_per), PLAIN(owner_type, insult_max),
	PLAIN(owner_type, owner_race),
};
static_assert(layout_ok(owner_fields, sizeof(owner_type), 1));

// The record is a bare byte, not a struct, so there is no member for the macros to name. The row
// is written out by hand: offset 0, width 1, count 1, plain.
constexpr cache_field price_fields[] = {{0, 1, 1, FIELD_PLAIN}};

#undef BYTES
#undef TEXT
#undef NAME
#undef PLAIN
#undef CACHE_FIELD

// N is deduced from the table, so the field count cannot drift from the rows. The result keeps a
// pointer to the table, so the table must live as long as the layout; the ones here are static.
template <std::size_t N>
constexpr info_layout make_layout(cptr what, std::size_t len, bool names, bool texts,
                                  const cache_field (&f)[N])
{
	return info_layout{what, static_cast<u16b>(len), names, texts, f, static_cast<int>(N)};
}

// ---------------------------------------------------------------------------
// Little-endian values.

u32b get_le(const byte *in, int width)
{
	u32b v = 0;
	// Starts at the last byte, the most significant one. Bytes 34 12 (hex) give 12, then 1234.
	for (int i = width - 1; i >= 0; --i) v = (v << 8) | in[i];
	return v;
}

void put_le(byte *out, u32b v, int width)
{
	// The cast keeps only the low eight bits of each shifted value: 1234 (hex) with width 2 is
	// written as 34, then 12. Bits above the width are dropped.
	for (int i = 0; i < width; ++i) out[i] = static_cast<byte>(v >> (8 * i));
}

// A value as the program holds it, of 1, 2 or 4 bytes.
u32b get_held(const byte *p, int width)
{
	// Values are widened without their sign, so a 16-bit -1 comes back as 65535. Writing it back
	// with the same width restores the same bits, so signed fields survive the round trip.
	switch (width) {
	case 1: return *p;
	case 2: {
		u16b v;
		// memcpy reads the bytes without assuming that `p` is aligned or really points to a u16b.
		std::memcpy(&v, p, 2);
		return v;
	}
	default: {
		u32b v;
		std::memcpy(&v, p, 4);
		return v;
	}
	}
}

// The inverse of get_held. Bits of `v` above the width are lost, so both calls must use the
// field's own width.
void put_held(byte *p, u32b v, int width)
{
	switch (width) {
	case 1: *p = static_cast<byte>(v); break;
	case 2: {
		u16b w = static_cast<u16b>(v);
		std::memcpy(p, &w, 2);
		break;
	}
	default: std::memcpy(p, &v, 4); break;
	}
}

// A zero-filled block of `len` bytes, released with rnfree(p, len).
vptr zalloc(u32b len)
{
	vptr p = ralloc(len);
	// The zeros matter to cache_read: decoding writes only the listed fields, so gaps in the
	// records stay zero, and a buffer with no bytes in use still holds an empty string at offset
	// 0.
	if (p) std::memset(p, 0, len);
	return p;
}

// A buffer read from a cache may be used only when its strings end inside it.
bool buffer_valid(const char *buf, u32b size)
{
	// The zero at the front makes offset 0 the empty string, and the zero at the end stops any
	// string that starts inside the buffer. With size 0 neither byte is looked at; with size 1
	// both tests read the same byte.
	return size == 0 || (buf[0] == '\0' && buf[size - 1] == '\0');
}

}  // namespace

// These objects are const, which would make them local to this file; the extern declarations in
// the header are what let other modules link to them. The two flags tell cache_read which buffers
// to allocate and which sizes may be other than zero.
const info_layout maxima_layout = make_layout("limits", sizeof(maxima), false, false, maxima_fields);
const info_layout feature_layout = make_layout("terrain", sizeof(feature_type), true, true, feature_fields);
const info_layout kind_layout = make_layout("object", sizeof(object_kind), true, true, kind_fields);
const info_layout artifact_layout =
	make_layout("artifact", sizeof(artifact_type), true, true, artifact_fields);
const info_layout ego_layout = make_layout("ego_item", sizeof(ego_item_type), true, true, ego_fields);
const info_layout monster_layout = make_layout("monster", sizeof(monster_race), true, true, monster_fields);
const info_layout vault_layout = make_layout("vault", sizeof(vault_type), true, true, vault_fields);
const info_layout wilderness_layout =
	make_layout("wilds", sizeof(wilderness_type), true, true, wilderness_fields);
const info_layout hist_layout = make_layout("p_hist", sizeof(hist_type), false, true, hist_fields);
const info_layout player_race_layout =
	make_layout("p_race", sizeof(player_race), true, true, player_race_fields);
const info_layout player_class_layout =
	make_layout("p_class", sizeof(player_class), true, true, player_class_fields);
const info_layout owner_layout = make_layout("shop_own", sizeof(owner_type), true, true, owner_fields);
// The length is given as 1 because there is no struct to measure. It must agree with the single
// row of price_fields.
const info_layout price_layout = make_layout("cost_adj", 1, true, true, price_fields);

u32b info_buffer_bytes(u32b size)
{
	// A size of 0 becomes 1 and any other size is unchanged. The header keeps the size in use, so
	// code that releases a buffer must pass that size through here again to get the allocated
	// length.
	return size ? size : 1;
}

void cache_encode_header(const header_block &h, byte out[HEADER_BLOCK_SIZE])
{
	// Clears the bytes after offset 19 too, which none of the lines below set, so equal headers
	// always give equal blocks.
	std::memset(out, 0, HEADER_BLOCK_SIZE);
	out[0] = h.v_major;
	out[1] = h.v_minor;
	out[2] = h.v_patch;
	out[3] = h.v_extra;
	put_le(out + 4, h.info_num, 2);
	put_le(out + 6, h.info_len, 2);
	put_le(out + 8, h.head_size, 2);
	put_le(out + 10, h.info_size, 2);
	// The two buffer sizes come after the first 12 bytes, the part a reader compares. A reader
	// cannot know them beforehand and takes them from the file instead.
	put_le(out + 12, h.name_size, 4);
	put_le(out + 16, h.text_size, 4);
}

// On a little-endian machine a field is stored as it is held; only the
// padding between fields, which the file keeps zero, needs care.
constexpr bool kHeldAsStored = std::endian::native == std::endian::little;

// `out` must have room for num * lay.len bytes, and `records` must be an array of exactly the type
// that `lay` describes; nothing here can check either.
void cache_encode_records(const info_layout &lay, const void *records, u16b num, byte *out)
{
	const byte *in = static_cast<const byte *>(records);
	// Gaps are never copied below, so this is what fills them. Without it they would hold whatever
	// was in `out` before.
	std::memset(out, 0, std::size_t{num} * lay.len);
	if constexpr (kHeldAsStored) {
		for (u16b i = 0; i < num; ++i) {
			const byte *rec = in + std::size_t{i} * lay.len;
			byte *dst = out + std::size_t{i} * lay.len;
			for (int f = 0; f < lay.field_count; ++f) {
				const cache_field &c = lay.fields[f];
				// Copies a whole array field at once. Copying the whole record would be shorter
				// but would carry the indeterminate bytes of its gaps into the file.
				std::memcpy(dst + c.offset, rec + c.offset, std::size_t{c.width} * c.count);
			}
		}
		return;
	}
	for (u16b i = 0; i < num; ++i) {
		const byte *rec = in + std::size_t{i} * lay.len;
		byte *dst = out + std::size_t{i} * lay.len;
		for (int f = 0; f < lay.field_count; ++f) {
			const cache_field &c = lay.fields[f];
			for (int j = 0; j < c.count; ++j) {
				// The position is the same in the record and in the stored form. For a field at
				// offset 8 with width 2, element 3 is at 8 + 2 * 3 = 14.
				std::size_t at = c.offset + std::size_t{c.width} * j;
				put_le(dst + at, get_held(rec + at, c.width), c.width);
			}
		}
	}
}

// Mirrors cache_encode_records. It writes only the listed fields and leaves gaps in `records` as
// they were, so the caller should pass zeroed memory. Offsets are copied unchecked;
// cache_offsets_valid has to run before they are used.
void cache_decode_records(const info_layout &lay, const byte *in, u16b num, void *records)
{
	byte *out = static_cast<byte *>(records);
	if constexpr (kHeldAsStored) {
		for (u16b i = 0; i < num; ++i) {
			const byte *src = in + std::size_t{i} * lay.len;
			byte *rec = out + std::size_t{i} * lay.len;
			for (int f = 0; f < lay.field_count; ++f) {
				const cache_field &c = lay.fields[f];
				std::memcpy(rec + c.offset, src + c.offset, std::size_t{c.width} * c.count);
			}
		}
		return;
	}
	for (u16b i = 0; i < num; ++i) {
		const byte *src = in + std::size_t{i} * lay.len;
		byte *rec = out + std::size_t{i} * lay.len;
		for (int f = 0; f < lay.field_count; ++f) {
			const cache_field &c = lay.fields[f];
			for (int j = 0; j < c.count; ++j) {
				std::size_t at = c.offset + std::size_t{c.width} * j;
				put_held(rec + at, get_le(src + at, c.width), c.width);
			}
		}
	}
}

// Reads offsets with get_held, so it expects records as the program holds them: after decoding,
// not the raw bytes of a file.
bool cache_offsets_valid(const info_layout &lay, const void *records, u16b num, u32b name_size,
                         u32b text_size)
{
	const byte *in = static_cast<const byte *>(records);
	for (u16b i = 0; i < num; ++i) {
		const byte *rec = in + std::size_t{i} * lay.len;
		for (int f = 0; f < lay.field_count; ++f) {
			const cache_field &c = lay.fields[f];
			if (c.role == FIELD_PLAIN) continue;
			u32b limit = (c.role == FIELD_NAME) ? name_size : text_size;
			for (int j = 0; j < c.count; ++j) {
				u32b off = get_held(rec + c.offset + std::size_t{c.width} * j, c.width);
				// An offset equal to the size is already outside: with a size of 10, 9 passes and
				// 10 fails. When the buffer is empty, only 0 passes. Together with the closing
				// zero that buffer_valid demands, this keeps each string inside its buffer.
				if (off != 0 && off >= limit) return false;
			}
		}
	}
	return true;
}

errr cache_write(cptr path, const header *head, const info_layout &lay)
{
	// Adding a suffix to the full path keeps the temporary file in the same directory, so the
	// final step is a rename rather than a copy between file systems.
	std::string temp = std::string(path) + ".tmp";
	// size() leaves out the terminating zero, so a length equal to the limit is refused as well.
	// This comes before the old temporary file is removed, so nothing has been touched yet.
	if (temp.size() >= PATH_MAX_LEN) return -1;

	// A temporary file left by a run that died while writing means nothing.
	fd_kill(temp.c_str());
	int fd = fd_make(temp.c_str(), 0644);
	if (fd < 0) return -1;

	byte block[HEADER_BLOCK_SIZE];
	cache_encode_header(*head, block);
	// The encoder fills info_num * lay.len bytes, so info_size must equal that product. The header
	// passed in has to keep this rule.
	std::vector<byte> recs(head->info_size);
	if (head->info_size) cache_encode_records(lay, head->info_ptr, head->info_num, recs.data());

	// The order of the four writes is the file format: cache_read takes the blocks back in the
	// same sequence, with no markers between them. After one failure `ok` skips the remaining
	// writes.
	bool ok = fd_write(fd, block, HEADER_BLOCK_SIZE) == 0;
	if (ok && head->info_size) ok = fd_write(fd, recs.data(), head->info_size) == 0;
	if (ok && head->name_size) ok = fd_write(fd, head->name_ptr, head->name_size) == 0;
	if (ok && head->text_size) ok = fd_write(fd, head->text_ptr, head->text_size) == 0;
	// No sync: a cache cut short by a crash fails its checks at the next
	// start and is rebuilt from the text, so waiting for the disk buys
	// nothing.  The temporary name and the rename still keep a reader from
	// ever seeing a half-written cache under the real name.
	fd_close(fd);

	// The rename happens only if every write succeeded, and only after the file is closed. Until
	// then the old cache stays in place under `path`.
	if (ok && fd_move(temp.c_str(), path) == 0) return 0;
	// Reached after a failed write or a failed rename; either way the temporary file goes.
	fd_kill(temp.c_str());
	return 1;
}

// On entry `head` must already hold the version, the record count and the sizes the program
// expects. The checks run from cheap to costly, and `head` is changed only after the last one. The
// descriptor stays open on every path, so closing it is up to the caller.
errr cache_read(int fd, header *head, const info_layout &lay, u32b name_max, u32b text_max)
{
	byte block[HEADER_BLOCK_SIZE];
	if (fd_read(fd, block, HEADER_BLOCK_SIZE)) return -1;

	byte expect[HEADER_BLOCK_SIZE];
	cache_encode_header(*head, expect);
	// Encoding the expected header first means that the versions, counts and record sizes are
	// compared in one step, in stored byte order, whatever the host's order is.
	if (std::memcmp(block, expect, HEADER_COMPARED_BYTES) != 0) return -1;
	// Checks the caller's header against the layout, since the buffers below are sized by
	// info_size but filled by count times length. Widening first keeps the product from wrapping:
	// even 65535 * 65535 fits in 32 bits.
	if (lay.len != head->info_len || u32b{head->info_num} * head->info_len != head->info_size) return -1;

	u32b name_size = get_le(block + 12, 4);
	u32b text_size = get_le(block + 16, 4);
	// Checked before anything is allocated, so a damaged size cannot ask for a huge block. An
	// array without this buffer must store 0; 0 is accepted for every array.
	if (name_size && (!lay.names || name_size > name_max)) return -1;
	if (text_size && (!lay.texts || text_size > text_max)) return -1;

	std::vector<byte> recs(head->info_size);
	if (head->info_size && fd_read(fd, recs.data(), head->info_size)) return -1;

	u32b name_bytes = info_buffer_bytes(name_size);
	u32b text_bytes = info_buffer_bytes(text_size);
	// A null pointer means that the array has no such buffer at all. An array that has one but
	// uses none of it gets a single zero byte instead.
	char *names = lay.names ? static_cast<char *>(zalloc(name_bytes)) : nullptr;
	char *texts = lay.texts ? static_cast<char *>(zalloc(text_bytes)) : nullptr;
	vptr info = zalloc(head->info_size);
	if (head->info_size) cache_decode_records(lay, recs.data(), head->info_num, info);

	bool ok = true;
	// The names must be read before the texts, since both come from the same descriptor in file
	// order. The size test skips the read for an empty buffer, which zalloc has already made
	// valid.
	if (name_size) ok = fd_read(fd, names, name_size) == 0 && buffer_valid(names, name_size);
	if (ok && text_size) ok = fd_read(fd, texts, text_size) == 0 && buffer_valid(texts, text_size);
	// Comes last because it needs the decoded records and both sizes.
	if (ok) ok = cache_offsets_valid(lay, info, head->info_num, name_size, text_size);

	if (!ok) {
		// Each block is released with the length it was allocated with, so name_bytes and
		// text_bytes are used here, not the sizes from the file, which may be 0.
		rnfree(info, head->info_size);
		if (names) rnfree(names, name_bytes);
		if (texts) rnfree(texts, text_bytes);
		return -1;
	}

	// From here nothing can fail. The blocks now belong to `head`, which records the sizes in use
	// rather than the allocated ones.
	head->name_size = name_size;
	head->text_size = text_size;
	head->info_ptr = info;
	head->name_ptr = names;
	head->text_ptr = texts;
	return 0;
}
