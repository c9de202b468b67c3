// The limits, terrain, vault and location-map parsers.  A count is refused
// when its array could not be cached whole; a map is refused when the level
// builders would read past its text or lay it outside the level grid.
#include "world/parse_world.h"

#include "monsters/race.h"
#include "objects/artifact.h"
#include "objects/ego.h"
#include "objects/kind.h"
#include "objects/store.h"
#include "player/race_class.h"
#include "world/cave.h"
#include "world/datafile.h"
#include "world/feature.h"
#include "world/location.h"
#include "world/room.h"

#include <cstring>

static_assert(MAP_MAX_HGT == DUNGEON_HGT - 2 && MAP_MAX_WID == DUNGEON_WID - 2);

namespace {

// Whether `count` records of `len` bytes fit an info array.
bool fits_info(long count, long len)
{
	return count * len <= INFO_SIZE_MAX;
}

// Characters of a record's map text (the last string written, so bounded by
// the buffer's use).
long map_text_len(const header *head, u32b text)
{
	if (!text || !head->text_ptr || text > head->text_size) return 0;
	return static_cast<long>(strnlen(head->text_ptr + text, head->text_size - text + 1));
}

// The most rows and columns a room type's block extent can hold.
int room_rows(int typ)
{
	return (room[typ].dy2 - room[typ].dy1 + 1) * BLOCK_HGT;
}

int room_cols(int typ)
{
	return (room[typ].dx2 - room[typ].dx1 + 1) * BLOCK_WID;
}

// The vault or map being filled, checked when the next one opens and at the
// end of the file: its text must be the whole plan, no more and no less.
errr check_vault(const header *head)
{
	if (error_idx < 0) return 0;
	const vault_type &v = static_cast<const vault_type *>(head->info_ptr)[error_idx];
	if (map_text_len(head, v.text) != static_cast<long>(v.hgt) * v.wid) return PARSE_ERROR_OUT_OF_BOUNDS;
	return 0;
}

errr check_map(const header *head)
{
	if (error_idx < 0) return 0;
	const wilderness_type &w = static_cast<const wilderness_type *>(head->info_ptr)[error_idx];
	if (map_text_len(head, w.text) != static_cast<long>(w.hgt) * w.wid) return PARSE_ERROR_OUT_OF_BOUNDS;
	return 0;
}

}  // namespace

errr parse_z_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;
	auto *z = static_cast<maxima *>(head->info_ptr);

	if (buf[0] != 'M') return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	if (!buf[2] || buf[3] != ':') return PARSE_ERROR_UNDEFINED_DIRECTIVE;

	long v;
	if (info_scan(buf + 4, &v, 1) != 1) return PARSE_ERROR_GENERIC;
	u16b n = static_cast<u16b>(v);

	// The record size that the count multiplies (0: a list, never cached).
	long len = 0;
	switch (buf[2]) {
	case 'F': z->f_max = n; len = sizeof(feature_type); break;
	case 'K': z->k_max = n; len = sizeof(object_kind); break;
	case 'A': z->a_max = n; len = sizeof(artifact_type); break;
	case 'E': z->e_max = n; len = sizeof(ego_item_type); break;
	case 'R': z->r_max = n; len = sizeof(monster_race); break;
	case 'V': z->v_max = n; len = sizeof(vault_type); break;
	case 'W': z->w_max = n; len = sizeof(wilderness_type); break;
	case 'C': z->c_max = n; len = sizeof(player_class); break;
	case 'H': z->h_max = n; len = sizeof(hist_type); break;
	case 'O': z->o_max = n; break;
	case 'M': z->m_max = n; break;
	case 'P':
		// Races are also the rows and columns of the price factors.
		z->p_max = n;
		if (!fits_info(n, n)) return PARSE_ERROR_OUT_OF_BOUNDS;
		len = sizeof(player_race);
		break;
	case 'B':
		// Every store has b_max owners.
		z->b_max = n;
		if (!fits_info(static_cast<long>(n) * MAX_STORES, sizeof(owner_type))) return PARSE_ERROR_OUT_OF_BOUNDS;
		break;
	case 'N': z->fake_name_size = static_cast<u32b>(v); break;
	case 'T': z->fake_text_size = static_cast<u32b>(v); break;
	default: return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
	if (len && !fits_info(n, len)) return PARSE_ERROR_OUT_OF_BOUNDS;
	return 0;
}

errr parse_f_info(char *buf, header *head)
{
	if (info_at_end(buf)) return 0;
	auto *info = static_cast<feature_type *>(head->info_ptr);

	if (buf[0] == 'N') {
		int idx;
		u32b name;
		errr err = info_n_line(buf, head, &idx, &name);
		if (err) return err;
		info[idx].name = name;
		info[idx].mimic = static_cast<byte>(idx);
		return 0;
	}
	if (error_idx < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
	feature_type &f = info[error_idx];

	switch (buf[0]) {
	case 'M': {
		long v;
		if (info_scan(buf + 2, &v, 1) != 1) return PARSE_ERROR_GENERIC;
		f.mimic = static_cast<byte>(v);
		return 0;
	}
	case 'G':
		return info_glyph(buf + 2, &f.d_attr, &f.d_char);
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

errr parse_v_info(char *buf, header *head)
{
	if (info_at_end(buf)) return check_vault(head);
	auto *info = static_cast<vault_type *>(head->info_ptr);

	if (buf[0] == 'N') {
		errr err = check_vault(head);
		if (err) return err;
		int idx;
		u32b name;
		err = info_n_line(buf, head, &idx, &name);
		if (err) return err;
		info[idx].name = name;
		return 0;
	}
	if (error_idx < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
	vault_type &v = info[error_idx];

	switch (buf[0]) {
	case 'X': {
		long vals[4];
		if (info_scan(buf + 2, vals, 4) != 4) return PARSE_ERROR_GENERIC;
		v.typ = static_cast<byte>(vals[0]);
		v.rat = static_cast<byte>(vals[1]);
		v.hgt = static_cast<byte>(vals[2]);
		v.wid = static_cast<byte>(vals[3]);
		// A plan is laid centred on its room's blocks: larger than them, it
		// could reach past the level grid.
		int typ = (v.typ == ROOM_LESSER_VAULT) ? ROOM_LESSER_VAULT : ROOM_GREATER_VAULT;
		if (v.hgt > room_rows(typ) || v.wid > room_cols(typ)) return PARSE_ERROR_OUT_OF_BOUNDS;
		return 0;
	}
	case 'D':
		return info_text_line(buf, head, &v.text);
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

errr parse_w_info(char *buf, header *head)
{
	if (info_at_end(buf)) return check_map(head);
	auto *info = static_cast<wilderness_type *>(head->info_ptr);

	if (buf[0] == 'N') {
		errr err = check_map(head);
		if (err) return err;
		int idx;
		u32b name;
		err = info_n_line(buf, head, &idx, &name);
		if (err) return err;
		info[idx].name = name;
		return 0;
	}
	if (error_idx < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
	wilderness_type &w = info[error_idx];

	switch (buf[0]) {
	case 'X': {
		long vals[2];
		if (info_scan(buf + 2, vals, 2) != 2) return PARSE_ERROR_GENERIC;
		w.hgt = static_cast<byte>(vals[0]);
		w.wid = static_cast<byte>(vals[1]);
		// The map is centred on the level and must leave its border whole.
		if (w.hgt > MAP_MAX_HGT || w.wid > MAP_MAX_WID) return PARSE_ERROR_OUT_OF_BOUNDS;
		return 0;
	}
	case 'D':
		return info_text_line(buf, head, &w.text);
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}
