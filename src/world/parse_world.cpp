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
template <class T>
errr check_plan(header *head)
{
	const T *plan = info_current<T>(head);
	if (!plan) return 0;
	if (map_text_len(head, plan->text) != static_cast<long>(plan->hgt) * plan->wid) return PARSE_ERROR_OUT_OF_BOUNDS;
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

	if (buf[0] == 'N') {
		feature_type *f;
		errr err = info_n_record(buf, head, &f);
		if (err) return err;
		f->mimic = static_cast<byte>(error_idx);
		return 0;
	}
	feature_type *f_ptr = info_current<feature_type>(head);
	if (!f_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	switch (buf[0]) {
	case 'M': {
		long v;
		if (info_scan(buf + 2, &v, 1) != 1) return PARSE_ERROR_GENERIC;
		f_ptr->mimic = static_cast<byte>(v);
		return 0;
	}
	case 'G':
		return info_glyph(buf + 2, &f_ptr->d_attr, &f_ptr->d_char);
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

errr parse_v_info(char *buf, header *head)
{
	if (info_at_end(buf)) return check_plan<vault_type>(head);

	if (buf[0] == 'N') {
		errr err = check_plan<vault_type>(head);
		if (err) return err;
		vault_type *opened;
		return info_n_record(buf, head, &opened);
	}
	vault_type *v_ptr = info_current<vault_type>(head);
	if (!v_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	switch (buf[0]) {
	case 'X': {
		long vals[4];
		if (info_scan(buf + 2, vals, 4) != 4) return PARSE_ERROR_GENERIC;
		v_ptr->typ = static_cast<byte>(vals[0]);
		v_ptr->rat = static_cast<byte>(vals[1]);
		v_ptr->hgt = static_cast<byte>(vals[2]);
		v_ptr->wid = static_cast<byte>(vals[3]);
		// A plan is laid centred on its room's blocks: larger than them, it
		// could reach past the level grid.
		int typ = (v_ptr->typ == ROOM_LESSER_VAULT) ? ROOM_LESSER_VAULT : ROOM_GREATER_VAULT;
		if (v_ptr->hgt > room_rows(typ) || v_ptr->wid > room_cols(typ)) return PARSE_ERROR_OUT_OF_BOUNDS;
		return 0;
	}
	case 'D':
		return info_text_line(buf, head, &v_ptr->text);
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}

errr parse_w_info(char *buf, header *head)
{
	if (info_at_end(buf)) return check_plan<wilderness_type>(head);

	if (buf[0] == 'N') {
		errr err = check_plan<wilderness_type>(head);
		if (err) return err;
		wilderness_type *opened;
		return info_n_record(buf, head, &opened);
	}
	wilderness_type *w_ptr = info_current<wilderness_type>(head);
	if (!w_ptr) return PARSE_ERROR_MISSING_RECORD_HEADER;

	switch (buf[0]) {
	case 'X': {
		long vals[2];
		if (info_scan(buf + 2, vals, 2) != 2) return PARSE_ERROR_GENERIC;
		w_ptr->hgt = static_cast<byte>(vals[0]);
		w_ptr->wid = static_cast<byte>(vals[1]);
		// The map is centred on the level and must leave its border whole.
		if (w_ptr->hgt > MAP_MAX_HGT || w_ptr->wid > MAP_MAX_WID) return PARSE_ERROR_OUT_OF_BOUNDS;
		return 0;
	}
	case 'D':
		return info_text_line(buf, head, &w_ptr->text);
	default:
		return PARSE_ERROR_UNDEFINED_DIRECTIVE;
	}
}
